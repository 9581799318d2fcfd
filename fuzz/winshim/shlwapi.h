#pragma once
// Path checks of the native fuzz build, answered by NativeSystem.cpp.
#include <windows.h>

BOOL PathFileExistsW(const wchar_t* path);
