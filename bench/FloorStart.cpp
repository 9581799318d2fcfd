/*
 * Brings up a stripped-down shell window and stamps the time after each step, so that a start-up
 * can be split into its parts. Run makes the steps in a fixed order and gives up when the instance
 * check, the skin DLL or the main window fails; the crash monitor and the first page may be
 * missing. The window procedures are static and reach the one FloorStart object through g_floor.
 * The shadow is posted to the main window and shown once messages are pumped, so Run must be
 * followed by PumpUntilPainted or RunLoop. Two workers wait on a shared stop event.
 */
#include "FloorStart.h"

#include <commctrl.h>
#include <objbase.h>
#include <process.h>
#include <sddl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchTiming.h"

namespace {

// The Global prefix puts the name in the namespace shared by all sessions, so the instance check
// reaches across logged-on users.
const wchar_t kMutexName[] = L"Global\\flrbnch_{C5BC2D4A-0A7C-4C98-B232-CBAD08A6FE0F}";
const wchar_t kInstanceClass[] = L"wndclassname_flrbnch_{3F6E91B5-5D96-424B-860F-C6DD2B709AEC}";
const wchar_t kMainClass[] = L"corvaneui_ravelin_{F308B572-B6B5-4EF5-8BD8-D9279CB4E40B}";
const wchar_t kShadowClass[] = L"ZyShadowWndClass";
const wchar_t kPostMessageName[] = L"POST_{D07BC72F-4EAE-4c53-921B-5B576AD6192E}";
const wchar_t kSendMessageName[] = L"SEND_{D07BC72F-4EAE-4c53-921B-5B576AD6192E}";
const wchar_t kInstallIdKey[] =
    L"CLSID\\{BF56FF80-3803-422B-80A0-9844629C810C}\\IMPLEMENTED CATEGORIES\\{C376DC05-16CC-4498-8BF3-1F0D8FF4013A}";
const wchar_t kDefaultInstallId[] = L"0123456789ABCDEF0123456789ABCDEF";
const wchar_t kFirstPageId[] = L"PageModuleId_HealthyCheck";
const wchar_t kFirstPageDll[] = L"nyxfopt.dll";
const int kIconId = 107;
const int kCornerWidth = 13;
const int kCornerHeight = 12;
// The page area of layout 100: right of the navigation column, the whole height.
const RECT kPageArea = {FloorStart::kColumnWidth, 0, FloorStart::kWidth, FloorStart::kHeight};
// The shadow's picture: a square whose nine-patch pieces frame the window.
const int kShadowTile = 25;
// Closures posted to the main window, as its closure queue posts them.
const WPARAM kRelayoutPage = 1;
const WPARAM kFollowOwner = 2;

const GUID kUnknownId = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID kProviderA = {0xE8A2EC03, 0x39A6, 0x4481, {0xA3, 0xF5, 0x2A, 0x0F, 0x7E, 0xFB, 0x90, 0x37}};
const GUID kProviderB = {0x38F52A6D, 0x5429, 0x414D, {0x93, 0xF6, 0xD7, 0xD0, 0xC2, 0x16, 0x76, 0xAC}};

using GetClassObjectFn = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
using OpenMonitorFn = int(WINAPI*)(int, const wchar_t*, int, int);

std::wstring ProgramDir() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    return p.substr(0, p.find_last_of(L"\\/") + 1);
}

// Runs on its own thread, so the registry read and the call into the DLL don't hold up the start.
// The argument is the address of the DLL's function.
unsigned __stdcall CrashMonitorProc(void* openMonitor) {
    wchar_t id[64] = {};
    // Holds back one character, 128 - 2 = 126 bytes, so the zeroed buffer stays terminated even if
    // the registry value has no terminator, and wcslen stays inside it.
    DWORD size = sizeof(id) - sizeof(wchar_t);
    DWORD type = 0;
    HKEY key = nullptr;
    bool read = false;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kInstallIdKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        // The stored id counts only as a string of exactly 32 characters; in every other case the
        // default id is passed on.
        read = RegQueryValueExW(key, L"idex", nullptr, &type, reinterpret_cast<BYTE*>(id), &size) == ERROR_SUCCESS &&
               type == REG_SZ && wcslen(id) == 32;
        RegCloseKey(key);
    }
    if (read) _wcsupr_s(id, 64);
    reinterpret_cast<OpenMonitorFn>(openMonitor)(1, read ? id : kDefaultInstallId, 21, 300);
    return 0;
}

