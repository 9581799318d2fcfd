// The main window's logic against the page DLL stand-ins and the reporting stand-in, each
// case in a child process running from its own program folder.
#include <gtest/gtest.h>

#include "Log.h"
#include "MainDlgUnderTest.h"
#include "NumberedPageCommands.h"
#include "PageActionRecords.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"
#include "modules/ShellTestFolder.h"

namespace {

const wchar_t kHealthy[] = L"PageModuleId_HealthyCheck";
const wchar_t kTrash[] = L"PageModuleId_TrashClean";
const wchar_t kAdBlock[] = L"PageModuleId_AdBlock";

// A stand-in's records, each joined by blanks.
std::vector<std::wstring> Calls(const wchar_t* who) {
    std::vector<std::wstring> lines;
    for (const auto& entry : ShellTestFolder::ChildLog(who)) {
        std::wstring line;
        for (size_t i = 0; i < entry.size(); ++i) line += (i ? L" " : L"") + entry[i];
        lines.push_back(line);
    }
    return lines;
}

bool HasCall(const wchar_t* who, const std::wstring& call) {
    for (const std::wstring& line : Calls(who))
        if (line == call) return true;
    return false;
}

size_t Count(const wchar_t* who, const wchar_t* op) { return ShellTestFolder::ChildCount(who, op); }

// The highlight changes of one tab, as UpdateTabHighlight makes them.
std::vector<std::wstring> Highlight(int id, bool on) {
    std::wstring i = std::to_wstring(id);
    auto at = [](int v) { return std::to_wstring(v); };
    if (on)
        return {i + L" class=", at(id + 1) + L" sub=1 redraw", at(id + 3) + L" show",
                at(id + 2) + L" class=tabbtntext_hit redraw"};
    return {i + L" class=tabbtn_class_bg", at(id + 1) + L" sub=0 redraw", at(id + 3) + L" hide",
            at(id + 2) + L" class=tabbtntext redraw"};
}

std::vector<std::wstring> Join(std::vector<std::wstring> a, const std::vector<std::wstring>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::wstring> PageFiles() {
    std::vector<std::wstring> files = ShellTestFolder::PageDlls();
    files.push_back(L"nyxstat.dll");
    for (const wchar_t* exe : {L"nyxtray.exe", L"nyxdata.exe", L"nyxsettings.exe", L"nyxupgrade.exe", L"nyxsuggest.exe"})
        files.push_back(exe);
    return files;
}

}  // namespace

// Start without a command: HealthyCheck is selected and placed; tabs switch pages.
QV_CHILD(maindlg_tabs) {
    MainDlgUnderTest dlg;
    dlg.Create();
    CHILD_CHECK(dlg.GetHighlightedPage() == kHealthy);
    CHILD_CHECK(HasCall(L"nyxfopt", L"SetPos 170 0 760 580"));
    CHILD_CHECK(HasCall(L"nyxfopt", L"Show 1"));
    CHILD_CHECK(dlg.elementChanges == Highlight(2000, true));

    dlg.elementChanges.clear();
    dlg.OnTabClick(2200);
    CHILD_CHECK(dlg.GetHighlightedPage() == kTrash);
    CHILD_CHECK(HasCall(L"nyxfopt", L"Show 0"));
    CHILD_CHECK(HasCall(L"nyxrubbish", L"Show 1"));
    CHILD_CHECK(HasCall(L"nyxrubbish", L"SetPos 170 0 760 580"));
    CHILD_CHECK(dlg.elementChanges == Join(Highlight(2000, false), Highlight(2200, true)));

    // The selected tab again: no module call, no highlight change, no report.
    size_t calls = Calls(L"nyxrubbish").size();
    dlg.elementChanges.clear();
    dlg.OnTabClick(2200);
    CHILD_CHECK(Calls(L"nyxrubbish").size() == calls && dlg.elementChanges.empty());
    // An id between tabs, and the tab without page DLL: nothing changes.
    dlg.OnTabClick(2050);
    dlg.OnTabClick(2400);
    CHILD_CHECK(dlg.GetHighlightedPage() == kTrash && dlg.elementChanges.empty());
    CHILD_CHECK(dlg.GetHost()->GetActiveRecord()->Id() == kTrash);

    // Page changes reach the active page after the posted relayout.
    SetWindowPos(dlg.GetHwnd(), nullptr, 0, 0, 1000, 600, SWP_NOMOVE | SWP_NOZORDER);
    dlg.OnSize(1000, 600);
    CHILD_CHECK(dlg.PumpUntil([]() { return HasCall(L"nyxrubbish", L"SetPos 170 0 830 600"); }));
    return 0;
}

TEST(MainDlgTest, TabClickSelectsThePageMovesTheHighlightAndReportsTabSource) {
    ShellTestFolder folder(PageFiles());
    ASSERT_EQ(0, folder.Run("maindlg_tabs"));
    // HealthyCheck at start (in-source 0), TrashClean by its tab (in-source 6); the second
    // click on the selected tab reports nothing.
    EXPECT_EQ((std::vector<std::wstring>{L"0 1 1", L"6 2 1"}), PageActions(folder));
}

// The start command line selects a loaded page and hands it the page's parameters.
// Arguments: the start command line's case, then optionally a page loaded beforehand
// (as pre-loading may have done).
QV_CHILD(maindlg_start_command) {
    const std::wstring which = ChildProcess::Args().at(0);
    const wchar_t* text = which == L"params"
                              ? L" /action:SELECT_PAGE /page_id:PageModuleId_TrashClean /from:4 "
                                L"/invk_page_params:\"/scan:quick /mode:2\""
                              : L" /action:select_page /page_id:pageModuleId_trashclean";
    MainDlgUnderTest dlg;
    dlg.SetStartCommandLine(text);
    if (ChildProcess::Args().size() > 1) dlg.GetHost()->GetModule(ChildProcess::Args().at(1).c_str());
    dlg.Create();
    return 0;
}

TEST(MainDlgTest, StartCommandSelectsPageAndPassesPageParametersAsStrings) {
    ShellTestFolder folder(PageFiles());
    ASSERT_EQ(0, folder.Run("maindlg_start_command", {L"params", kTrash}));
    auto calls = folder.Ops(L"nyxrubbish");
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), L"Command"));
    bool found = false;
    for (const auto& entry : folder.Log(L"nyxrubbish"))
        if (entry.size() > 1 && entry[0] == L"Command") {
            // String items in key order; the page command inherits the outer "from".
            EXPECT_EQ((StandinLog::Entry{L"Command", L"from=4", L"mode=2", L"scan=quick"}), entry);
            found = true;
            break;
        }
    EXPECT_TRUE(found);
    EXPECT_TRUE(folder.Log(L"nyxfopt").empty());
    // Start source and in-source 4; action 1 for the page.
    auto log = folder.Log(L"nyxstat");
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), StandinLog::Entry{L"SetInt", L"source", L"4"}));
    EXPECT_EQ((std::vector<std::wstring>{L"4 2 1"}), PageActions(folder));
}

