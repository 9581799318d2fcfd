/*
 * Decides whether and by how much lengths are scaled, from an ini file, the DPI calls user32
 * offers and the DPI of a hidden probe window. Instance creates the one object and runs the setup,
 * which in a supported process may set the process awareness and then creates the probe unless one
 * is found. GetWindowDpi finds that window by its class name, and GetScale turns its DPI, or the
 * debug value, into a factor picked with the supported rates. Settings are read on first need and
 * kept in members until the process ends, unless the value read equals the member's unread mark.
 */
#include "zywin/core/DpiAwarenessMgr.h"

#include <memory>

#include "Log.h"
#include "PathHelpers.h"
#include "zywin/core/DpiScaleRules.h"
#include "zywin/core/ScopedThreadDpiAwareness.h"

namespace {

const wchar_t kSection[] = L"basesetting";

std::unique_ptr<DpiUser32Api>& User32Override() {
    // A static inside the function exists on first use, whatever the order of static
    // initialisation.
    static std::unique_ptr<DpiUser32Api> api;
    return api;
}

bool FileExists(const CString& path) {
    // A directory of that name does not count as a file.
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Releases a window's device context when the reading is done.
class WindowDc {
public:
    // The window is kept because ReleaseDC needs it along with the DC.
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

}  // namespace

DpiAwarenessMgr& DpiAwarenessMgr::Instance() {
    // The object is never deleted, so it stays usable during shutdown. Setup runs after the static
    // is initialised, so code reached from it can call Instance again.
    static DpiAwarenessMgr* instance = new DpiAwarenessMgr;
    instance->SetUpOnce();
    return *instance;
}

// Must come before the first Instance call, since the constructor copies the table.
void DpiAwarenessMgr::SetUser32ForTest(const DpiUser32Api& api) { User32Override().reset(new DpiUser32Api(api)); }

DpiAwarenessMgr::DpiAwarenessMgr()
    : user32_(User32Override() ? *User32Override() : DpiUser32Api::FromUser32()),
      initialised_(0),
      debug_(-1),
      debugDpi_(-1),
      enabled_(-1),
      windowDpi_(0),
      mode_(0),
      baseName_(GetExeBaseName()) {}

CString DpiAwarenessMgr::GetExeDirectory() {
    CString dir = GetExeDir();
    // The caller adds its own separator, so a root such as "C:\\" is cut to "C:".
    while (!dir.IsEmpty() && (dir[dir.GetLength() - 1] == L'\\' || dir[dir.GetLength() - 1] == L'/'))
        dir.Truncate(dir.GetLength() - 1);
    return dir;
}

CString DpiAwarenessMgr::GetExeBaseName() {
    return CString(DpiScaleRules::ExeBaseName(GetExeFilePath().GetString()).c_str());
}

CString DpiAwarenessMgr::GetConfigFile() {
    const CString dir = GetExeDirectory();
    if (dir.IsEmpty()) return CString();
    const CString preferred = dir + L"\\data\\dpiconfig.ini";
    // The second path is returned without a check; if that file is absent too, the profile calls
    // give their defaults.
    return FileExists(preferred) ? preferred : dir + L"\\ressrc\\chs\\dpisetting.ini";
}

CString DpiAwarenessMgr::GetProbeClassName() {
    CString name;
    // The base name keeps the probes of different programs apart, while a second process of the
    // same program finds the first one's window.
    name.Format(L"%s_%s", GetExeBaseName().GetString(), L"hiddenDpiAwarenessWindow");
    return name;
}

int DpiAwarenessMgr::ReadInt(const wchar_t* key, int defaultValue) const {
    const CString file = GetConfigFile();
    if (file.IsEmpty()) return defaultValue;
    return static_cast<int>(GetPrivateProfileIntW(kSection, key, defaultValue, file));
}

CString DpiAwarenessMgr::ReadString(const wchar_t* key, const wchar_t* defaultValue) const {
    const CString file = GetConfigFile();
    if (file.IsEmpty()) return CString(defaultValue);
    wchar_t value[MAX_PATH + 1] = {};
    // The size passed includes the terminator, so a value is cut after MAX_PATH - 1 characters.
    GetPrivateProfileStringW(kSection, key, defaultValue, value, MAX_PATH, file);
    return CString(value);
}

int DpiAwarenessMgr::GetMode() {
    // 0 marks an unread mode, so a configured 0 is read again on each call.
    if (mode_ == 0) mode_ = ReadInt(L"mode", 2);
    return mode_;
}

bool DpiAwarenessMgr::IsDebug() {
    if (debug_ == -1) debug_ = ReadInt(L"debug", 0);
    return debug_ != 0;
}

int DpiAwarenessMgr::GetDebugDpi() {
    // 96 DPI is the unscaled 100 percent, so other processes never see the debug setting.
    if (!IsSupportedProcess()) return 96;
    if (debugDpi_ == -1) debugDpi_ = ReadInt(L"debugdpi", 96);
    return debugDpi_;
}

const std::vector<double>& DpiAwarenessMgr::GetSupportRates() {
    if (rates_.empty()) rates_ = DpiScaleRules::ParseRates(ReadString(L"supportrate", L"1.0|1.2|1.5").GetString());
    return rates_;
}

bool DpiAwarenessMgr::IsSupportedProcess() {
    if (supportProcesses_.IsEmpty()) supportProcesses_ = ReadString(L"supportprocess", L"hobtray");
    return DpiScaleRules::IsSupportedProcess(baseName_.GetString(), supportProcesses_.GetString());
}

bool DpiAwarenessMgr::IsEnabled() {
    // -1 means undecided. The answer combines the switch, the mode, the debug flag and which
    // user32 calls were found, and is then fixed for the process.
    if (enabled_ == -1) {
        const DpiScaleRules::User32Support support = {user32_.setProcessContext != nullptr,
                                                      user32_.setProcessAware != nullptr,
                                                      user32_.setThreadContext != nullptr};
        enabled_ = DpiScaleRules::IsEnabled(ReadInt(L"switch", 0), GetMode(), IsDebug() ? 1 : 0, support) ? 1 : 0;
    }
    return enabled_ == 1;
}

UINT DpiAwarenessMgr::GetWindowDpi() {
    // The first result is kept, even the 96 used when no probe is found, so the probe has to exist
    // before the first call.
    if (windowDpi_ != 0) return windowDpi_;
    HWND probe = FindWindowW(GetProbeClassName(), nullptr);
    UINT dpi = 96;
    if (probe && user32_.getDpiForWindow) {
        // The per-window call is preferred; without it only mode 1 reads the DPI from the probe's
        // device context, and other modes stay at 96.
        dpi = user32_.getDpiForWindow(probe);
    } else if (probe && GetMode() == 1) {
        WindowDc dc(probe);
        dpi = dc ? static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX)) : 96;
    }
    windowDpi_ = dpi;
    return dpi;
}

