#pragma once
// The user32 DPI functions, looked up at run time since older Windows versions lack
// some of them. A missing function is null.
#include <windows.h>

struct DpiUser32Api {
    using SetProcessContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    using SetProcessAwareFn = BOOL(WINAPI*)();
    using SetThreadContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

    SetProcessContextFn setProcessContext;  // SetProcessDpiAwarenessContext
    SetProcessAwareFn setProcessAware;      // SetProcessDPIAware
    SetThreadContextFn setThreadContext;    // SetThreadDpiAwarenessContext
    GetDpiForWindowFn getDpiForWindow;      // GetDpiForWindow

    // What user32 of the running system exports (all null when it cannot be loaded).
    static DpiUser32Api FromUser32();
};
