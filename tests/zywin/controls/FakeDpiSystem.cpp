/*
 * Stands in for the user32 DPI functions so that DPI handling can be tested without changing the
 * real display. Install passes the fake functions to DpiAwarenessMgr and hooks window creation.
 * From then on one shared awareness context decides whether screen sizes are given in physical
 * pixels or scaled to 96 DPI. Size reads and new windows are recorded with the context in force at
 * that moment, for tests to inspect.
 */
#include "FakeDpiSystem.h"

#include "zywin/core/DpiAwarenessMgr.h"

namespace {

// The same values as the Windows pseudo-handles, kept as integers so they can be switch labels.
const INT_PTR kUnaware = -1, kSystemAware = -2, kPerMonitor = -3, kPerMonitorV2 = -4;
const int kScreenWidth = 1920, kScreenHeight = 1080;

FakeDpiSystem::Version g_version = FakeDpiSystem::kV2;
// One context serves both thread and process calls. Install does not reset it or the two records
// below.
INT_PTR g_context = kUnaware;
std::vector<FakeDpiSystem::Made> g_windows;
std::vector<INT_PTR> g_reads;

int Logical(int physical) { return MulDiv(physical, 96, FakeDpiSystem::kDpi); }

int InUnits(int physical) {
    // One entry for each converted value, so a work area query adds two.
    g_reads.push_back(g_context);
    return FakeDpiSystem::IsPhysical(g_context) ? physical : Logical(physical);
}

bool Accepts(INT_PTR context) {
    if (context == kPerMonitorV2) return g_version == FakeDpiSystem::kV2;
    return context == kUnaware || context == kSystemAware || context == kPerMonitor;
}

// Returns the previous context so the caller can restore it. A refused context changes nothing and
// gives null with an error code.
DPI_AWARENESS_CONTEXT WINAPI SetThreadContext(DPI_AWARENESS_CONTEXT context) {
    const INT_PTR asked = reinterpret_cast<INT_PTR>(context);
    if (!Accepts(asked)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const INT_PTR previous = g_context;
    g_context = asked;
    return reinterpret_cast<DPI_AWARENESS_CONTEXT>(previous);
}

BOOL WINAPI SetProcessContext(DPI_AWARENESS_CONTEXT context) {
    // Works as a success test because no accepted context is zero.
    return SetThreadContext(context) != nullptr;
}

BOOL WINAPI SetProcessAware() {
    g_context = kSystemAware;
    return TRUE;
}

UINT WINAPI DpiForWindow(HWND window) {
    const FakeDpiSystem::Made* made = FakeDpiSystem::Find(window);
    // Unrecorded windows and those made while unaware report 96.
    return made && FakeDpiSystem::IsPhysical(made->context) ? FakeDpiSystem::kDpi : 96;
}

int WINAPI SystemMetric(int index) {
    switch (index) {
    // The virtual screen equals the screen, as with a single monitor.
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
        return InUnits(kScreenWidth);
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return InUnits(kScreenHeight);
    }
    return GetSystemMetrics(index);
}

BOOL WINAPI ParametersInfo(UINT action, UINT uiParam, PVOID pvParam, UINT winIni) {
    if (action != SPI_GETWORKAREA || !pvParam) return SystemParametersInfoW(action, uiParam, pvParam, winIni);
    const RECT& work = FakeDpiSystem::kPhysicalWorkArea;
    *static_cast<RECT*>(pvParam) = RECT{0, 0, InUnits(work.right), InUnits(work.bottom)};
    return TRUE;
}

// Runs inside window creation and records the rectangle as requested, before the window is in use.
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        g_windows.push_back({reinterpret_cast<HWND>(wParam), RECT{cs->x, cs->y, cs->x + cs->cx, cs->y + cs->cy},
                             g_context});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

const RECT FakeDpiSystem::kPhysicalWorkArea = {0, 0, kScreenWidth, kScreenHeight - 60};

void FakeDpiSystem::Install(Version version) {
    g_version = version;
    DpiUser32Api api = {};
    api.setProcessAware = SetProcessAware;
    api.getSystemMetrics = SystemMetric;
    api.systemParametersInfo = ParametersInfo;
    // Pointers left null stand for functions that the simulated Windows lacks.
    if (version != kNoFunction) {
        api.setThreadContext = SetThreadContext;
        api.getDpiForWindow = DpiForWindow;
    }
    if (version == kV2) api.setProcessContext = SetProcessContext;
    DpiAwarenessMgr::SetUser32ForTest(api);
    // The hook covers the calling thread, so windows must be created there to be recorded.
    SetWindowsHookExW(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
}

// The pointer goes into a growing vector: use it before another window is created.
const FakeDpiSystem::Made* FakeDpiSystem::Find(HWND window) {
    for (const Made& made : g_windows) {
        if (made.window == window) return &made;
    }
    return nullptr;
}

const std::vector<FakeDpiSystem::Made>& FakeDpiSystem::Windows() { return g_windows; }

const std::vector<INT_PTR>& FakeDpiSystem::Reads() { return g_reads; }

bool FakeDpiSystem::IsPhysical(INT_PTR context) {
    return context == kSystemAware || context == kPerMonitor || context == kPerMonitorV2;
}

// The inverse of Logical, apart from rounding.
RECT FakeDpiSystem::Physical(const RECT& rect, INT_PTR context) {
    if (IsPhysical(context)) return rect;
    auto physical = [](LONG logical) { return MulDiv(logical, kDpi, 96); };
    return RECT{physical(rect.left), physical(rect.top), physical(rect.right), physical(rect.bottom)};
}

std::string FakeDpiSystem::Text(INT_PTR context) {
    switch (context) {
    case kUnaware:
        return "unaware";
    case kSystemAware:
        return "system-aware";
    case kPerMonitor:
        return "per-monitor";
    case kPerMonitorV2:
        return "per-monitor v2";
    }
    return "context " + std::to_string(static_cast<long long>(context));
}
