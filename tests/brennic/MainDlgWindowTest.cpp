// The main window as the program runs it: its own layout, skins and header from the
// built program's resources, the page DLL stand-ins, element notices and header clicks
// through the window's message map.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "NumberedPageCommands.h"
#include "PageActionRecords.h"
#include "brennic/MainDlg.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"
#include "modules/ShellTestFolder.h"
#include "support/MessagePump.h"
#include "zywin/controls/CZyRoundDialogMenu.h"
#include "zywin/core/ClassFunc_1.h"
#include "zywin/core/ZyDialogNotify.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinResources.h"
#include "zywin/core/ZyString.h"

namespace {

// Presses and releases the left button in the middle of an element, as the mouse would.
void Click(HWND hwnd, const RECT& rect) {
    LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, point);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, point);
}

size_t Count(const wchar_t* who, const wchar_t* op) { return ShellTestFolder::ChildCount(who, op); }


std::vector<std::wstring> ProgramFiles() {
    std::vector<std::wstring> files = ShellTestFolder::PageDlls();
    for (const wchar_t* file : {L"nyxstat.dll", L"nyxdata.exe", L"nyxtray.exe", L"quorvex.exe"}) files.push_back(file);
    return files;
}

// Work handed to the window's thread through its closure queue.
class CallOnUiThread : public ZyWin::IRunnable {
public:
    explicit CallOnUiThread(std::function<void()> call) : call_(std::move(call)) {}
    void Run() override { call_(); }

private:
    std::function<void()> call_;
};

// Polls until the stand-in has recorded the operation, up to the deadline.
bool WaitForOp(const wchar_t* who, const wchar_t* op, DWORD timeoutMs = 30000) {
    const DWORD start = GetTickCount();
    while (Count(who, op) == 0)
        if (GetTickCount() - start >= timeoutMs) return false;
        else Sleep(20);
    return true;
}

// Where an operation first stands in a stand-in's records (the size when absent).
size_t IndexOf(const std::vector<std::wstring>& ops, const wchar_t* op) {
    return static_cast<size_t>(std::find(ops.begin(), ops.end(), op) - ops.begin());
}

// The window made, the background pre-loading its creation posted cancelled, so the
// module records stay exact.
HWND CreateWithoutPreloading(MainDlg& dlg) {
    HWND hwnd = dlg.Create(nullptr);
    PageModuleMgr* host = dlg.GetHost();
    host->GetDelayTaskMgr()->GetTaskManager()->CancelTaskByKey(cf::taskmgr::KeyOf(host), false);
    return hwnd;
}

}  // namespace

QV_CHILD(maindlg_window) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());

    MainDlg dlg;
    HWND hwnd = CreateWithoutPreloading(dlg);
    CHILD_CHECK(hwnd);
    wchar_t className[128] = {};
    GetClassNameW(hwnd, className, 128);
    CHILD_CHECK(wcscmp(className, L"corvaneui_ravelin_{F308B572-B6B5-4EF5-8BD8-D9279CB4E40B}") == 0);
    RECT client = {};
    GetClientRect(hwnd, &client);
    CHILD_CHECK(client.right == 930 && client.bottom == 580);
    RECT page = dlg.GetPageRect();
    CHILD_CHECK(page.left == 170 && page.top == 0 && page.right == 930 && page.bottom == 580);
    CHILD_CHECK(dlg.GetHighlightedPage() == L"PageModuleId_HealthyCheck");
    CHILD_CHECK(dlg.FindChildByCmdID(2003)->IsVisible(false));

    // The first paint renders the selected page once.
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    CHILD_CHECK(Count(L"nyxfopt", L"Command") == 1);
    CHILD_CHECK(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CLIPCHILDREN);

    // A tab's click notice selects its page and moves the highlight.
    ZyDialogNotify notify = {};
    notify.hdr.hwndFrom = hwnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(-1);
    notify.hdr.code = ZyDialogNotify::kClick;
    notify.id = 2200;
    notify.tag = "dlgbtn";
    CHILD_CHECK(SendMessageW(hwnd, WM_NOTIFY, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&notify)) == 1);
    CHILD_CHECK(dlg.GetHighlightedPage() == L"PageModuleId_TrashClean");
    CHILD_CHECK(dlg.FindChildByCmdID(2203)->IsVisible(false) && !dlg.FindChildByCmdID(2003)->IsVisible(false));
    // A click notice of another element is not a tab's.
    notify.id = 3000;
    CHILD_CHECK(SendMessageW(hwnd, WM_NOTIFY, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&notify)) == 0);

    // The header from resource 62000: the main window cannot be maximised.
    CHILD_CHECK(dlg.FindChildByCmdID(20000000) && dlg.FindChildByCmdID(20000003));
    CHILD_CHECK(!dlg.FindChildByCmdID(20000001)->IsVisible(false));
    CHILD_CHECK(!dlg.FindChildByCmdID(20000005)->IsVisible(false));

    Click(hwnd, dlg.FindChildByCmdID(20000002)->Rect());
    CHILD_CHECK(IsIconic(hwnd) && dlg.GetDisplayMode() == 3);
    CHILD_CHECK(Count(L"nyxrubbish", L"OnDisplayModeChanged") == 1);
    // Back from minimised, the buttons are as before.
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    CHILD_CHECK(!IsIconic(hwnd) && dlg.GetDisplayMode() == 1);
    CHILD_CHECK(!dlg.FindChildByCmdID(20000001)->IsVisible(false));

    Click(hwnd, dlg.FindChildByCmdID(20000003)->Rect());  // main menu: reported (7)
    // Close: the modules agree, the quit guide has nothing to offer; the loop would end.
    Click(hwnd, dlg.FindChildByCmdID(20000000)->Rect());
    CHILD_CHECK(Count(L"nyxrubbish", L"CanQuit") == 1 && Count(L"nyxfopt", L"CanQuit") == 1);
    CHILD_CHECK(!IsWindowVisible(hwnd) && dlg.GetResult() == 8);
    dlg.DestroyWindow();
    return 0;
}

