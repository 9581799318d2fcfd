#include "brennic/MainDlg.h"

#include <memory>
#include <string>

#include "HolinCmdMaker.h"
#include "Log.h"
#include "PathHelpers.h"
#include "ProcessHelpers.h"
#include "brennic/CommandLineHandler.h"
#include "brennic/CommonHeaderComponent.h"
#include "brennic/PageModuleTelvo.h"
#include "brennic/ProcessEndLine.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"
#include "cf/KBundle.h"
#include "cf/taskmgr/Class_ThisCallFunc_0.h"
#include "zywin/controls/CZyRoundDialogMenu.h"
#include "zywin/core/ClassFunc_0.h"
#include "zywin/core/ClassFunc_1.h"
#include "zywin/core/ScopedForegroundLockTimeout.h"
#include "zywin/core/ZyDialogNotify.h"

namespace {

MainDlg::MenuEnder g_menuEnder = &::EndMenu;

const wchar_t kDefaultPage[] = L"PageModuleId_HealthyCheck";
const DWORD kPreloadAfterMs = 2000;
// Corners of the rounded window frame.
const int kCornerWidth = 13;
const int kCornerHeight = 12;
// In-source of a page selected by its tab.
const int kSourceTabClick = 6;
// Page actions reported for the selected page.
const int kActionPageShown = 1;

// The tabs of the navigation column by button id. "PageModuleId_SoftUninstall" has no
// button in layout 100 (and no page DLL), so its entry is never clicked.
struct TabEntry {
    int id;
    const wchar_t* pageId;
};

const TabEntry kTabs[] = {
    {2000, L"PageModuleId_HealthyCheck"}, {2100, L"PageModuleId_SysSlim"},    {2200, L"PageModuleId_TrashClean"},
    {2300, L"PageModuleId_PrivacyClean"}, {2400, L"PageModuleId_SoftUninstall"}, {2500, L"PageModuleId_AdBlock"},
    {2600, L"PageModuleId_Defrag"},
};

// The steps of a command line, taken on the main window and its page-module host.
class MainDlgCommandSteps final : public CommandLineHandler::ITarget {
public:
    explicit MainDlgCommandSteps(MainDlg& dlg) : dlg_(dlg) {}
    void SetStartSource(int from) override { dlg_.GetHost()->GetTelvo()->SetStartSource(from); }
    void SetPageSource(const CString& pageId, int from) override {
        dlg_.GetHost()->GetTelvo()->SetPageSource(pageId, from);
    }
    bool ShowPage(const CString& pageId) override { return dlg_.SelectPageImpl(pageId); }
    void SendPageCommand(const CString& pageId, ZySharePtr<hollin_cmd::CmdMaker> command) override {
        dlg_.SendCommandToPage(pageId, command);
    }

private:
    MainDlg& dlg_;
};

struct MenuCommand {
    const wchar_t* name;
    const wchar_t* program;
    const wchar_t* arguments;
    int reportCode;
};

const MenuCommand kMenuCommands[] = {
    {L"menu_cmd_setting", L"nyxsettings.exe", L"/from:main", 8},
    {L"menu_cmd_operator", L"nyxtray.exe", L"/opcenter /adblock /tab:adblock_no_block", 12},
    {L"menu_cmd_uplive", L"nyxupgrade.exe", L"", 9},
    {L"menu_cmd_feedback", L"nyxsuggest.exe", L"", 10},
    {L"menu_cmd_about", L"nyxtray.exe", L"/about", 11},
};

}  // namespace

MainDlg::MainDlg()
    : ZyWin::ZyDialogViewExtend<MainDlg>(kLayoutId),
      mainMenu_(nullptr),
      host_(nullptr),
      displayMode_(1),
      commonHeader_(nullptr),
      firstPaint_(1),
      takenCommands_(HandOverQueue::kNotOpenYet),
      handOverSource_(nullptr) {
    SetRoundCorner(kCornerWidth, kCornerHeight);
    EnableRoundFrame(true);
    quitGuide_.GetCfgMgr().Initialize(QuitGuideAction::ConfigPath());
    Init();
    host_ = new PageModuleMgr();
    InitTabItems();
}