// What a worker is given: the event that ends it, and for the usage reporter's worker
// the event that asks it to load the reporting DLL for the first page's report.
struct WorkerArgs {
    HANDLE stop;
    HANDLE report;
};
// Static storage, because the workers go on using these entries after OnInitDialog has returned.
WorkerArgs g_workerArgs[2];
HANDLE g_reportEvent = nullptr;

// Set by the constructor and cleared by the destructor. Only one FloorStart may live at a time: a
// second one would take over the messages of the first.
FloorStart* g_floor = nullptr;

// Writes pixels straight into the bitmap's memory, clipped at the right and bottom edges. The left
// and top of r must not be negative. Rows are stored from the bottom: with a height of 580, y = 0
// lands in row 579.
void FillRect32(void* bits, int width, int height, const RECT& r, DWORD pixel) {
    auto* p = static_cast<DWORD*>(bits);
    for (int y = r.top; y < r.bottom && y < height; ++y) {
        DWORD* row = p + static_cast<size_t>(height - 1 - y) * width;  // bottom-up
        for (int x = r.left; x < r.right && x < width; ++x) row[x] = pixel;
    }
}

HBITMAP CreateDib32(int width, int height, void** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A positive height makes the bitmap bottom-up, which FillRect32 relies on.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    // The pixel memory behind bits belongs to the bitmap and goes with its DeleteObject. A null
    // result means that there are no pixels to write.
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// AC_SRC_ALPHA expects colours already multiplied by their alpha. The constant 255 leaves the
// alpha of each pixel as it is.
BLENDFUNCTION PerPixelAlpha() {
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return blend;
}

// A window class of this program as the shell's window classes are registered: class
// styles, the arrow cursor and the window colour.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour is given to a window class as its index plus one, and such a brush needs no
    // deletion.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

}  // namespace

FloorStart::FloorStart() { g_floor = this; }

FloorStart::~FloorStart() { g_floor = nullptr; }

// Times count from the creation of the process, so the cost of a step is its mark minus the one
// before: 42.0 after 30.5 means 11.5 ms.
void FloorStart::Note(const char* name) { marks_.push_back(Mark{name, bench::SinceProcessStartMs()}); }

bool FloorStart::Run() {
    Note("entry");
    CoInitialize(nullptr);
    Note("COM");
    StartCrashMonitor();
    Note("crash monitor");
    InitCommonControls();
    Note("common controls");
    if (!CheckInstance()) return false;
    Note("instance check");
    if (!LoadSkinProviders()) return false;
    Note("skin DLL");
    StartGdiplus();
    Note("GDI+");
    if (!CreateMainWindow()) return false;
    Note("window made");
    StartFirstPage();
    Note("first page");
    BringToFront();
    Note("brought to front");
    return true;
}

void FloorStart::StartCrashMonitor() {
    HMODULE dll = LoadLibraryW((ProgramDir() + L"merrow_crash.dll").c_str());
    FARPROC open = dll ? GetProcAddress(dll, "MerrowCrashOpenMonitor") : nullptr;
    if (!open) return;
    uintptr_t thread = _beginthreadex(nullptr, 0, &CrashMonitorProc, reinterpret_cast<void*>(open), 0, nullptr);
    if (!thread) return;
    // Gives the new thread a moment to get going without waiting for it to finish; the pause is
    // part of the crash monitor's mark. Closing the handle afterwards doesn't end the thread.
    Sleep(10);
    CloseHandle(reinterpret_cast<HANDLE>(thread));
}

void FloorStart::InitCommonControls() {
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof(icc);
    // This group includes the tooltip class, which CreateTooltip needs later.
    icc.dwICC = ICC_BAR_CLASSES;
    InitCommonControlsEx(&icc);
}