TEST(MainDlgWindowTest, LayoutTabsHeaderAndCloseThroughTheWindow) {
    ShellTestFolder folder(ProgramFiles());
    ASSERT_EQ(0, folder.Run("maindlg_window"));
    // Page shown at start and by its tab (in-source 6), then the menu (7) and close (2)
    // buttons of the header for the active page.
    EXPECT_EQ((std::vector<std::wstring>{L"0 1 1", L"6 2 1", L"6 2 7", L"6 2 2"}), PageActions(folder));
}

// A click on the menu button while its menu shows closes the menu, each time: the click's
// press takes the activation from the menu (as the window manager gives it to the main
// window first), and its release must not open the menu again.
QV_CHILD(maindlg_menu_button) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    MainDlg dlg;
    HWND hwnd = CreateWithoutPreloading(dlg);
    CHILD_CHECK(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    CHILD_CHECK(PumpMessagesUntil([&] { return GetForegroundWindow() == hwnd; }, 10000));
    const RECT button = dlg.FindChildByCmdID(20000003)->Rect();
    for (int i = 0; i < 3; ++i) {
        Click(hwnd, button);
        CZyRoundDialogMenu* menu = dlg.GetMainMenu();
        CHILD_CHECK(menu && PumpMessagesUntil([&] { return GetForegroundWindow() == menu->m_hWnd; }, 10000));
        SetForegroundWindow(hwnd);
        Click(hwnd, button);
        PumpMessagesFor(400);
        CHILD_CHECK(!IsWindowVisible(menu->m_hWnd));
    }
    dlg.DestroyWindow();
    return 0;
}

TEST(MainDlgWindowTest, AClickOnTheMenuButtonWhileItsMenuShowsClosesIt) {
    ShellTestFolder folder(ProgramFiles());
    ASSERT_EQ(0, folder.Run("maindlg_menu_button"));
}

// The window run modally as the program runs it, with a first page that makes its window
// from work it posts while it initialises. Once the page was told to render, the loop is
// ended from another thread through the window's closure queue.
QV_CHILD(maindlg_first_paint_order) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    MainDlg dlg;
    std::thread ender([&dlg]() {
        const DWORD start = GetTickCount();
        while (Count(L"nyxfopt", L"Render") == 0 && GetTickCount() - start < 30000) Sleep(20);
        using View = CZyDialogViewImplEx<MainDlg, CZyDialog>;
        while (!dlg.Post(ZyWin::MakeClassFunc_1(static_cast<View*>(&dlg), &View::EndDialog, 0), 0, 0) &&
               GetTickCount() - start < 60000)
            Sleep(20);
    });
    dlg.DoModal();
    ender.join();
    const std::vector<std::wstring> ops = ShellTestFolder::ChildOps(L"nyxfopt");
    const size_t render = IndexOf(ops, L"Render");
    CHILD_CHECK(render < ops.size());
    // Laid out, and its posted work done, before the page is told to render.
    CHILD_CHECK(IndexOf(ops, L"SetPos") < render);
    CHILD_CHECK(IndexOf(ops, L"PostedWindow") < render);
    for (const StandinLog::Entry& e : ShellTestFolder::ChildLog(L"nyxfopt"))
        if (e.at(0) == L"Render") CHILD_CHECK(e.size() == 2 && e[1] == L"window");
    CHILD_CHECK(Count(L"nyxfopt", L"Render") == 1);
    return 0;
}

TEST(MainDlgWindowTest, FirstPaintComesAfterTheWorkPostedAtCreation) {
    ShellTestFolder folder(ProgramFiles());
    ASSERT_TRUE(folder.Side(L"nyxfopt.postwindow"));
    EXPECT_EQ(0, folder.Run("maindlg_first_paint_order"));
}