TEST(MainDlgTest, StartCommandForAPageNotLoadedYetFallsBackToHealthyCheck) {
    // Loaded records are searched without case, the factory table exactly: a differently
    // spelled id selects nothing when nothing is loaded.
    ShellTestFolder folder(PageFiles());
    ASSERT_EQ(0, folder.Run("maindlg_start_command", {L"lowercase"}));
    EXPECT_TRUE(folder.Log(L"nyxrubbish").empty());
    auto ops = folder.Ops(L"nyxfopt");
    EXPECT_NE(ops.end(), std::find(ops.begin(), ops.end(), L"Show"));
    // Loaded already, the same spelling selects TrashClean.
    ShellTestFolder loaded(PageFiles());
    ASSERT_EQ(0, loaded.Run("maindlg_start_command", {L"lowercase", kTrash}));
    EXPECT_TRUE(loaded.Log(L"nyxfopt").empty());
    EXPECT_EQ((std::vector<std::wstring>{L"0 2 1"}), PageActions(loaded));
}

// A command line handed over by a later start, posted from another thread.
static DWORD WINAPI PostFromWorker(void* dlg) {
    static_cast<MainDlg*>(dlg)->PostCommandLine(
        L" /action:select_page /page_id:PageModuleId_TrashClean /invk_page_params:\"/tab:2\"");
    return 0;
}

