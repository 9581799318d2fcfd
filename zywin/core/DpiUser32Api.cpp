/*
 * Builds the table of user32 functions and reads screen values through it. FromUser32 looks up
 * only the DPI entries by name and leaves the two screen readers null. SystemMetric and WorkArea
 * then call the system's own functions, while a reader set in the table takes precedence.
 */
#include "zywin/core/DpiUser32Api.h"

#include "SystemLibrary.h"

namespace {

template <class Fn>
Fn Lookup(HMODULE module, const char* name) {
    // The cast is unchecked, so Fn must match the export's signature and calling convention.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

DpiUser32Api DpiUser32Api::FromUser32() {
    DpiUser32Api api = {};
    // user32 stays loaded for the life of any GUI process, so the handle is kept.
    HMODULE user32 = SystemLibrary::Load(L"user32.dll");
    if (!user32) return api;
    api.setProcessContext = Lookup<SetProcessContextFn>(user32, "SetProcessDpiAwarenessContext");
    api.setProcessAware = Lookup<SetProcessAwareFn>(user32, "SetProcessDPIAware");
    api.setThreadContext = Lookup<SetThreadContextFn>(user32, "SetThreadDpiAwarenessContext");
    api.getDpiForWindow = Lookup<GetDpiForWindowFn>(user32, "GetDpiForWindow");
    return api;
}

int DpiUser32Api::SystemMetric(int index) const {
    return getSystemMetrics ? getSystemMetrics(index) : ::GetSystemMetrics(index);
}

RECT DpiUser32Api::WorkArea() const {
    RECT area = {};
    const SystemParametersInfoFn read = systemParametersInfo ? systemParametersInfo : ::SystemParametersInfoW;
    read(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}