// The modal loop ended without Quit, right after two command lines were taken and before
// the work they posted ran: by a WM_QUIT ahead of that work in the queue, or by the
// window's destruction. Both are acted on all the same, and nothing is taken afterwards.
QV_CHILD(maindlg_loop_end) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    const bool destroy = ChildProcess::Args().at(0) == L"destroyed";
    const std::wstring trash = NumberedPageCommand(L"PageModuleId_TrashClean", 1);
    const std::wstring adBlock = NumberedPageCommand(L"PageModuleId_AdBlock", 2);
    MainDlg dlg;
    bool painted = false;
    bool taken = false;
    std::thread ender([&]() {
        // Painted (the first paint sends the page its render command): the loop runs.
        // Ended in any case, so that the checks below tell what went wrong.
        painted = WaitForOp(L"nyxfopt", L"Command");
        ZyRefPtr<ZyWin::IRunnable> end = ZyRefPtr<ZyWin::IRunnable>::Attach(new CallOnUiThread([&]() {
            if (!destroy) PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
            taken = dlg.TakeCommandLine(trash.c_str()) && dlg.TakeCommandLine(adBlock.c_str());
            if (destroy) dlg.DestroyWindow();
        }));
        dlg.Send(end);
    });
    dlg.DoModal();
    ender.join();
    CHILD_CHECK(painted && taken);
    CHILD_CHECK(NumberedPageCommandsSeen() == (std::vector<std::wstring>{L"nyxrubbish 1", L"nyxadgui 2"}));
    CHILD_CHECK(!dlg.TakeCommandLine(NumberedPageCommand(L"PageModuleId_TrashClean", 3).c_str()));
    return 0;
}

TEST(MainDlgWindowTest, CommandLinesTakenRightBeforeTheLoopEndsWithoutQuitAreActedOn) {
    for (const wchar_t* ending : {L"quit_message", L"destroyed"}) {
        SCOPED_TRACE(std::string(ending, ending + wcslen(ending)));
        ShellTestFolder folder(ProgramFiles());
        EXPECT_EQ(0, folder.Run("maindlg_loop_end", {ending}));
    }
}

// ---- Closing the window by a close message, and the session's end ------------------

namespace {

// Runs the window modally while `drive` runs on a thread of its own once the window has
// painted; the window's loop is then ended through its closure queue, should it still run.
void RunModallyWhile(MainDlg& dlg, const std::function<void(HWND)>& drive) {
    std::thread driver([&dlg, &drive]() {
        const bool painted = WaitForOp(L"nyxfopt", L"Command");
        HWND hwnd = dlg.m_hWnd;
        if (painted && hwnd) drive(hwnd);
        using View = CZyDialogViewImplEx<MainDlg, CZyDialog>;
        const DWORD start = GetTickCount();
        while (dlg.WasCreated() && IsWindow(dlg.m_hWnd) && IsWindowVisible(dlg.m_hWnd) &&
               !dlg.Post(ZyWin::MakeClassFunc_1(static_cast<View*>(&dlg), &View::EndDialog, 1), 0, 0) &&
               GetTickCount() - start < 60000)
            Sleep(20);
    });
    dlg.DoModal();
    driver.join();
}

// Waits, up to the deadline, until the stand-in has recorded the operation or the
// window is gone.
bool WaitForOpWhileWindowLives(HWND hwnd, const wchar_t* who, const wchar_t* op) {
    const DWORD start = GetTickCount();
    while (Count(who, op) == 0) {
        if (!IsWindow(hwnd) || GetTickCount() - start >= 30000) return false;
        Sleep(20);
    }
    return true;
}

// Runs `call` on the window's thread after the messages posted to the window before it,
// and waits for it; false when it did not run before the deadline (the window went).
bool AfterPostedMessages(MainDlg& dlg, std::function<void()> call) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto run = [call, done]() {
        call();
        *done = true;
    };
    if (!dlg.Post(ZyRefPtr<ZyWin::IRunnable>::Attach(new CallOnUiThread(run)), 0, 0)) return false;
    const DWORD start = GetTickCount();
    while (!*done)
        if (!IsWindow(dlg.m_hWnd) || GetTickCount() - start >= 30000) return false;
        else Sleep(20);
    return true;
}

}  // namespace

// A close message posted to the window, as another program posts it (a task manager's
// polite close, an installer closing running programs), takes the way of the close
// button: the page modules may refuse it, and only Quit ends the loop. While a modal
// pop-up disables the window, the message is dropped.
QV_CHILD(maindlg_close_message) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    const bool refused = ChildProcess::Args().at(0) == L"refused";
    MainDlg dlg;
    bool asked = false, stayed = false, droppedWhileDisabled = false;
    RunModallyWhile(dlg, [&](HWND hwnd) {
        if (refused) {
            // As a modal pop-up disables it.
            AfterPostedMessages(dlg, [&]() { EnableWindow(hwnd, FALSE); });
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
            AfterPostedMessages(dlg, [&]() {
                droppedWhileDisabled = IsWindowVisible(hwnd) && Count(L"nyxfopt", L"CanQuit") == 0;
                EnableWindow(hwnd, TRUE);
            });
        }
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        asked = WaitForOpWhileWindowLives(hwnd, L"nyxfopt", L"CanQuit");
        if (refused) AfterPostedMessages(dlg, [&]() { stayed = IsWindowVisible(hwnd) != FALSE; });
    });
    CHILD_CHECK(asked);
    if (refused) {
        CHILD_CHECK(droppedWhileDisabled);
        CHILD_CHECK(stayed);
        // Ended by the test, not by the close message.
        CHILD_CHECK(dlg.GetResult() == 1);
    } else {
        // The modules agreed and the quit guide had nothing to offer: Quit ended the loop.
        CHILD_CHECK(dlg.GetResult() == 8);
        CHILD_CHECK(Count(L"nyxfopt", L"CanQuit") == 1);
    }
    return 0;
}