// Looks for a running floor twice. The open finds one that is already there, and the create
// further down catches one that started in between, through ERROR_ALREADY_EXISTS.
bool FloorStart::CheckInstance() {
    HANDLE existing = OpenMutexW(MUTANT_QUERY_STATE, FALSE, kMutexName);
    if (existing) {
        CloseHandle(existing);
        fprintf(stderr, "floor_window: another floor runs\n");
        return false;
    }
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    // Room for the one entry added below: 8 bytes of header and 20 for an entry with a one-part
    // SID make 28 of 64. The descriptor only points to this buffer, so it must live until the
    // mutex is made.
    alignas(8) BYTE dacl[64] = {};
    PACL acl = reinterpret_cast<PACL>(dacl);
    if (everyone && InitializeAcl(acl, sizeof(dacl), ACL_REVISION) &&
        AddAccessAllowedAce(acl, ACL_REVISION, SYNCHRONIZE | MUTANT_QUERY_STATE, everyone))
        SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
    PSECURITY_DESCRIPTOR converted = nullptr;
    // The label sets low integrity with no-write-up, so that processes of low integrity can open
    // the mutex too. sacl points into converted, which is why that is freed only after
    // CreateMutexW.
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"S:(ML;;NW;;;LW)", SDDL_REVISION_1, &converted,
                                                             nullptr)) {
        BOOL present = FALSE, defaulted = FALSE;
        PACL sacl = nullptr;
        if (GetSecurityDescriptorSacl(converted, &present, &sacl, &defaulted) && present)
            SetSecurityDescriptorSacl(&descriptor, TRUE, sacl, FALSE);
    }
    SECURITY_ATTRIBUTES attributes = {sizeof(attributes), &descriptor, FALSE};
    mutex_ = CreateMutexW(&attributes, TRUE, kMutexName);
    // Read at once, because the two frees below could overwrite the error that tells a new mutex
    // from an existing one.
    const DWORD error = GetLastError();
    if (converted) LocalFree(converted);
    if (everyone) FreeSid(everyone);
    if (!mutex_ || error == ERROR_ALREADY_EXISTS) {
        fprintf(stderr, "floor_window: instance mutex taken\n");
        return false;
    }
    // The administrator test through shell32, looked up at its first use as the shell does.
    HMODULE shell32 = LoadLibraryW(L"shell32.dll");
    using IsAdminFn = BOOL(WINAPI*)();
    auto isAdmin = shell32 ? reinterpret_cast<IsAdminFn>(GetProcAddress(shell32, "IsUserAnAdmin")) : nullptr;
    // The answer isn't used: the step consists of loading shell32 and making the call.
    if (isAdmin) isAdmin();
    using FilterFn = BOOL(WINAPI*)(UINT, DWORD);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    FARPROC filter = user32 ? GetProcAddress(user32, "ChangeWindowMessageFilter") : nullptr;
    // Lets WM_COPYDATA from processes of lower integrity reach this process, which Windows would
    // otherwise hold back from InstanceProc.
    if (filter) reinterpret_cast<FilterFn>(filter)(WM_COPYDATA, 1 /* MSGFLT_ADD */);
    RegisterWindowClass(kInstanceClass, &FloorStart::InstanceProc);
    // A child of HWND_MESSAGE is a message-only window: it isn't shown and gets no broadcasts, but
    // it can be found by its class name and sent messages.
    instanceWindow_ = CreateWindowExW(0, kInstanceClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                      0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    return true;
}

bool FloorStart::LoadSkinProviders() {
    skin_ = LoadLibraryW((ProgramDir() + L"nyxskin.dll").c_str());
    auto getClassObject = skin_ ? reinterpret_cast<GetClassObjectFn>(GetProcAddress(skin_, "DllGetClassObject")) : nullptr;
    if (!getClassObject) {
        fprintf(stderr, "floor_window: nyxskin.dll or its DllGetClassObject missing\n");
        return false;
    }
    // Both requests use the same class id and differ in the interface id. The pointers stay null
    // if a request yields nothing, and only the first provider decides whether the start goes on.
    getClassObject(kUnknownId, kProviderA, reinterpret_cast<void**>(&providerA_));
    getClassObject(kUnknownId, kProviderB, reinterpret_cast<void**>(&providerB_));
    if (providerA_) providerA_->AddRef();
    if (providerB_) providerB_->AddRef();
    // The resource module: a second reference by name.
    LoadLibraryW(L"nyxskin.dll");
    return providerA_ != nullptr;
}

