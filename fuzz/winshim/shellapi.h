#pragma once
// Program starts of the native fuzz build: recorded by NativeSystem.cpp, never run.
#include <windows.h>

HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* directory, int show);