TEST(MainDlgWindowTest, APostedCloseMessageTakesTheWayOfTheCloseButton) {
    ShellTestFolder refusing(ProgramFiles());
    ASSERT_TRUE(refusing.Side(L"nyxfopt.refusequit"));
    EXPECT_EQ(0, refusing.Run("maindlg_close_message", {L"refused"}));
    ShellTestFolder agreeing(ProgramFiles());
    EXPECT_EQ(0, agreeing.Run("maindlg_close_message", {L"agreed"}));
}

// The session ends: neither a refusing page nor the quit guide holds it up, and the page
// modules are told to wind down (once, in order) before the end of the session message
// is answered, after which the process may be ended at any moment.
QV_CHILD(maindlg_end_session) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    MainDlg dlg;
    LRESULT mayEnd = FALSE;
    std::vector<std::wstring> callsAtEnd;
    RunModallyWhile(dlg, [&](HWND hwnd) {
        mayEnd = SendMessageW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP);
        SendMessageW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
        callsAtEnd = ShellTestFolder::ChildOps(L"nyxfopt");
    });
    CHILD_CHECK(mayEnd == TRUE);
    CHILD_CHECK(dlg.GetResult() == 8);
    CHILD_CHECK(IndexOf(callsAtEnd, L"CanQuit") == callsAtEnd.size());
    CHILD_CHECK(IndexOf(callsAtEnd, L"Uninit") < callsAtEnd.size());
    return 0;
}

TEST(MainDlgWindowTest, TheSessionsEndIsNotHeldUpAndWindsThePagesDown) {
    ShellTestFolder folder(ProgramFiles());
    ASSERT_TRUE(folder.Side(L"nyxfopt.refusequit"));
    ASSERT_EQ(0, folder.Run("maindlg_end_session"));
    // Told once: the exit that followed did not tell it again.
    const std::vector<std::wstring> ops = folder.Ops(L"nyxfopt");
    EXPECT_EQ(1, std::count(ops.begin(), ops.end(), L"Uninit"));
}

// The session ends while a page's own dialog asks, inside its CanQuit, whether to quit: the
// session's end is answered within its bound, the other pages are wound down before the
// answer, the dialog's loop is ended by the session's end without an answer, and the page
// is wound down once, after its CanQuit has returned. While the page asks, the header's
// close button starts no second close.
namespace {

// The shell's bound for the answer is 2 s; the margin is for a loaded machine.
const DWORD kEndSessionBoundMs = 3000;

// Sent as another thread's mouse would reach the header: it answers within the timeout
// unless a nested loop holds the handler.
bool ClickWithin(HWND hwnd, const RECT& rect, UINT timeoutMs) {
    LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    DWORD_PTR result = 0;
    for (UINT msg : {static_cast<UINT>(WM_MOUSEMOVE), static_cast<UINT>(WM_LBUTTONDOWN), static_cast<UINT>(WM_LBUTTONUP)})
        if (!SendMessageTimeoutW(hwnd, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, point, SMTO_NORMAL, timeoutMs, &result))
            return false;
    return true;
}

// The second page (nyxrubbish) loaded and pre-initialised: a page whose PreInit still runs
// on the worker when the session ends is left to it, not wound down before the answer.
bool OtherPageReady(MainDlg& dlg, HWND hwnd) {
    bool loaded = false;
    AfterPostedMessages(dlg, [&]() { loaded = dlg.GetHost()->GetModule(L"PageModuleId_TrashClean") != nullptr; });
    return loaded && WaitForOpWhileWindowLives(hwnd, L"nyxrubbish", L"PreInitDone");
}

// The shown page's own window, once the other page is ready (null when either fails).
HWND ShownPageWithTheOtherReady(MainDlg& dlg, HWND hwnd, bool& otherReady) {
    otherReady = OtherPageReady(dlg, hwnd);
    return otherReady ? FindWindowExW(hwnd, nullptr, L"qv_standin_page", nullptr) : nullptr;
}

// The first record of the operation with these arguments, or the log's size.
size_t FirstOf(const std::vector<StandinLog::Entry>& log, const StandinLog::Entry& entry) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

// In the pages' shared log, the first record of one page's operation, whatever its
// arguments; the log's size when there is none.
size_t FirstBy(const std::vector<StandinLog::Entry>& pages, const wchar_t* op, const wchar_t* who) {
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].size() >= 2 && pages[i][0] == op && pages[i][1] == who) return i;
    return pages.size();
}