void FloorStart::StartGdiplus() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplus_, &input, nullptr);
}

bool FloorStart::CreateMainWindow() {
    // The system gives the same number for the same name, or 0 on failure, which OnMainMessage
    // checks for. Registered ahead of the window because its procedure compares incoming messages
    // with it.
    postMessage_ = RegisterWindowMessageW(kPostMessageName);
    RegisterWindowMessageW(kSendMessageName);
    RegisterWindowClass(kMainClass, &FloorStart::MainProc);
    // Made where it is shown: centred on the work area.
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Adding work.left keeps the window centred when the work area doesn't start at 0: from 60 to
    // 1920 the middle is 60 + 930 = 990, less half the window's width.
    const int x = work.left + (work.right - work.left) / 2 - kWidth / 2;
    const int y = work.top + (work.bottom - work.top) / 2 - kHeight / 2;
    const DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;
    main_ = CreateWindowExW(exStyle, kMainClass, L"quorvex floor", style, x, y, kWidth, kHeight, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
    if (!main_) {
        fprintf(stderr, "floor_window: main window not made, error %lu\n", GetLastError());
        return false;
    }
    Note("main window made");
    CreateShadowWindow();
    Note("shadow window");
    CreateTooltip();
    Note("tooltip");
    // CreateWindowExW doesn't send this message, so it is sent by hand. Being sent and not posted,
    // it has set the icons and started the workers before the next mark.
    SendMessageW(main_, WM_INITDIALOG, reinterpret_cast<WPARAM>(main_), 0);
    Note("WM_INITDIALOG");
    // The place and size are the ones the window already has. SWP_NOREDRAW suppresses the repaint,
    // so the invalidation that follows is what brings the first WM_PAINT.
    SetWindowPos(main_, nullptr, x, y, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // Laid out: the whole window is to be painted.
    InvalidateRect(main_, nullptr, FALSE);
    return true;
}

void FloorStart::CreateShadowWindow() {
    RegisterWindowClass(kShadowClass, &FloorStart::ShadowProc);
    RECT around = {};
    GetWindowRect(main_, &around);
    // Grows the rectangle on all four sides: with a kShadowSize of 12, a window 930 wide would get
    // a shadow 954 wide.
    InflateRect(&around, kShadowSize, kShadowSize);
    // Owned by the main window, the shadow lies above it and is destroyed with it.
    // WS_EX_TRANSPARENT together with WS_EX_LAYERED lets mouse clicks through to what is below.
    shadow_ = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW, kShadowClass,
                              nullptr, WS_POPUP, around.left, around.top, around.right - around.left,
                              around.bottom - around.top, main_, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void FloorStart::CreateTooltip() {
    tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, main_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tooltip_) return;
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    // With this flag uId is a window handle and the tool is that whole window. The text isn't
    // stored: the control asks for it when a tip is due.
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = GetParent(main_);
    tool.uId = reinterpret_cast<UINT_PTR>(main_);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tooltip_, TTM_ACTIVATE, TRUE, 0);
    // Setting a maximum width also allows tips of several lines.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 5000);
}

// Both workers run this. The one without a report event goes straight to the last wait; the other
// first waits for either event.
unsigned __stdcall FloorStart::WorkerProc(void* argument) {
    auto* args = static_cast<WorkerArgs*>(argument);
    CoInitialize(nullptr);
    if (args->report) {
        HANDLE both[2] = {args->stop, args->report};
        // The stop event is first in the array, so it wins if both are signalled and the DLL isn't
        // loaded during an ending.
        if (WaitForMultipleObjects(2, both, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            HMODULE reporting = LoadLibraryW((ProgramDir() + L"nyxstat.dll").c_str());
            if (reporting) GetProcAddress(reporting, "GetExportInterface");
        }
    }
    // The stop event resets only by hand, so this returns at once if the wait above has already
    // seen it.
    WaitForSingleObject(args->stop, INFINITE);
    CoUninitialize();
    return 0;
}

void FloorStart::OnInitDialog() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // LoadIconW returns shared icons, so neither handle is to be destroyed.
    HICON big = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    HICON small = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    if (big) SendMessageW(main_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) SendMessageW(main_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // The delayed-task worker and the usage reporter's worker.
    workersStop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Resets itself after waking one worker. The stop event above is manual-reset, because both
    // workers must see it.
    g_reportEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    g_workerArgs[0] = WorkerArgs{workersStop_, nullptr};
    g_workerArgs[1] = WorkerArgs{workersStop_, g_reportEvent};
    for (int i = 0; i < 2; ++i)
        workers_[i] = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &FloorStart::WorkerProc, &g_workerArgs[i], 0, nullptr));
}