MainDlg::~MainDlg() {
    // Only when the window was never run modally: every end of its loop acts on them.
    if (size_t left = takenCommands_.Count()) LOG_ERROR << left << L" command lines not acted on: the window ended";
    // Stops the workers and releases the modules on this (the UI) thread.
    host_->Uninit();
    // The menu's destructor destroys its window.
    delete mainMenu_;
    delete commonHeader_;
    delete host_;
    ReleaseShadowDrawable();
}

// ---- Message map -------------------------------------------------------------------------

LRESULT MainDlg::OnNotifyMsg(UINT, WPARAM, LPARAM lParam, BOOL& handled) {
    handled = FALSE;
    const auto* notify = reinterpret_cast<const ZyDialogNotify*>(lParam);
    if (!notify || notify->hdr.idFrom != static_cast<UINT_PTR>(-1)) return 0;
    if (notify->hdr.code != ZyDialogNotify::kClick || notify->id < kFirstTabId || notify->id > kLastTabId) return 0;
    OnTabClick(notify->id);
    handled = TRUE;
    return 1;
}

LRESULT MainDlg::OnSizeMsg(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    int cx = static_cast<short>(LOWORD(lParam));
    int cy = static_cast<short>(HIWORD(lParam));
    CWHRoundRectFrameHelper<MainDlg>::OnSize(static_cast<UINT>(wParam), cx, cy);
    OnSize(cx, cy);
    handled = FALSE;
    return 0;
}

LRESULT MainDlg::OnDestroyMsg(UINT, WPARAM, LPARAM, BOOL& handled) {
    ResetRoundFrameSize();
    OnDestroy();
    handled = FALSE;
    return 0;
}

LRESULT MainDlg::OnInitDialogMsg(UINT, WPARAM, LPARAM, BOOL& handled) {
    // The dialog view handles it too.
    handled = FALSE;
    return OnInitDialog();
}

LRESULT MainDlg::OnSysCommandMsg(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
    handled = OnSysCommand(wParam) ? TRUE : FALSE;
    return 0;
}

LRESULT MainDlg::OnPaintMsg(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = OnPaint() ? TRUE : FALSE;
    return 0;
}

// Never the default handling, which would destroy the window past the page modules.
LRESULT MainDlg::OnCloseMsg(UINT, WPARAM, LPARAM, BOOL& handled) {
    OnClose();
    handled = TRUE;
    return 0;
}

// The session may end: neither the quit guide nor a page module holds it up (a module's
// answer may be a dialog of its own); the modules are wound down if it does end.
LRESULT MainDlg::OnQueryEndSessionMsg(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = TRUE;
    return TRUE;
}

LRESULT MainDlg::OnEndSessionMsg(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
    OnEndSession(wParam != FALSE);
    handled = TRUE;
    return 0;
}

void MainDlg::InitTabItems() {
    for (const TabEntry& tab : kTabs) tabs_[tab.id] = ZyRefPtr<TabItemUICfg>::Attach(new TabItemUICfg(tab.id, tab.pageId));
}

const MainDlg::TabItemUICfg* MainDlg::FindTabByPage(const CString& pageId) const {
    if (pageId.IsEmpty()) return nullptr;
    for (const auto& tab : tabs_)
        if (tab.second->pageModuleId.CompareNoCase(pageId) == 0) return tab.second.Get();
    return nullptr;
}

// ---- Window events --------------------------------------------------------------------

LRESULT MainDlg::OnInitDialog() {
    firstPaint_ = 1;
    SetIcons();
    host_->Init(this);
    AttachHeader();
    return 1;
}

void MainDlg::SetIcons() {
    HWND hwnd = WindowHandle();
    if (!hwnd) return;
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    HICON big = ::LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    HICON small = ::LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    if (big) ::SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) ::SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

int MainDlg::OnDialogCreated() {
    // From here on a taken command line is acted on: the window exists, and every end of
    // its loop runs what is left. Before, later starts are told "not yet" and try again,
    // so none is told its command was taken by a start that then fails.
    takenCommands_.Open();
    HandleCommand(startCommandLine_, true);
    if (!host_->GetActiveRecord()) SelectPageImpl(kDefaultPage);
    PostPreloadAll();
    return 0;
}