// The page's own dialog or menu ends only once the session's end is answered (its loop
// lies beneath the answer): in the pages' shared log, what came before that end came
// before the answer. The other page is wound down before it, the page after it.
bool WoundDownAroundTheAnswer(const wchar_t* pageCodeEnded) {
    const std::vector<StandinLog::Entry> pages = ShellTestFolder::ChildLog(L"pages");
    const size_t other = FirstBy(pages, L"Uninit", L"nyxrubbish"), ended = FirstBy(pages, pageCodeEnded, L"nyxfopt"),
                 page = FirstBy(pages, L"Uninit", L"nyxfopt");
    if (other < ended && ended < page && page < pages.size()) return true;
    fprintf(stderr, "in the pages' log: the other page wound down at %u, %ls at %u, the page wound down at %u, of %u\n",
            static_cast<unsigned>(other), pageCodeEnded, static_cast<unsigned>(ended), static_cast<unsigned>(page),
            static_cast<unsigned>(pages.size()));
    return false;
}

// WM_ENDSESSION sent as the system sends it: whether and how soon it was answered.
struct EndSessionAnswer {
    bool answered = false;
    DWORD ms = 0;
};

EndSessionAnswer SendEndSession(HWND hwnd) {
    EndSessionAnswer answer;
    DWORD_PTR result = 0;
    const DWORD start = GetTickCount();
    answer.answered = SendMessageTimeoutW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &result) != 0;
    answer.ms = GetTickCount() - start;
    return answer;
}

}  // namespace

QV_CHILD(maindlg_end_session_in_page_dialog) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    MainDlg dlg;
    bool loaded = false, asked = false, headerAnswered = false, queryAnswered = false;
    EndSessionAnswer end;
    RunModallyWhile(dlg, [&](HWND hwnd) {
        // A second page, not the active one: asked only after the active page's CanQuit.
        loaded = OtherPageReady(dlg, hwnd);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        asked = WaitForOpWhileWindowLives(hwnd, L"nyxfopt", L"QuitDialog");
        if (!asked) return;
        headerAnswered = ClickWithin(hwnd, dlg.FindChildByCmdID(20000000)->Rect(), 5000);
        DWORD_PTR result = 0;
        queryAnswered = SendMessageTimeoutW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &result) &&
                        result == TRUE;
        end = SendEndSession(hwnd);
    });
    CHILD_CHECK(loaded && asked);
    CHILD_CHECK(headerAnswered && Count(L"nyxfopt", L"QuitDialog") == 1);
    CHILD_CHECK(queryAnswered && end.answered && end.ms <= kEndSessionBoundMs);
    CHILD_CHECK(WoundDownAroundTheAnswer(L"QuitDialogEnded"));
    const std::vector<StandinLog::Entry> log = ShellTestFolder::ChildLog(L"nyxfopt");
    size_t canQuit = log.size(), uninit = log.size(), uninits = 0, ended = log.size();
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].empty()) continue;
        if (log[i][0] == L"CanQuit" && canQuit == log.size()) canQuit = i;
        if (log[i][0] == L"QuitDialogEnded" && log[i].size() == 2 && log[i][1] == L"quit") ended = i;
        if (log[i][0] != L"Uninit") continue;
        CHILD_CHECK(log[i].size() == 1);  // never "inside CanQuit"
        if (uninit == log.size()) uninit = i;
        ++uninits;
    }
    // The session's end itself ended the dialog: nobody closed it.
    CHILD_CHECK(ended < canQuit);
    CHILD_CHECK(uninits == 1 && canQuit < uninit);
    // No other page was asked after it, and none was told twice.
    CHILD_CHECK(!FindWindowW(L"qv_standin_dialog", nullptr) && Count(L"nyxrubbish", L"CanQuit") == 0);
    CHILD_CHECK(Count(L"nyxrubbish", L"Uninit") == 1);
    return 0;
}

// Also when the page's loop keeps the WM_QUIT that ended it: the main loop ends all the same.
TEST(MainDlgWindowTest, TheSessionsEndInsideAPagesQuitDialogWindsThePageDownAfterIt) {
    for (bool keepQuit : {false, true}) {
        ShellTestFolder folder(ProgramFiles());
        ASSERT_TRUE(folder.Side(L"nyxfopt.quitdialog"));
        if (keepQuit) {
            ASSERT_TRUE(folder.Side(L"nyxfopt.keepquit"));
        }
        EXPECT_EQ(0, folder.Run("maindlg_end_session_in_page_dialog", {}, 30000)) << keepQuit;
        const std::vector<std::wstring> ops = folder.Ops(L"nyxfopt");
        EXPECT_EQ(1, std::count(ops.begin(), ops.end(), L"Uninit")) << keepQuit;
    }
}

// The session ends while a page's own window tracks a menu of its own, from a message the
// main loop gave it: the menu is ended, the other pages are wound down before the answer,
// and that page only once its window's code has returned, never beneath it.
namespace {

bool ThreadTracksMenu(HWND hwnd) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info)) return false;
    return (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) || info.hwndMenuOwner;
}

// The child's answer when the page's menu ended by itself before the session's end.
const int kMenuEndedFirst = 1000;

}  // namespace

