#pragma once
// The user32 functions of the DPI handling, looked up at run time since older Windows
// versions lack some of them (a missing function is null), with the screen readings
// whose units depend on the thread's DPI awareness. Tests put a table of their own in
// its place to stand in for each Windows version.
#include <windows.h>

struct DpiUser32Api {
    using SetProcessContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    using SetProcessAwareFn = BOOL(WINAPI*)();
    using SetThreadContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    using GetSystemMetricsFn = int(WINAPI*)(int);
    using SystemParametersInfoFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);

    SetProcessContextFn setProcessContext;        // SetProcessDpiAwarenessContext
    SetProcessAwareFn setProcessAware;            // SetProcessDPIAware
    SetThreadContextFn setThreadContext;          // SetThreadDpiAwarenessContext
    GetDpiForWindowFn getDpiForWindow;            // GetDpiForWindow
    GetSystemMetricsFn getSystemMetrics;          // GetSystemMetrics (the system's when null)
    SystemParametersInfoFn systemParametersInfo;  // SystemParametersInfoW (the system's when null)

    // What user32 of the running system exports (the DPI functions null when it cannot
    // be loaded).
    static DpiUser32Api FromUser32();

    // The screen metric, in the units of the thread's DPI awareness.
    int SystemMetric(int index) const;
    // The primary monitor's work area, in the units of the thread's DPI awareness.
    RECT WorkArea() const;
};