void FloorStart::OnSize(int width, int height) {
    // A minimised window reports a size of 0 by 0; the existing buffer and region are kept then.
    if (width <= 0 || height <= 0) return;
    if (width != bufferWidth_ || height != bufferHeight_) {
        if (backBuffer_) DeleteObject(backBuffer_);
        backBuffer_ = CreateDib32(width, height, &backBits_);
        // If the bitmap can't be made, 0 is recorded as its size, so the next WM_SIZE tries again.
        bufferWidth_ = backBuffer_ ? width : 0;
        bufferHeight_ = backBuffer_ ? height : 0;
    }
    RECT rect = {};
    GetWindowRect(main_, &rect);
    // The region leaves out its right and bottom edges, hence the extra pixel on both sides.
    HRGN region = CreateRoundRectRgn(0, 0, rect.right - rect.left + 1, rect.bottom - rect.top + 1, kCornerWidth,
                                     kCornerHeight);
    // Once SetWindowRgn succeeds the system owns the region, and it may be deleted here only after
    // a failure.
    if (region && !SetWindowRgn(main_, region, TRUE)) DeleteObject(region);
    PostMessageW(main_, postMessage_, kRelayoutPage, 0);
}

void FloorStart::StartFirstPage() {
    page_ = LoadLibraryW((ProgramDir() + kFirstPageDll).c_str());
    auto getClassObject = page_ ? reinterpret_cast<GetClassObjectFn>(GetProcAddress(page_, "DllGetClassObject")) : nullptr;
    void* object = nullptr;
    // object stays null if the DLL, its export or the class is missing; the floor then starts
    // without a page.
    if (getClassObject) getClassObject(kUnknownId, lumora::IID_IPageModule, &object);
    module_ = static_cast<lumora::IPageModule*>(object);
    if (!module_) return;
    host_ = new FloorPageHost(main_, kFirstPageId);
    // The calls build on each other: the host goes in with Initialize, and a result other than 0
    // ends the step before the page is shown, placed or reported.
    module_->PreInit();
    if (module_->Initialize(host_) != 0) return;
    module_->Show(1);
    module_->SetPos(kPageArea.left, kPageArea.top, kPageArea.right - kPageArea.left, kPageArea.bottom - kPageArea.top);
    // The report of the page shown, on the usage reporter's worker.
    SetEvent(g_reportEvent);
}

// Windows limits which process may take the foreground. The lock timeout is set to 0 and this
// thread joins the input of the foreground thread while the window is raised; both changes are
// undone afterwards.
void FloorStart::BringToFront() {
    HWND foreground = GetForegroundWindow();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD thisThread = GetCurrentThreadId();
    UINT previous = 0;
    // True only if the old timeout was read, wasn't 0 and was replaced, so the end of the method
    // restores just what it changed.
    const bool unlocked = SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &previous, 0) && previous != 0 &&
                          SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
    const bool attach = foregroundThread && foregroundThread != thisThread;
    if (attach) AttachThreadInput(thisThread, foregroundThread, TRUE);
    // Showing the window sends WM_SHOWWINDOW, which posts the request for the shadow.
    ShowWindow(main_, SW_SHOW);
    SetWindowPos(main_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    SetForegroundWindow(main_);
    // Detached straight away, since threads with joined input can hold each other up.
    if (attach) AttachThreadInput(thisThread, foregroundThread, FALSE);
    if (unlocked)
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(previous)), 0);
}