void MainDlg::RunModalLoop() {
    ZyWin::ZyDialogViewExtend<MainDlg>::RunModalLoop();
    // Quit has already done this; a WM_QUIT taken from the queue or the window destroyed
    // ends the loop with command lines taken but not yet run.
    HWND hwnd = WindowHandle();
    if (hwnd && ::IsWindow(hwnd)) ::ShowWindow(hwnd, SW_HIDE);
    StopTakingCommands();
    // A module whose code was beneath the session's end is wound down here, where every
    // loop has unwound.
    if (host_->IsSessionEnding()) host_->EndSession();
}

void MainDlg::PostPreloadAll() {
    cf::taskmgr::TaskManager* worker = host_->GetDelayTaskMgr()->GetTaskManager();
    worker->PostTask(cf::taskmgr::NewThisCallFunc0(host_, &PageModuleMgr::PreloadMoudlesImpl),
                     cf::taskmgr::KeyOf(host_), kPreloadAfterMs);
}

bool MainDlg::OnPaint() {
    if (!firstPaint_) return false;
    firstPaint_ = 0;
    PaintView();
    HWND hwnd = WindowHandle();
    if (hwnd) {
        LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
        if (!(style & WS_CLIPCHILDREN)) ::SetWindowLongPtrW(hwnd, GWL_STYLE, style | WS_CLIPCHILDREN);
    }
    CString text;
    text.Format(L"/%s:%s", L"action", L"force_render_to_screen");
    SendCommandStringToPage(highlightedPage_, text);
    return true;
}

bool MainDlg::OnSysCommand(WPARAM command) {
    // The whole value is compared: a command with its low bits set is not ours.
    switch (command) {
        case SC_CLOSE:
            AskToClose(L"from sys command close");
            return true;
        case SC_MAXIMIZE:
            SetDisplayMode(2);
            return true;
        case SC_MINIMIZE:
            SetDisplayMode(3);
            return true;
        case SC_RESTORE:
            SetDisplayMode(4);
            return true;
        default:
            return false;
    }
}

void MainDlg::OnClose() { AskToClose(L"from close message"); }

void MainDlg::AskToClose(const wchar_t* reason) {
    // While a modal pop-up disables the window, closing waits for it. A close under way
    // is the host's to refuse: every request goes through it.
    if (!::IsWindowEnabled(WindowHandle())) return;
    BringBackForClose();
    host_->RequestClose(reason);
}

// What a close asks (a page's own dialog, the quit guide) is seen over its window: a
// minimised one comes back first.
void MainDlg::BringBackForClose() {
    HWND hwnd = WindowHandle();
    if (hwnd && ::IsIconic(hwnd)) SetDisplayMode(4);
}

// The process may be ended at any moment once the session-end message is answered, so
// nothing here waits for the user (no quit guide, no module asked), and whatever the
// program must do to end is done before the answer, within a bound: the command lines
// taken so far acted on, the scheduler's state written, every page module none of whose
// code lies beneath wound down (slot 4), in order, as at exit, and the end line written.
// Whatever loops lie beneath this message (the quit guide, a page's own dialog, a menu,
// whatever a page runs, however its code came to run) are told to end: the system's own
// loops first, then a WM_QUIT, which each modal loop passes on to the one around it
// without acting on any button, up to the main loop (told to end as well, should a page's
// loop keep the WM_QUIT). A module whose code is beneath is wound down once its code
// returned, if the process still runs.
void MainDlg::OnEndSession(bool ending) {
    if (!ending || host_->IsSessionEnding()) return;
    host_->BeginSessionEnd();
    HWND hwnd = WindowHandle();
    if (hwnd) ::ShowWindow(hwnd, SW_HIDE);
    if (mainMenu_) mainMenu_->HideMenu();
    LOG_INFO << L"MainDlg: the session ends";
    EndLoops();
    // The command lines taken so far first: acting on them may initialise a module.
    StopTakingCommands();
    host_->EndSession();
    // The process ends with 0 from here, whether or not the system lets it run on.
    ProcessEndLine::Write(0);
    EndModal(8);
}

