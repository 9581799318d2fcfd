#pragma once
// The GDI objects and windows the current process holds, for the soak's page probe and
// the mutation tests' leak checks. GetGuiResources answers 0 under Wine, which takes a
// GDI handle by its table index alone, so every index is probed instead.
#include <windows.h>

namespace process_resources {

inline int CountGdiObjects() {
    int count = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++count;
    return count;
}

inline BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

inline BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, &CountChild, count);
    return TRUE;
}

// Top-level and child windows of the process.
inline int CountWindows() {
    int count = 0;
    EnumWindows(&CountOwnWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

}  // namespace process_resources