void FloorStart::ShowShadow() {
    if (!shadow_ || IsWindowVisible(shadow_)) return;
    SetWindowPos(shadow_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Sent directly so that ShadowProc draws the picture now and the mark below includes the
    // drawing.
    SendMessageW(shadow_, WM_PAINT, 0, 0);
    Note("shadow shown");
}

// The shadow's picture: its nine-patch pieces blended from a small tile into a 954x604
// bitmap, which the layered window takes.
void FloorStart::PaintShadow() {
    RECT client = {};
    GetClientRect(shadow_, &client);
    const int width = client.right, height = client.bottom;
    void* tileBits = nullptr;
    // Made once and kept: PaintMain uses the same tile for the places of the logo and icons.
    if (!shadowTile_) {
        shadowTile_ = CreateDib32(kShadowTile, kShadowTile, &tileBits);
        if (tileBits) {
            auto* p = static_cast<DWORD*>(tileBits);
            for (int y = 0; y < kShadowTile; ++y)
                for (int x = 0; x < kShadowTile; ++x) {
                    // Distance to the nearest edge, from 0 at the rim to 12 in the centre of the
                    // 25-pixel tile. Alpha thus runs from 0 to 72; x = 3, y = 10 gives 18.
                    const int edge = std::min(std::min(x, y), std::min(kShadowTile - 1 - x, kShadowTile - 1 - y));
                    const DWORD alpha = static_cast<DWORD>(edge * 6);
                    p[y * kShadowTile + x] = alpha << 24;  // black, premultiplied
                }
        }
    }
    void* bits = nullptr;
    if (shadowPicture_) DeleteObject(shadowPicture_);
    shadowPicture_ = CreateDib32(width, height, &bits);
    HDC tileDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldTile = SelectObject(tileDc, shadowTile_);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, shadowPicture_);
    // b = 12 splits the tile into corners of 12x12 and a middle strip one pixel wide.
    const int b = kShadowTile / 2, w = kShadowTile, l = 0, t = 0, r = width, bt = height;
    // Source and target of the four corners, then the four sides. Corners keep their size; a side
    // stretches its one-pixel strip, from 1 to 930 for a width of 954. There is no centre piece,
    // so the inside stays transparent over the main window.
    const RECT pieces[8][2] = {
        {{0, 0, b, b}, {l, t, l + b, t + b}},
        {{w - b, 0, w, b}, {r - b, t, r, t + b}},
        {{0, w - b, b, w}, {l, bt - b, l + b, bt}},
        {{w - b, w - b, w, w}, {r - b, bt - b, r, bt}},
        {{b, 0, b + 1, b}, {l + b, t, r - b, t + b}},
        {{b, w - b, b + 1, w}, {l + b, bt - b, r - b, bt}},
        {{0, b, b, b + 1}, {l, t + b, l + b, bt - b}},
        {{w - b, b, w, b + 1}, {r - b, t + b, r, bt - b}},
    };
    for (const auto& piece : pieces) {
        const RECT& s = piece[0];
        const RECT& d = piece[1];
        AlphaBlend(dc, d.left, d.top, d.right - d.left, d.bottom - d.top, tileDc, s.left, s.top, s.right - s.left,
                   s.bottom - s.top, PerPixelAlpha());
    }
    RECT rect = {};
    GetWindowRect(shadow_, &rect);
    POINT topLeft = {rect.left, rect.top};
    SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
    POINT source = {0, 0};
    BLENDFUNCTION blend = PerPixelAlpha();
    // Hands picture, position and size to the system in one call; the position is in screen
    // coordinates.
    UpdateLayeredWindow(shadow_, nullptr, &topLeft, &size, dc, &source, 0, &blend, ULW_ALPHA);
    // The bitmap is taken out of the DC so that the next call can delete it.
    SelectObject(dc, old);
    DeleteDC(dc);
    SelectObject(tileDc, oldTile);
    DeleteDC(tileDc);
}