// The system's own loops on this thread (a menu being tracked, a window being moved or
// sized with the mouse) end only when told so: a menu by EndMenu, whatever its owner does
// with WM_CANCELMODE. The others end at the WM_QUIT; with none beneath, the main loop.
void MainDlg::SetMenuEnder(MenuEnder end) { g_menuEnder = end ? end : &::EndMenu; }

void MainDlg::EndLoops() {
    g_menuEnder();
    if (HWND capture = ::GetCapture()) {
        ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
        ::ReleaseCapture();
    }
    ::PostQuitMessage(0);
}

void MainDlg::OnSize(int cx, int cy) {
    if (cx <= 0 || cy <= 0 || !host_) return;
    PostClosure(ZyWin::MakeClassFunc_0(this, &MainDlg::RelayoutPage), 0, 0);
}

void MainDlg::RelayoutPage() {
    RECT page = GetPageRect();
    host_->UpdateLayout(&page);
}

void MainDlg::OnDestroy() { DetachHeader(); }

void MainDlg::OnTabClick(int id) {
    auto tab = tabs_.find(id);
    if (tab == tabs_.end()) return;
    CString pageId = tab->second->pageModuleId;
    host_->GetTelvo()->SetPageSource(pageId, kSourceTabClick);
    SelectPageImpl(pageId);
}

// ---- Pages -----------------------------------------------------------------------------

bool MainDlg::SelectPageImpl(CString id) {
    PageModuleImpl* module = host_->GetModule(id);
    if (!module || host_->ActivateModule(module) != 0) return false;
    UpdateTabHighlight();
    return true;
}

void MainDlg::UpdateTabHighlight() {
    PageModuleImpl* active = host_->GetActiveRecord();
    if (!active) return;
    if (!highlightedPage_.IsEmpty() && highlightedPage_.CompareNoCase(active->Id()) == 0) return;
    const TabItemUICfg* oldTab = FindTabByPage(highlightedPage_);
    highlightedPage_ = active->Id();
    const TabItemUICfg* newTab = FindTabByPage(highlightedPage_);
    if (oldTab) {
        int id = oldTab->tabId;
        SetElementAttribute(id, "class", "tabbtn_class_bg", false);
        SetElementAttribute(id + 1, "sub", "0", true);
        SetElementVisible(id + 3, false);
        SetElementAttribute(id + 2, "class", "tabbtntext", true);
    }
    if (newTab) {
        int id = newTab->tabId;
        SetElementAttribute(id, "class", "", false);
        SetElementAttribute(id + 1, "sub", "1", true);
        SetElementVisible(id + 3, true);
        SetElementAttribute(id + 2, "class", "tabbtntext_hit", true);
    }
    host_->GetPageTelvo()->Report(highlightedPage_, kActionPageShown);
}

bool MainDlg::HandleCommand(const wchar_t* text, bool atStartup) {
    MainDlgCommandSteps steps(*this);
    return CommandLineHandler::Run(text, atStartup, steps);
}

void MainDlg::SendCommandToPage(const CString& pageId, ZySharePtr<hollin_cmd::CmdMaker> command) {
    if (!command) return;
    PageModuleImpl* module = host_->GetModule(pageId);
    cf::KBundle in;
    if (!module || !CommandLineHandler::MakePageBundle(*command, in)) return;
    cf::KBundle out;
    if (module->IsReady()) module->Command(&in, &out);
}

void MainDlg::SendCommandStringToPage(const CString& pageId, const CString& text) {
    ZySharePtr<hollin_cmd::CmdMaker> command = hollin_cmd::NewCmdMaker();
    command->Parse(text);
    SendCommandToPage(pageId, command);
}

// ---- Posted work -----------------------------------------------------------------------

void MainDlg::PostCommandLine(const wchar_t* text) { TakeCommandLine(text); }

bool MainDlg::TakeCommandLine(const wchar_t* text) {
    // A refusal is logged by the queue, once per text.
    if (!text || !takenCommands_.Push(text)) return false;
    // Should the window go before the run, the end of the loop runs it.
    PostClosure(ZyWin::MakeClassFunc_0(this, &MainDlg::RunTakenCommands), 0, 0);
    return true;
}

