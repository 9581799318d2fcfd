#pragma once
// The GDI objects, windows and USER objects the current process holds, for the soak's
// page readings and the mutation tests' leak checks. GetGuiResources answers 0 under
// Wine, which takes a GDI handle by its table index alone and a USER handle by its low
// word alone, so every index is probed instead.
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

// Message-only windows of the process and their children, which EnumWindows never lists.
inline int CountMessageWindows() {
    int count = 0;
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))
        CountOwnWindow(window, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Whether a USER handle is an icon or cursor of this process; the copies of its bitmaps
// that the query makes are deleted again.
inline bool IsOwnIcon(HANDLE handle) {
    ICONINFO info = {};
    if (!GetIconInfo(static_cast<HICON>(handle), &info)) return false;
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

// Windows of every kind, menus, icons and cursors. Menus and icons are found among the
// USER handles by their low words (even, from 0x20); those of other processes are not
// answered for, so only this process's count.
inline int CountUserObjects() {
    int count = CountWindows() + CountMessageWindows();
    for (UINT_PTR low = 0x20; low < 0x10000; low += 2) {
        HANDLE handle = reinterpret_cast<HANDLE>(low);
        if (IsMenu(static_cast<HMENU>(handle)) || IsOwnIcon(handle)) ++count;
    }
    return count;
}

}  // namespace process_resources