QV_CHILD(maindlg_forwarded) {
    MainDlgUnderTest dlg;
    dlg.Create();
    dlg.GetHost()->GetModule(kTrash);
    ShowWindow(dlg.GetHwnd(), SW_MINIMIZE);
    HANDLE thread = CreateThread(nullptr, 0, &PostFromWorker, &dlg, 0, nullptr);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    // Nothing happens inside the post.
    CHILD_CHECK(dlg.GetHighlightedPage() == kHealthy && dlg.Pending() == 1);
    CHILD_CHECK(dlg.PumpUntil([&]() { return dlg.GetHighlightedPage() == kTrash; }));
    CHILD_CHECK(HasCall(L"nyxrubbish", L"Command tab=2"));
    // The window came back from minimised and shows.
    CHILD_CHECK(!IsIconic(dlg.GetHwnd()) && IsWindowVisible(dlg.GetHwnd()));
    CHILD_CHECK(dlg.GetDisplayMode() == 1);

    // Without "action" the window still comes to the front.
    ShowWindow(dlg.GetHwnd(), SW_MINIMIZE);
    dlg.PostCommandLine(L"");
    dlg.PostCommandLine(nullptr);
    CHILD_CHECK(dlg.PumpUntil([&]() { return !IsIconic(dlg.GetHwnd()); }));
    CHILD_CHECK(dlg.GetHighlightedPage() == kTrash);
    return 0;
}

TEST(MainDlgTest, ForwardedSelectPageRunsOnTheUiThreadAndBringsTheWindowBack) {
    ShellTestFolder folder(PageFiles());
    EXPECT_EQ(0, folder.Run("maindlg_forwarded"));
}

namespace {

class StopRecorder : public IHandOverSource {
public:
    void StopHandOvers() override { ++stops; }
    int stops = 0;
};

}  // namespace

// Command lines are taken only once the window exists (a later start is told "not yet"
// before) and run in order. Once the window has decided to close, it hides, acts on those
// taken, stops the source and takes nothing more.
QV_CHILD(maindlg_taken_commands) {
    MainDlgUnderTest dlg;
    StopRecorder source;
    dlg.SetHandOverSource(&source);
    CHILD_CHECK(!dlg.TakeCommandLine(NumberedPageCommand(kTrash, 0).c_str()));
    dlg.Create();
    CHILD_CHECK(dlg.TakeCommandLine(NumberedPageCommand(kTrash, 1).c_str()));
    CHILD_CHECK(dlg.TakeCommandLine(NumberedPageCommand(kAdBlock, 2).c_str()));
    CHILD_CHECK(dlg.PumpUntil([]() { return NumberedPageCommandsSeen().size() >= 2; }));
    CHILD_CHECK(dlg.TakeCommandLine(NumberedPageCommand(kTrash, 3).c_str()));
    const std::vector<std::wstring> inOrder = {L"nyxrubbish 1", L"nyxadgui 2", L"nyxrubbish 3"};
    CHILD_CHECK(dlg.PumpUntil([]() { return NumberedPageCommandsSeen().size() >= 3; }));
    CHILD_CHECK(NumberedPageCommandsSeen() == inOrder);

    CHILD_CHECK(dlg.TakeCommandLine(NumberedPageCommand(kAdBlock, 4).c_str()));
    CHILD_CHECK(dlg.TakeCommandLine(NumberedPageCommand(kTrash, 5).c_str()));
    CHILD_CHECK(NumberedPageCommandsSeen().size() == 3 && source.stops == 0);
    dlg.quitGuideAnswer = 2;
    dlg.elementChanges.clear();
    dlg.changesWhileShown = 0;
    dlg.GetHost()->RequestClose(L"test");
    CHILD_CHECK(dlg.endCalls == 1 && source.stops == 1);
    CHILD_CHECK(NumberedPageCommandsSeen() == Join(inOrder, {L"nyxadgui 4", L"nyxrubbish 5"}));
    // Out of sight: the window was hidden before the pages changed.
    CHILD_CHECK(!dlg.elementChanges.empty() && dlg.changesWhileShown == 0);
    CHILD_CHECK(!dlg.TakeCommandLine(NumberedPageCommand(kAdBlock, 6).c_str()));
    dlg.Pump(200);
    CHILD_CHECK(NumberedPageCommandsSeen().size() == 5);
    return 0;
}

TEST(MainDlgTest, CommandLinesAreTakenOnlyWhileTheWindowExistsAndThoseLeftAtCloseRunHidden) {
    ShellTestFolder folder(PageFiles());
    EXPECT_EQ(0, folder.Run("maindlg_taken_commands"));
}