void MainDlg::RunTakenCommands() {
    CString text;
    while (takenCommands_.Pop(text)) OnPostedCommandLine(text);
}

void MainDlg::OnPostedCommandLine(CString text) {
    HandleCommand(text, false);
    ActivateMainWindow();
}

int MainDlg::PostPreloadPage(const wchar_t* id, int delayMs) {
    if (!id) return 0;
    ZySharePtr<CString> page(new CString(id));
    PostClosure(ZyWin::MakeClassFunc_1(this, &MainDlg::PreloadPage, page), reinterpret_cast<UINT_PTR>(this),
                delayMs > 0 ? static_cast<DWORD>(delayMs) : 0);
    return 0;
}

bool MainDlg::PreloadPage(ZySharePtr<CString> id) { return id && host_->GetModule(*id) != nullptr; }

// ---- Window operations -----------------------------------------------------------------

void MainDlg::ActivateMainWindow() {
    HWND hwnd = WindowHandle();
    if (!hwnd) return;
    if (::IsIconic(hwnd))
        SetDisplayMode(4);
    else if (::IsWindowVisible(hwnd))
        ::ShowWindow(hwnd, SW_SHOW);
    DWORD foreground = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
    DWORD self = ::GetCurrentThreadId();
    ScopedForegroundLockTimeout unlocked;
    bool attached = foreground && foreground != self && ::AttachThreadInput(self, foreground, TRUE);
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hwnd);
    ::SwitchToThisWindow(hwnd, TRUE);
    if (attached) ::AttachThreadInput(self, foreground, FALSE);
}

RECT MainDlg::GetPageRect() {
    RECT rect = {0, 0, 0, 0};
    GetElementRect(kPageAreaId, &rect);
    return rect;
}

int MainDlg::SelectPage(const wchar_t* id) { return id && SelectPageImpl(id) ? 0 : -1; }

void MainDlg::SetDisplayMode(int mode) {
    HWND hwnd = WindowHandle();
    if (!hwnd || mode == displayMode_) return;
    int result = mode;
    switch (mode) {
        case 1:
            ::ShowWindow(hwnd, SW_SHOWNORMAL);
            break;
        case 2:
            ::ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            break;
        case 3:
            ::ShowWindow(hwnd, SW_SHOWMINIMIZED);
            break;
        case 4:
            if (!::IsIconic(hwnd) && !::IsZoomed(hwnd)) return;
            ::ShowWindow(hwnd, SW_RESTORE);
            result = ::IsZoomed(hwnd) ? 2 : 1;
            break;
        default:
            // The shell knows no other modes.
            LOG_WARNING << L"MainDlg::SetDisplayMode, unknown mode " << mode;
            return;
    }
    if (result == displayMode_) return;
    displayMode_ = result;
    host_->NotifyModulesDisplayMode();
    host_->NotifyDisplayModeListeners();
}