float DpiAwarenessMgr::GetScale() {
    const UINT dpi = IsDebug() ? static_cast<UINT>(GetDebugDpi()) : GetWindowDpi();
    return static_cast<float>(DpiScaleRules::ChooseFactor(dpi, GetSupportRates()));
}

int DpiAwarenessMgr::Scale(int length) { return DpiScaleRules::ScaleLength(length, GetScale(), IsEnabled()); }

DPI_AWARENESS_CONTEXT DpiAwarenessMgr::SetThreadAwareness(DPI_AWARENESS_CONTEXT context) {
    // Null means that nothing was changed, either because thread awareness does not apply or
    // because the system refused the context.
    if (!IsEnabled() || GetMode() != 2 || !user32_.setThreadContext) return nullptr;
    return user32_.setThreadContext(context);
}

DPI_AWARENESS_CONTEXT DpiAwarenessMgr::SetThreadPerMonitorAwareness() {
    // Systems that do not know the V2 context refuse it with null, and the older per-monitor
    // context is tried. The previous context is returned so that the caller can restore it.
    const DPI_AWARENESS_CONTEXT previous = SetThreadAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    return previous ? previous : SetThreadAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
}

void DpiAwarenessMgr::SetUpOnce() {
    // The exchange returns the old value, so just one caller goes on; others return at once
    // without waiting for it to finish.
    if (InterlockedExchange(&initialised_, 1) != 0) return;
    if (!IsSupportedProcess()) return;
    // Process awareness has to be set before the process creates a window, hence before the probe.
    if (GetMode() == 1) SetProcessAwareness();
    if (!FindWindowW(GetProbeClassName(), nullptr)) CreateProbeWindow();
}

void DpiAwarenessMgr::SetProcessAwareness() {
    if (!IsEnabled() || GetMode() != 1) return;
    if (user32_.setProcessContext)
        user32_.setProcessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    else if (user32_.setProcessAware)
        user32_.setProcessAware();
}

void DpiAwarenessMgr::CreateProbeWindow() {
    const CString className = GetProbeClassName();
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class brush may be a system colour index plus one in place of a real brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
    HWND window = nullptr;
    {
        // Made in the units of the dialog views, so that its DPI is theirs.
        ScopedThreadDpiAwareness perMonitor(true);
        // The window has no size and no WS_VISIBLE, so it does not show. Its handle is not stored:
        // as a top-level window it can be found again by FindWindowW.
        window = CreateWindowExW(0, className, nullptr, WS_POPUPWINDOW, CW_USEDEFAULT, 0, 0, 0, GetDesktopWindow(),
                                 nullptr, nullptr, nullptr);
    }
    if (!window) LOG_WARNING << L"DPI probe window not created, error " << GetLastError();
}