QV_CHILD(maindlg_end_session_in_page_menu) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    MainDlg dlg;
    bool loaded = false, tracking = false;
    EndSessionAnswer end;
    RunModallyWhile(dlg, [&](HWND hwnd) {
        HWND page = ShownPageWithTheOtherReady(dlg, hwnd, loaded);
        if (!page) return;
        PostMessageW(page, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
        const DWORD start = GetTickCount();
        while (!(tracking = Count(L"nyxfopt", L"PageMenu") == 1 && ThreadTracksMenu(hwnd)) &&
               GetTickCount() - start < 30000)
            Sleep(20);
        if (tracking) end = SendEndSession(hwnd);
    });
    CHILD_CHECK(loaded && tracking);
    CHILD_CHECK(end.answered && end.ms <= kEndSessionBoundMs);
    // Never wound down beneath its menu, whenever the menu ended.
    CHILD_CHECK(FirstOf(ShellTestFolder::ChildLog(L"nyxfopt"), {L"Uninit", L"inside PageMenu"}) ==
                ShellTestFolder::ChildLog(L"nyxfopt").size());
    // A menu that ended by itself (the window manager's late activation of the main window
    // closes a menu just opened) before the session's end came: the case was not met.
    const std::vector<StandinLog::Entry> pages = ShellTestFolder::ChildLog(L"pages");
    if (FirstOf(pages, {L"PageMenuEnded", L"nyxfopt"}) < FirstOf(pages, {L"Uninit", L"nyxrubbish"})) return kMenuEndedFirst;
    CHILD_CHECK(WoundDownAroundTheAnswer(L"PageMenuEnded"));
    const std::vector<StandinLog::Entry> log = ShellTestFolder::ChildLog(L"nyxfopt");
    const size_t ended = FirstOf(log, {L"PageMenuEnded"}), uninit = FirstOf(log, {L"Uninit"});
    CHILD_CHECK(ended < uninit && uninit < log.size() && Count(L"nyxfopt", L"Uninit") == 1);
    CHILD_CHECK(Count(L"nyxrubbish", L"Uninit") == 1);
    return 0;
}

TEST(MainDlgWindowTest, TheSessionsEndInAPagesOwnMenuWindsThePageDownAfterIt) {
    int result = kMenuEndedFirst;
    for (int attempt = 0; attempt < 3 && result == kMenuEndedFirst; ++attempt) {
        ShellTestFolder folder(ProgramFiles());
        ASSERT_TRUE(folder.Side(L"nyxfopt.pagemenu"));
        result = folder.Run("maindlg_end_session_in_page_menu", {}, 30000);
    }
    EXPECT_EQ(0, result);
}

// The session ends while a top-level window of the program's own thread, other than the
// main window and not hidden with it, tracks a menu and keeps WM_CANCELMODE to itself (as a
// window that ends its own tracking does): the menu ends all the same, and the main loop.
namespace {

LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CANCELMODE) return 0;
    if (msg == WM_APP) {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 1, L"another window's menu");
        TrackPopupMenu(menu, 0, 60, 60, 0, hwnd, nullptr);
        DestroyMenu(menu);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int g_menuEnds = 0;

BOOL WINAPI CountedEndMenu() {
    ++g_menuEnds;
    return EndMenu();
}

HWND MakeMenuWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &MenuWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"qv_test_menu_window";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"menu window", WS_POPUP | WS_VISIBLE, 40, 40, 200, 120, nullptr,
                                nullptr, wc.hInstance, nullptr);
    if (hwnd) SetForegroundWindow(hwnd);
    return hwnd;
}

}  // namespace

QV_CHILD(maindlg_end_session_in_another_windows_menu) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    MainDlg::SetMenuEnder(&CountedEndMenu);
    MainDlg dlg;
    bool tracking = false;
    EndSessionAnswer end;
    RunModallyWhile(dlg, [&](HWND hwnd) {
        HWND other = nullptr;
        if (!AfterPostedMessages(dlg, [&]() { other = MakeMenuWindow(); }) || !other) return;
        PostMessageW(other, WM_APP, 0, 0);
        const DWORD start = GetTickCount();
        while (!(tracking = ThreadTracksMenu(hwnd)) && GetTickCount() - start < 30000) Sleep(20);
        if (tracking) end = SendEndSession(hwnd);
    });
    // The loop ended: the menu did, told by the system's own way.
    CHILD_CHECK(tracking && end.answered && end.ms <= kEndSessionBoundMs);
    CHILD_CHECK(dlg.GetResult() == 8 && g_menuEnds == 1);
    return 0;
}

TEST(MainDlgWindowTest, TheSessionsEndEndsAMenuWhoseWindowKeepsCancelModeToItself) {
    ShellTestFolder folder(ProgramFiles());
    EXPECT_EQ(0, folder.Run("maindlg_end_session_in_another_windows_menu", {}, 30000));
}

