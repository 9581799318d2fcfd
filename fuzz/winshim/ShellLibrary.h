#pragma once
// The shell functions of the native fuzz build: program starts go to the recording
// ShellExecuteW of NativeSystem.cpp, as the product's first-use lookup would reach shell32.
#include <shellapi.h>

class ShellLibrary {
public:
    static ShellLibrary& System() {
        static ShellLibrary shell;
        return shell;
    }
    HINSTANCE ShellExecuteW(HWND window, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                            const wchar_t* folder, int show) {
        return ::ShellExecuteW(window, verb, file, parameters, folder, show);
    }
};