// A refused hand-over is logged once however often its sender tries it again: with the
// queue full, and once the window closes. "Not yet", before the window exists, is no
// refusal to log: the sender waits and tries again.
QV_CHILD(maindlg_refusals_logged_once) {
    LogInitOnce();
    MainDlgUnderTest dlg;
    for (int i = 0; i < 20; ++i) CHILD_CHECK(!dlg.TakeCommandLine(L" /early"));
    dlg.Create();
    // Nothing runs what was taken until the close: the queue fills.
    for (size_t i = 0; i < HandOverQueue::kMaxCount; ++i)
        CHILD_CHECK(dlg.TakeCommandLine((L" /fill:" + std::to_wstring(i)).c_str()));
    for (int i = 0; i < 100; ++i) {
        CHILD_CHECK(!dlg.TakeCommandLine(L" /full_a"));
        CHILD_CHECK(!dlg.TakeCommandLine(L" /full_b"));
    }
    dlg.quitGuideAnswer = 2;
    dlg.GetHost()->RequestClose(L"test");
    CHILD_CHECK(dlg.endCalls == 1);
    for (int i = 0; i < 100; ++i) CHILD_CHECK(!dlg.TakeCommandLine(L" /closing"));
    return 0;
}

TEST(MainDlgTest, ARefusedHandOverIsLoggedOnceHoweverOftenItIsTried) {
    ShellTestFolder folder(PageFiles());
    ASSERT_EQ(0, folder.Run("maindlg_refusals_logged_once"));
    const std::string log = folder.Folder().Read(L"log\\brennic_tests.brennic_tests.exe.log");
    auto count = [&log](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(3u, count("hand-over not taken")) << log;
    const std::string full = "hand-over not taken, " + std::to_string(HandOverQueue::kMaxCount) + " are already waiting: ";
    EXPECT_EQ(1u, count(full + " /full_a")) << log;
    EXPECT_EQ(1u, count(full + " /full_b")) << log;
    EXPECT_EQ(1u, count("hand-over not taken, the window is closing:  /closing")) << log;
    EXPECT_EQ(0u, count("/early")) << log;
}

// Closing: modules may refuse; the quit guide may keep the window.
QV_CHILD(maindlg_close) {
    MainDlgUnderTest dlg;
    dlg.Create();
    PageModuleMgr* host = dlg.GetHost();
    host->GetModule(kTrash);  // loaded, not active

    // The system close command while a modal pop-up disables the window: nothing.
    EnableWindow(dlg.GetHwnd(), FALSE);
    SendMessageW(dlg.GetHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    CHILD_CHECK(Count(L"nyxfopt", L"CanQuit") == 0);
    EnableWindow(dlg.GetHwnd(), TRUE);

    const std::string mode = std::string(ChildProcess::Args().at(0).begin(), ChildProcess::Args().at(0).end());
    if (mode == "refuse") {
        SendMessageW(dlg.GetHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        CHILD_CHECK(Count(L"nyxrubbish", L"CanQuit") == 1);
        CHILD_CHECK(dlg.quitGuidePages.empty() && dlg.endCalls == 0 && IsWindowVisible(dlg.GetHwnd()));
    } else if (mode == "guide_keeps") {
        for (int answer : {1, 3}) {
            dlg.quitGuideAnswer = answer;
            host->RequestClose(L"test");
        }
        CHILD_CHECK(dlg.quitGuidePages == (std::vector<std::wstring>{kHealthy, kHealthy}));
        CHILD_CHECK(dlg.endCalls == 0 && IsWindowVisible(dlg.GetHwnd()));
    } else if (mode == "guide_closes") {
        dlg.quitGuideAnswer = 2;
        SendMessageW(dlg.GetHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        CHILD_CHECK(dlg.quitGuidePages.size() == 1 && dlg.endCalls == 1 && dlg.endCode == 8);
        CHILD_CHECK(!IsWindowVisible(dlg.GetHwnd()));
    } else if (mode == "close_during_guide") {
        // Close messages posted while the quit guide is up (it left the window enabled),
        // dispatched by the guide's loop: they wait for its answer, which keeps the window.
        HWND hwnd = dlg.GetHwnd();
        dlg.quitGuideAnswer = 3;
        dlg.duringQuitGuide = [&]() {
            dlg.duringQuitGuide = nullptr;
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
            PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            dlg.PumpUntil([]() { return HIWORD(GetQueueStatus(QS_POSTMESSAGE)) == 0; });
        };
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        CHILD_CHECK(dlg.PumpUntil([&]() { return !dlg.quitGuidePages.empty() && !dlg.duringQuitGuide; }));
        CHILD_CHECK(dlg.quitGuidePages.size() == 1 && Count(L"nyxfopt", L"CanQuit") == 1);
        // Once the guide answered, the next close is asked for again.
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        CHILD_CHECK(dlg.PumpUntil([&]() { return dlg.quitGuidePages.size() == 2; }));
        CHILD_CHECK(dlg.endCalls == 0 && IsWindowVisible(hwnd));
    } else if (mode == "one_at_a_time") {
        // The close command to the minimised window: the window is back when the guide is
        // asked; the header's close button (which asks the host) starts no second close.
        HWND hwnd = dlg.GetHwnd();
        dlg.SetDisplayMode(3);
        bool iconicAtGuide = true;
        dlg.quitGuideAnswer = 3;
        bool asked = false;
        dlg.duringQuitGuide = [&iconicAtGuide, &asked, hwnd, host]() {
            if (asked) return;
            asked = true;
            iconicAtGuide = IsIconic(hwnd) != FALSE;
            host->RequestClose(L"cmn close btn");
        };
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        CHILD_CHECK(!iconicAtGuide);
        CHILD_CHECK(dlg.quitGuidePages.size() == 1 && Count(L"nyxfopt", L"CanQuit") == 1);
        CHILD_CHECK(dlg.endCalls == 0 && IsWindowVisible(hwnd));
    } else if (mode == "module_confirmed") {
        dlg.quitGuideAnswer = 1;
        host->RequestClose(L"test");
        CHILD_CHECK(dlg.quitGuidePages.empty() && dlg.endCalls == 1 && dlg.endCode == 8);
    }
    return 0;
}

TEST(MainDlgTest, CloseAsksModulesAndTheQuitGuide) {
    ShellTestFolder refuse(PageFiles());
    refuse.Side(L"nyxrubbish.refusequit");
    EXPECT_EQ(0, refuse.Run("maindlg_close", {L"refuse"}));
    for (const wchar_t* mode : {L"guide_keeps", L"guide_closes", L"close_during_guide", L"one_at_a_time"}) {
        ShellTestFolder folder(PageFiles());
        EXPECT_EQ(0, folder.Run("maindlg_close", {mode})) << std::string(mode, mode + wcslen(mode));
    }
    // A module that showed its own quit confirmation: no quit guide.
    ShellTestFolder confirmed(PageFiles());
    confirmed.Side(L"nyxfopt.confirmquit");
    EXPECT_EQ(0, confirmed.Run("maindlg_close", {L"module_confirmed"}));
}

namespace {
class ModeListener : public lumora::IPageModuleHost::IWndDisplayModeListener {
public:
    explicit ModeListener(PageModuleMgr* host) : host_(host) {}
    void OnWndDisplayModeChanged() override { modes.push_back(host_->GetDisplayMode()); }
    std::vector<int> modes;

private:
    PageModuleMgr* host_;
};
}  // namespace

QV_CHILD(maindlg_display_modes) {
    MainDlgUnderTest dlg;
    dlg.Create();
    HWND hwnd = dlg.GetHwnd();
    ModeListener listener(dlg.GetHost());
    dlg.GetHost()->AddDisplayModeListener(&listener);

    // Restore on a normal window, and the stored mode again: nothing.
    dlg.SetDisplayMode(4);
    dlg.SetDisplayMode(1);
    CHILD_CHECK(listener.modes.empty() && Count(L"nyxfopt", L"OnDisplayModeChanged") == 0);
    // A maximise command with low bits set is not taken as a request.
    CHILD_CHECK(!dlg.OnSysCommand(SC_MAXIMIZE | 2));
    CHILD_CHECK(dlg.GetDisplayMode() == 1);

    SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    CHILD_CHECK(IsIconic(hwnd) && dlg.GetDisplayMode() == 3);
    CHILD_CHECK(HasCall(L"nyxfopt", L"OnDisplayModeChanged 3"));
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    CHILD_CHECK(!IsIconic(hwnd) && dlg.GetDisplayMode() == 1);
    dlg.SetDisplayMode(2);
    CHILD_CHECK(IsZoomed(hwnd) && dlg.GetDisplayMode() == 2);
    dlg.SetDisplayMode(4);
    CHILD_CHECK(!IsZoomed(hwnd) && dlg.GetDisplayMode() == 1);
    // Modules are told before the listeners, each change once.
    CHILD_CHECK(listener.modes == (std::vector<int>{3, 1, 2, 1}));
    CHILD_CHECK(Count(L"nyxfopt", L"OnDisplayModeChanged") == 4);
    dlg.SetDisplayMode(7);
    CHILD_CHECK(dlg.GetDisplayMode() == 1 && listener.modes.size() == 4);

    // Dragging: the system move command, not while minimised.
    dlg.BeginDragMove();
    CHILD_CHECK(dlg.dragMoves == 1);
    dlg.SetDisplayMode(3);
    dlg.BeginDragMove();
    CHILD_CHECK(dlg.dragMoves == 1);
    dlg.GetHost()->RemoveDisplayModeListener(&listener);
    return 0;
}

TEST(MainDlgTest, DisplayModesMoveTheWindowAndTellModulesThenListeners) {
    ShellTestFolder folder(PageFiles());
    EXPECT_EQ(0, folder.Run("maindlg_display_modes"));
}

// Menu commands, the menu point, the first paint and the pre-load request.
QV_CHILD(maindlg_menu_paint_preload) {
    MainDlgUnderTest dlg;
    dlg.Create(true);
    // The background pre-loading waits on the host's worker, keyed by the host.
    cf::taskmgr::TaskManager* worker = dlg.GetHost()->GetDelayTaskMgr()->GetTaskManager();
    CHILD_CHECK(worker->HasTaskByKey(cf::taskmgr::KeyOf(dlg.GetHost())));
    worker->CancelTaskByKey(cf::taskmgr::KeyOf(dlg.GetHost()), false);
    dlg.OnMenuCmd(nullptr, L"menu_cmd_setting");
    dlg.OnMenuCmd(nullptr, L"menu_cmd_about");
    dlg.OnMenuCmd(nullptr, L"MENU_CMD_ABOUT");
    dlg.OnMenuCmd(nullptr, nullptr);

    POINT given = {5, 6};
    dlg.ShowMainMenu(&given);
    dlg.ShowMainMenu(nullptr);
    POINT corner = {800, 30};
    ClientToScreen(dlg.GetHwnd(), &corner);
    CHILD_CHECK(dlg.menuPoints.size() == 2 && dlg.menuPoints[0].x == 5 && dlg.menuPoints[0].y == 6);
    CHILD_CHECK(dlg.menuPoints[1].x == corner.x && dlg.menuPoints[1].y == corner.y);

    // The first paint only: the selected page is told to render to the screen.
    CHILD_CHECK(dlg.OnPaint());
    CHILD_CHECK(!dlg.OnPaint());
    CHILD_CHECK(Count(L"nyxfopt", L"Command") == 1 && HasCall(L"nyxfopt", L"Command action=force_render_to_screen"));
    CHILD_CHECK(GetWindowLongPtrW(dlg.GetHwnd(), GWL_STYLE) & WS_CLIPCHILDREN);

    // A pre-load request from the host's worker runs on this thread after its delay.
    dlg.PostPreloadPage(L"PageModuleId_Defrag", 50);
    CHILD_CHECK(dlg.PumpUntil([]() { return Count(L"nyxdefrag", L"Initialize") == 1; }));
    CHILD_CHECK(dlg.GetHighlightedPage() == kHealthy);
    return 0;
}

TEST(MainDlgTest, MenuCommandsStartProgramsAndReportFirstPaintAndPreload) {
    ShellTestFolder folder(PageFiles());
    ASSERT_EQ(0, folder.Run("maindlg_menu_paint_preload"));
    auto settings = folder.Log(L"nyxsettings");
    ASSERT_EQ(1u, settings.size());
    EXPECT_NE(std::wstring::npos, settings[0].at(1).find(L"\" /from:main"));
    auto tray = folder.Log(L"nyxtray");
    size_t about = 0;
    for (const auto& entry : tray)
        if (entry.size() > 1 && entry[1].find(L"\" /about") != std::wstring::npos) ++about;
    EXPECT_EQ(1u, about);
    // Page shown (1), then the two menu reports (8, 11) for the active page.
    EXPECT_EQ((std::vector<std::wstring>{L"0 1 1", L"0 1 8", L"0 1 11"}), PageActions(folder));
}