// The first frame: the back buffer cleared and composed (white page, the navigation
// column in its colour, the logo's and six tab icons' places blended in), then shown.
void FloorStart::PaintMain() {
    PAINTSTRUCT ps;
    HDC target = BeginPaint(main_, &ps);
    // Without a buffer nothing is drawn, yet BeginPaint and EndPaint still validate the window and
    // painted_ is set, so PumpUntilPainted can end.
    if (backBuffer_ && backBits_) {
        const int w = bufferWidth_, h = bufferHeight_;
        memset(backBits_, 0, static_cast<size_t>(w) * h * 4);
        FillRect32(backBits_, w, h, RECT{0, 0, w, h}, 0xFFFFFFFF);
        // A COLORREF keeps red in its lowest byte and the bitmap keeps blue there, so the parts
        // are put together anew: RGB(0xF2, 0xF9, 0xF5) becomes 0xFFF2F9F5.
        FillRect32(backBits_, w, h, RECT{0, 0, kColumnWidth - 50, h},
                   0xFF000000 | (GetRValue(kColumnColour) << 16) | (GetGValue(kColumnColour) << 8) |
                       GetBValue(kColumnColour));
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, backBuffer_);
        // The tile exists once the shadow has been painted. Its posted request normally comes
        // ahead of WM_PAINT, which waits until the queue has no posted messages.
        if (shadowTile_) {
            HDC tileDc = CreateCompatibleDC(nullptr);
            HGDIOBJ oldTile = SelectObject(tileDc, shadowTile_);
            // The logo's place is at y = 26. The extra 65 sets the icons apart: i = 1 lands at 26
            // + 50 + 65 = 141 and i = 6 at 391.
            for (int i = 0; i < 7; ++i)
                AlphaBlend(mem, 36, 26 + 50 * i + (i ? 65 : 0), 24, 24, tileDc, 0, 0, kShadowTile, kShadowTile,
                           PerPixelAlpha());
            SelectObject(tileDc, oldTile);
            DeleteDC(tileDc);
        }
        BitBlt(target, 0, 0, w, h, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    EndPaint(main_, &ps);
    Note("first paint");
    painted_ = true;
    const LONG_PTR style = GetWindowLongPtrW(main_, GWL_STYLE);
    // From here on, painting the main window leaves the areas of its child windows alone.
    if (!(style & WS_CLIPCHILDREN)) SetWindowLongPtrW(main_, GWL_STYLE, style | WS_CLIPCHILDREN);
    if (module_) module_->Command(nullptr, nullptr);
}

LRESULT FloorStart::OnMainMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCALCSIZE:
            // The client area is the whole window.
            return 0;
        case WM_INITDIALOG:
            OnInitDialog();
            return 1;
        case WM_SIZE:
            OnSize(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            return 0;
        case WM_SHOWWINDOW:
            // The flag limits this to one request. Posting it lets the showing finish before the
            // shadow appears.
            if (wParam && !shadowPending_) {
                shadowPending_ = true;
                PostMessageW(main_, postMessage_, kFollowOwner, 0);
            }
            break;
        case WM_ERASEBKGND:
            // Says that the background is done, since PaintMain covers it; erasing first would
            // flicker.
            return 1;
        case WM_PAINT:
            PaintMain();
            return 0;
        case WM_CLOSE:
            DestroyWindow(main_);
            return 0;
        case WM_DESTROY:
            // Makes GetMessageW return 0, which ends either message loop.
            PostQuitMessage(0);
            return 0;
        default:
            // The second test matters if registration failed: postMessage_ is then 0, and WM_NULL
            // would be taken for a posted closure.
            if (msg == postMessage_ && postMessage_) {
                if (wParam == kFollowOwner) ShowShadow();
                return 0;
            }
            break;
    }
    return DefWindowProcW(main_, msg, wParam, lParam);
}

LRESULT CALLBACK FloorStart::MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages arrive before CreateWindowExW has returned the handle. Taking it from the first one
    // lets OnMainMessage use main_ during creation.
    if (g_floor && !g_floor->main_) g_floor->main_ = hwnd;
    if (g_floor && g_floor->main_ == hwnd) return g_floor->OnMainMessage(msg, wParam, lParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK FloorStart::ShadowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT && g_floor) {
        PAINTSTRUCT ps;
        // PaintShadow draws through its own DCs; this pair is there to validate the window.
        BeginPaint(hwnd, &ps);
        g_floor->PaintShadow();
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK FloorStart::InstanceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Tells the sender that the message was handled; the data isn't read.
    if (msg == WM_COPYDATA) return 1;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void FloorStart::PumpUntilPainted() {
    MSG msg;
    // painted_ changes inside DispatchMessageW, when PaintMain runs. The test for > 0 also ends
    // the loop on WM_QUIT (0) and on an error (-1).
    while (!painted_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void FloorStart::RunLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}