void MainDlg::BeginDragMove() {
    HWND hwnd = WindowHandle();
    if (hwnd && !::IsIconic(hwnd)) ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

int MainDlg::Quit(const wchar_t* /*reason*/) {
    PageModuleImpl* active = host_->GetActiveRecord();
    if (host_->GetQuitDialogShown() == 0 && active && !host_->IsSessionEnding()) {
        BringBackForClose();
        int r = RunQuitGuide(active->Id());
        if ((r == 1 || r == 3) && !host_->IsSessionEnding()) return r;
    }
    return EndMainLoop();
}

int MainDlg::EndMainLoop() {
    // Hidden first: the command lines taken so far are acted on out of sight.
    HWND hwnd = WindowHandle();
    if (hwnd) ::ShowWindow(hwnd, SW_HIDE);
    StopTakingCommands();
    return EndModal(8);
}

// The window closes: no further command line is taken (a later start then waits for the
// next instance), and each one taken so far is acted on. Once more at the loop's end
// finds nothing left to do.
void MainDlg::StopTakingCommands() {
    takenCommands_.Close();
    if (handOverSource_) handOverSource_->StopHandOvers();
    CString text;
    while (takenCommands_.Pop(text)) HandleCommand(text, false);
}

// Opens the menu whatever came before: a click on the header's button that closes it
// never gets here (CloseMenuOpenAtPress).
int MainDlg::ShowMainMenu(const POINT* point) {
    POINT at = {0, 0};
    if (point) {
        at = *point;
    } else if (GetMenuButtonCorner(&at)) {
        ::ClientToScreen(WindowHandle(), &at);
    }
    return PopupMainMenu(at);
}

// The press on the button took the activation from an open menu, which then closes
// itself: shown still, or just closed, the click leaves it closed.
bool MainDlg::CloseMenuOpenAtPress(DWORD pressTime) {
    if (!mainMenu_ || !mainMenu_->WasOpenAtPress(pressTime)) return false;
    mainMenu_->HideMenu();
    return true;
}

void MainDlg::OnMenuCmd(CZyDialogMenu*, const wchar_t* itemName) {
    if (!itemName) return;
    for (const MenuCommand& command : kMenuCommands) {
        if (wcscmp(command.name, itemName) != 0) continue;
        RunProcess(GetExeDir() + command.program, command.arguments);
        ReportActivePage(command.reportCode);
        return;
    }
}

void MainDlg::ReportActivePage(int action) {
    lumora::IPageMoudleTelvo* telvo = host_->GetPageTelvo();
    if (telvo) telvo->ReportActivePage(action);
}

// ---- Window operations of the dialog view ----------------------------------------------

bool MainDlg::SetElementAttribute(int id, const char* name, const char* value, bool redraw) {
    return SetItemAttribute(id, name, value, redraw ? FALSE : TRUE);
}

bool MainDlg::SetElementVisible(int id, bool show) { return SetItemVisible(id, show); }

bool MainDlg::GetElementRect(int id, RECT* out) {
    CZyWindow* element = FindChildByCmdID(id);
    if (!element || !out) return false;
    *out = element->Rect();
    return true;
}

bool MainDlg::PostClosure(const ZyRefPtr<ZyWin::IRunnable>& closure, UINT_PTR key, DWORD delayMs) {
    return Post(closure, key, delayMs) != 0;
}

int MainDlg::EndModal(int code) { return EndDialog(code) ? TRUE : FALSE; }

int MainDlg::RunQuitGuide(const CString& pageId) {
    // Owned by the main window, which it disables, whether or not this program is the
    // active one: no second close can start from the window meanwhile.
    quitGuide_.SetOwner(WindowHandle());
    return quitGuide_.CheckAction(pageId);
}

int MainDlg::PopupMainMenu(POINT screenPoint) {
    if (!mainMenu_) {
        std::unique_ptr<CZyRoundDialogMenu> menu(new CZyRoundDialogMenu());
        if (!menu->CreateMenu(m_hWnd)) {
            LOG_ERROR << L"MainDlg: main menu not made";
            return 0;
        }
        menu->SetMenuCmdListener(this);
        mainMenu_ = menu.release();
    }
    return mainMenu_->Popup(screenPoint) ? 1 : 0;
}

void MainDlg::AttachHeader() {
    CZyWindow* hostElement = FindChildByCmdID(kHeaderHostId);
    if (!hostElement || !hostElement->IsClass("dlg")) {
        LOG_WARNING << L"MainDlg: no header host " << kHeaderHostId;
        return;
    }
    delete commonHeader_;
    commonHeader_ = new zycomponent::CommonHeaderComponent(host_, 1, false);
    commonHeader_->SetMenuButtonOwner(this);
    commonHeader_->Attach(static_cast<CZyDialog*>(hostElement));
}

void MainDlg::DetachHeader() {
    if (!commonHeader_) return;
    commonHeader_->Detach();
    delete commonHeader_;
    commonHeader_ = nullptr;
}

bool MainDlg::GetMenuButtonCorner(POINT* out) {
    RECT button = {};
    if (!commonHeader_ || !out || !commonHeader_->GetMenuButtonPos(&button)) return false;
    *out = {button.left, button.bottom};
    return true;
}

void MainDlg::PaintView() { CZyDialogViewImplEx<MainDlg>::OnPaint(); }
