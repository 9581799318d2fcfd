#pragma once
// The scrambled-file reader of the native fuzz build: it hands out the content the fuzz
// target set (NativeSystem.h), as the real reader hands out a descrambled file.
#include <windows.h>

BYTE* ReadScrambledFile(const wchar_t* path, DWORD& length);