// The session ends while a page's own dialog is open, however the page's code came to run
// it: a click the main loop handed to its window, a thread timer's callback, a message its
// own thread sent to its window (delivered inside the main loop's wait, never handed over),
// a timer of its modeless dialog. The answer comes within the bound with the other page
// wound down before it; the dialog's loop is ended by the session's end; the page is never
// wound down beneath its dialog, and once after it; the main loop ends by itself.
namespace {

bool CreateChildSide(const wchar_t* name) {
    HANDLE file = CreateFileW((ShellTestFolder::ChildFolder() + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace

QV_CHILD(maindlg_end_session_in_page_code) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    const std::wstring way = ChildProcess::Args().at(0);
    MainDlg dlg;
    bool loaded = false, opened = false;
    EndSessionAnswer end;
    RunModallyWhile(dlg, [&](HWND hwnd) {
        HWND page = ShownPageWithTheOtherReady(dlg, hwnd, loaded);
        if (!page) return;
        if (way == L"click")
            PostMessageW(page, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
        else if (!CreateChildSide(L"nyxfopt.opendialog"))
            return;
        opened = WaitForOpWhileWindowLives(hwnd, L"nyxfopt", L"PageDialog");
        if (opened) end = SendEndSession(hwnd);
    });
    CHILD_CHECK(loaded && opened);
    CHILD_CHECK(end.answered && end.ms <= kEndSessionBoundMs);
    CHILD_CHECK(dlg.GetResult() == 8);
    CHILD_CHECK(WoundDownAroundTheAnswer(L"PageDialogEnded"));
    const std::vector<StandinLog::Entry> log = ShellTestFolder::ChildLog(L"nyxfopt");
    CHILD_CHECK(FirstOf(log, {L"PageDialog", way}) < log.size());
    CHILD_CHECK(FirstOf(log, {L"Uninit", L"inside PageDialog"}) == log.size());
    CHILD_CHECK(FirstOf(log, {L"PageDialogEnded", L"quit"}) < FirstOf(log, {L"Uninit"}));
    CHILD_CHECK(Count(L"nyxfopt", L"Uninit") == 1 && Count(L"nyxrubbish", L"Uninit") == 1);
    CHILD_CHECK(!FindWindowW(L"qv_standin_dialog", nullptr));
    return 0;
}

TEST(MainDlgWindowTest, TheSessionsEndUnderAPagesOwnDialogWindsThePageDownAfterItHoweverItsCodeRan) {
    for (const char* way : {"click", "timer", "sent", "modeless"}) {
        ShellTestFolder folder(ProgramFiles());
        ASSERT_TRUE(folder.Side(L"nyxfopt.pagedialog", way));
        const std::wstring arg(way, way + strlen(way));
        EXPECT_EQ(0, folder.Run("maindlg_end_session_in_page_code", {arg}, 30000)) << way;
    }
}

// While the worker loads a page DLL (its DllGetClassObject takes 6 s), the main window
// answers at once, also after a message to the shown page's own window, and the session's
// end is answered within its bound with the loaded page wound down; the page still loading
// is neither pre-initialised nor initialised afterwards, and the exit releases it.
QV_CHILD(maindlg_answers_while_a_page_dll_loads) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    bool loading = false, answered = false, stillLoading = false;
    size_t woundDownAtAnswer = 0;
    EndSessionAnswer end;
    {
        MainDlg dlg;
        RunModallyWhile(dlg, [&](HWND hwnd) {
            loading = WaitForOpWhileWindowLives(hwnd, L"nyxrubbish", L"DllGetClassObject");
            HWND page = FindWindowExW(hwnd, nullptr, L"qv_standin_page", nullptr);
            if (!loading || !page) return;
            // The mouse over the page: the main loop takes the message, then the answer.
            PostMessageW(page, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
            Sleep(300);
            DWORD_PTR result = 0;
            answered = SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
            end = SendEndSession(hwnd);
            woundDownAtAnswer = Count(L"nyxfopt", L"Uninit");
            stillLoading = dlg.GetHost()->GetDelayTaskMgr()->GetTaskManager()->IsBusy();
        });
    }
    CHILD_CHECK(loading && answered);
    CHILD_CHECK(end.answered && end.ms <= kEndSessionBoundMs);
    CHILD_CHECK(woundDownAtAnswer == 1 && stillLoading);
    CHILD_CHECK(Count(L"nyxrubbish", L"PreInit") == 0 && Count(L"nyxrubbish", L"Initialize") == 0);
    CHILD_CHECK(Count(L"nyxrubbish", L"Uninit") == 0 && Count(L"nyxrubbish", L"Release") == 1);
    return 0;
}

TEST(MainDlgWindowTest, TheWindowAndTheSessionsEndDoNotWaitForAPageDllsLoad) {
    ShellTestFolder folder(ProgramFiles());
    ASSERT_TRUE(folder.Side(L"nyxrubbish.classobject_ms", "6000"));
    EXPECT_EQ(0, folder.Run("maindlg_answers_while_a_page_dll_loads", {}, 60000));
}

// ---- The menu button's click, through the system's input ---------------------------

namespace {

// The mouse as the user moves and presses it: through the system's input queue, to the
// window under it or the one holding the capture.
void MouseTo(POINT screen) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = static_cast<LONG>((screen.x * 65535LL + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((screen.y * 65535LL + height / 2) / (height - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
}

void LeftButton(bool down) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof(INPUT));
}

// A window of the test that takes the mouse capture from the main window, as a page's
// window or a pop-up may, and counts the releases it gets.
class CaptureTaker {
public:
    CaptureTaker() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CaptureTaker::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"qv_test_capture_taker";
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~CaptureTaker() {
        if (GetCapture() == hwnd_) ReleaseCapture();
        DestroyWindow(hwnd_);
    }
    void Take() { SetCapture(hwnd_); }
    static int releases;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_LBUTTONUP) ++releases;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    HWND hwnd_;
};
int CaptureTaker::releases = 0;

// The main window shown and active, its menu button and that button's middle on the screen.
struct MainWindowInFront {
    bool Show() {
        hwnd = CreateWithoutPreloading(dlg);
        if (!hwnd) return false;
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        if (!PumpMessagesUntil([&] { return GetForegroundWindow() == hwnd; }, 10000)) return false;
        button = dlg.FindChildByCmdID(20000003);
        if (!button) return false;
        const RECT r = button->Rect();
        middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        return ClientToScreen(hwnd, &middle) != FALSE;
    }
    ~MainWindowInFront() {
        if (hwnd) dlg.DestroyWindow();
    }
    MainDlg dlg;
    HWND hwnd = nullptr;
    CZyWindow* button = nullptr;
    POINT middle = {};
};

// Waits until the menu shows and is active.
bool MenuOpens(CZyRoundDialogMenu* menu) {
    return PumpMessagesUntil([&] { return IsWindowVisible(menu->m_hWnd) && GetForegroundWindow() == menu->m_hWnd; },
                             10000);
}

bool Pushed(CZyWindow* button) { return (button->GetState() & CZyWindow::kStatePushed) != 0; }

// The main menu opened as a page opens it, shown and active.
CZyRoundDialogMenu* OpenMenuAsAPage(MainDlg& dlg) {
    dlg.GetHost()->ShowMainMenu(nullptr);
    CZyRoundDialogMenu* menu = dlg.GetMainMenu();
    return menu && MenuOpens(menu) ? menu : nullptr;
}

}  // namespace

// A press on the menu button while its menu shows, whose release goes to a window that
// took the capture in between: the click never ends. A page that then opens the menu
// opens it.
QV_CHILD(maindlg_menu_lost_release) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    MainWindowInFront main;
    CHILD_CHECK(main.Show());
    CZyRoundDialogMenu* menu = OpenMenuAsAPage(main.dlg);
    CHILD_CHECK(menu);
    MouseTo(main.middle);
    LeftButton(true);
    CHILD_CHECK(PumpMessagesUntil([&] { return Pushed(main.button); }, 10000));
    CaptureTaker taker;
    taker.Take();
    LeftButton(false);
    CHILD_CHECK(PumpMessagesUntil([&] { return CaptureTaker::releases == 1; }, 10000));
    ReleaseCapture();
    main.dlg.GetHost()->ShowMainMenu(nullptr);
    CHILD_CHECK(MenuOpens(menu));
    return 0;
}

// The menu closed itself on losing the activation (a loaded machine can run that before
// the press that took the activation is handled): a press on the menu button within the
// double-click time of that close does not open it again.
QV_CHILD(maindlg_menu_late_press) {
    CHILD_CHECK(ShellTestFolder::UseChildProgramResources());
    MainWindowInFront main;
    CHILD_CHECK(main.Show());
    MainDlg& dlg = main.dlg;
    CZyWindow* button = main.button;
    MouseTo(main.middle);
    bool timely = false;
    for (int attempt = 0; attempt < 5 && !timely; ++attempt) {
        CZyRoundDialogMenu* menu = OpenMenuAsAPage(dlg);
        CHILD_CHECK(menu);
        SetForegroundWindow(main.hwnd);
        CHILD_CHECK(PumpMessagesUntil([&] { return !IsWindowVisible(menu->m_hWnd); }, 10000));
        const DWORD closed = GetTickCount();
        LeftButton(true);
        CHILD_CHECK(PumpMessagesUntil([&] { return Pushed(button); }, 10000));
        // Handled too late to tell on this machine: the click may open it. Again.
        timely = GetTickCount() - closed < GetDoubleClickTime() / 2;
        LeftButton(false);
        CHILD_CHECK(PumpMessagesUntil([&] { return !Pushed(button); }, 10000));
        if (!timely) continue;
        PumpMessagesFor(300);
        CHILD_CHECK(!IsWindowVisible(menu->m_hWnd));
    }
    CHILD_CHECK(timely);
    // Past the double-click time of that close, a click opens the menu.
    PumpMessagesFor(GetDoubleClickTime() + 100);
    LeftButton(true);
    CHILD_CHECK(PumpMessagesUntil([&] { return Pushed(button); }, 10000));
    LeftButton(false);
    CHILD_CHECK(MenuOpens(dlg.GetMainMenu()));
    return 0;
}

// The menu button's click holds under a lost release and under a late press.
TEST(MainDlgWindowTest, TheMenuButtonsClickIsDecidedByTheMenuNotByTheLastPress) {
    for (const char* child : {"maindlg_menu_lost_release", "maindlg_menu_late_press"}) {
        ShellTestFolder folder(ProgramFiles());
        EXPECT_EQ(0, folder.Run(child)) << child;
    }
}
