#include "brennic/MainDlg.h"

#include "HolinCmdMaker.h"
#include "Log.h"
#include "PathHelpers.h"
#include "ProcessHelpers.h"
#include "brennic/PageModuleTelvo.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"
#include "cf/KBundle.h"
#include "cf/taskmgr/Class_ThisCallFunc_0.h"

namespace {

const wchar_t kDefaultPage[] = L"PageModuleId_HealthyCheck";
const DWORD kPreloadAfterMs = 2000;
// In-source of a page selected by its tab.
const int kSourceTabClick = 6;
// Page actions reported for the selected page.
const int kActionPageShown = 1;

struct TabEntry {
    int id;
    const wchar_t* pageId;
};

const TabEntry kTabs[] = {
    {2000, L"PageModuleId_HealthyCheck"}, {2100, L"PageModuleId_SysSlim"},    {2200, L"PageModuleId_TrashClean"},
    {2300, L"PageModuleId_PrivacyClean"}, {2400, L"PageModuleId_SoftUninstall"}, {2500, L"PageModuleId_AdBlock"},
    {2600, L"PageModuleId_Defrag"},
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

MainDlg::MainDlg() : host_(new PageModuleMgr()), displayMode_(1), firstPaint_(1) { InitTabItems(); }

MainDlg::~MainDlg() {
    // Stops the workers and releases the modules on this (the UI) thread.
    host_->Uninit();
    delete host_;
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
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON big = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    HICON small = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    if (big) SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

int MainDlg::OnDialogCreated() {
    HandleCommand(startCommandLine_, true);
    if (!host_->GetActiveRecord()) SelectPageImpl(kDefaultPage);
    PostPreloadAll();
    return 0;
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
        LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        if (!(style & WS_CLIPCHILDREN)) SetWindowLongPtrW(hwnd, GWL_STYLE, style | WS_CLIPCHILDREN);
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
            // While a modal pop-up disables the window, closing waits for it.
            if (IsWindowEnabled(WindowHandle())) host_->RequestClose(L"from sys command close");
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

void MainDlg::OnSize(int cx, int cy) {
    if (cx <= 0 || cy <= 0 || !host_) return;
    PostToWindow([this]() { RelayoutPage(); }, nullptr, 0);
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

void MainDlg::HandleCommand(const wchar_t* text, bool atStartup) {
    ZySharePtr<hollin_cmd::HolinCmdMaker> cmd = hollin_cmd::ParseHolinCmdLine(text);
    if (!cmd) return;
    CString action = cmd->GetValue(L"action");
    int from = cmd->GetFrom();
    if (atStartup) host_->GetTelvo()->SetStartSource(from);
    if (action.CompareNoCase(L"select_page") != 0) return;
    CString pageId = cmd->GetValue(L"page_id");
    host_->GetTelvo()->SetPageSource(pageId, from);
    if (SelectPageImpl(pageId)) SendCommandToPage(pageId, cmd->GetPageCmd());
}

void MainDlg::SendCommandToPage(const CString& pageId, ZySharePtr<hollin_cmd::CmdMaker> command) {
    if (!command) return;
    PageModuleImpl* module = host_->GetModule(pageId);
    if (!module || command->GetValues().empty()) return;
    cf::KBundle in;
    cf::KBundle out;
    for (const auto& item : command->GetValues()) in.SetString(item.first, item.second);
    if (module->IsReady()) module->Module()->Command(&in, &out);
}

void MainDlg::SendCommandStringToPage(const CString& pageId, const CString& text) {
    ZySharePtr<hollin_cmd::CmdMaker> command = hollin_cmd::NewCmdMaker();
    command->Parse(text);
    SendCommandToPage(pageId, command);
}

// ---- Posted work -----------------------------------------------------------------------

void MainDlg::PostCommandLine(const wchar_t* text) {
    if (!text) return;
    CString copy(text);
    PostToWindow([this, copy]() { OnPostedCommandLine(copy); }, nullptr, 0);
}

void MainDlg::OnPostedCommandLine(CString text) {
    HandleCommand(text, false);
    ActivateMainWindow();
}

int MainDlg::PostPreloadPage(const wchar_t* id, int delayMs) {
    if (!id) return 0;
    ZySharePtr<CString> page(new CString(id));
    PostToWindow([this, page]() { PreloadPage(page); }, this, delayMs > 0 ? static_cast<DWORD>(delayMs) : 0);
    return 0;
}

bool MainDlg::PreloadPage(ZySharePtr<CString> id) { return id && host_->GetModule(*id) != nullptr; }

// ---- Window operations -----------------------------------------------------------------

void MainDlg::ActivateMainWindow() {
    HWND hwnd = WindowHandle();
    if (!hwnd) return;
    if (IsIconic(hwnd))
        SetDisplayMode(4);
    else if (IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    DWORD foreground = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    DWORD self = GetCurrentThreadId();
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
    bool attached = foreground && foreground != self && AttachThreadInput(self, foreground, TRUE);
    ShowWindow(hwnd, SW_SHOW);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd);
    SwitchToThisWindow(hwnd, TRUE);
    if (attached) AttachThreadInput(self, foreground, FALSE);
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
            ShowWindow(hwnd, SW_SHOWNORMAL);
            break;
        case 2:
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            break;
        case 3:
            ShowWindow(hwnd, SW_SHOWMINIMIZED);
            break;
        case 4:
            if (!IsIconic(hwnd) && !IsZoomed(hwnd)) return;
            ShowWindow(hwnd, SW_RESTORE);
            result = IsZoomed(hwnd) ? 2 : 1;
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
    if (hwnd && !IsIconic(hwnd)) SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

int MainDlg::Quit(const wchar_t* /*reason*/) {
    PageModuleImpl* active = host_->GetActiveRecord();
    if (host_->GetQuitDialogShown() == 0 && active) {
        int r = RunQuitGuide(active->Id());
        if (r == 1 || r == 3) return r;
    }
    HWND hwnd = WindowHandle();
    if (hwnd) ShowWindow(hwnd, SW_HIDE);
    return EndModal(8);
}

int MainDlg::ShowMainMenu(const POINT* point) {
    POINT at = {0, 0};
    if (point) {
        at = *point;
    } else if (GetMenuButtonCorner(&at)) {
        ClientToScreen(WindowHandle(), &at);
    }
    return PopupMainMenu(at);
}

void MainDlg::OnMenuCmd(const wchar_t* itemName) {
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

// ---- Defaults of the window operations ---------------------------------------------------

bool MainDlg::SetElementAttribute(int, const char*, const char*, bool) { return false; }

bool MainDlg::SetElementVisible(int, bool) { return false; }

bool MainDlg::GetElementRect(int, RECT*) { return false; }

bool MainDlg::PostToWindow(std::function<void()>, const void*, DWORD) { return false; }

int MainDlg::EndModal(int) { return 0; }

int MainDlg::RunQuitGuide(const CString&) { return -1; }

int MainDlg::PopupMainMenu(POINT) { return 0; }

bool MainDlg::GetMenuButtonCorner(POINT*) { return false; }
