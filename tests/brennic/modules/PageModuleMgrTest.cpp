// The page-module host against the page DLL stand-ins, each case in a child process
// running from its own program folder (the host loads the DLLs from there).
#include <gtest/gtest.h>

#include "HostUnderTest.h"
#include "ShellTestFolder.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"
#include "cf/KBundle.h"
#include "cf/taskmgr/Class_ThisCallFunc_2.h"
#include "cf/taskmgr/TaskManager.h"
#include "rcmdentry/IRcmdEntryCfgMgr.h"

namespace {

const wchar_t kTrash[] = L"PageModuleId_TrashClean";
const wchar_t kHealthy[] = L"PageModuleId_HealthyCheck";
const wchar_t kAdBlock[] = L"PageModuleId_AdBlock";

size_t Count(const wchar_t* who, const wchar_t* op) { return ShellTestFolder::ChildCount(who, op); }

// The last record of a stand-in, fields joined by blanks.
std::wstring Last(const wchar_t* who) {
    auto log = ShellTestFolder::ChildLog(who);
    if (log.empty()) return L"";
    std::wstring line;
    for (size_t i = 0; i < log.back().size(); ++i) line += (i ? L" " : L"") + log.back()[i];
    return line;
}

class Listener : public lumora::IPageModuleHost::IWndDisplayModeListener {
public:
    void OnWndDisplayModeChanged() override {
        ++calls;
        if (onCall) onCall();
    }
    int calls = 0;
    std::function<void()> onCall;
};

}  // namespace

// Finding, creating, activating and placing modules; ids the host does not know.
QV_CHILD(host_find_activate) {
    HostUnderTest t;
    FakeMainWindow& window = t.window;
    PageModuleMgr& host = t.host;

    PageModuleImpl* trash = host.GetModule(kTrash);
    CHILD_CHECK(trash && trash->GetState() == PageModuleImpl::kInitialized);
    CHILD_CHECK(Count(L"nyxrubbish", L"PreInit") == 1 && Count(L"nyxrubbish", L"Initialize") == 1);
    // Loaded records are found without regard to case ...
    CHILD_CHECK(host.GetModule(L"pagemoduleid_trashclean") == trash);
    // ... but the factory table is exact: nothing is created for another spelling.
    CHILD_CHECK(host.GetModule(L"pagemoduleid_healthycheck") == nullptr);
    CHILD_CHECK(ShellTestFolder::ChildLog(L"nyxfopt").empty());

    CHILD_CHECK(host.GetModule(nullptr) == nullptr);
    CHILD_CHECK(host.GetModule(L"PageModuleId_SoftUninstall") == nullptr);
    CHILD_CHECK(host.GetModule(L"PageModuleId_Unknown") == nullptr);
    cf::KBundle in, out;
    CHILD_CHECK(host.SendModuleCommand(L"PageModuleId_SoftUninstall", &in, &out) == -1);
    CHILD_CHECK(host.SendModuleCommand(nullptr, &in, &out) == -1);
    int notAModule = 0;
    auto* stranger = reinterpret_cast<lumora::IPageModule*>(&notAModule);
    CHILD_CHECK(host.GetModuleId(stranger) == nullptr);
    CHILD_CHECK(host.ActivateModule(stranger) == -1);
    CHILD_CHECK(host.ActivateModule(static_cast<lumora::IPageModule*>(nullptr)) == -1);
    CHILD_CHECK(host.ActivateModule(static_cast<PageModuleImpl*>(nullptr)) == -1);
    CHILD_CHECK(host.GetActiveModule() == nullptr);

    CHILD_CHECK(host.ActivateModule(trash) == 0);
    CHILD_CHECK(Last(L"nyxrubbish") == L"SetPos 170 0 760 580");
    size_t calls = ShellTestFolder::ChildLog(L"nyxrubbish").size();
    // The same page again, through the shell and through host slot 1: nothing.
    CHILD_CHECK(host.ActivateModule(trash) == 0);
    CHILD_CHECK(host.ActivateModule(trash->Module()) == 0);
    // An unchanged rectangle is not passed on.
    host.UpdateLayout(nullptr);
    CHILD_CHECK(ShellTestFolder::ChildLog(L"nyxrubbish").size() == calls);
    RECT moved = {10, 20, 110, 220};
    host.UpdateLayout(&moved);
    CHILD_CHECK(Last(L"nyxrubbish") == L"SetPos 10 20 100 200");

    PageModuleImpl* healthy = host.GetModule(kHealthy);
    CHILD_CHECK(healthy != nullptr);
    CHILD_CHECK(host.ActivateModule(healthy->Module()) == 0);
    CHILD_CHECK(Last(L"nyxrubbish") == L"Show 0");
    CHILD_CHECK(Last(L"nyxfopt") == L"SetPos 170 0 760 580");
    CHILD_CHECK(host.GetActiveModule() == healthy->Module());
    CHILD_CHECK(host.GetModuleId(healthy->Module()) == std::wstring(kHealthy));

    // Commands reach initialised modules with the bundle's items.
    in.SetString(L"invk", L"scan");
    CHILD_CHECK(host.SendModuleCommand(L"pagemoduleid_trashclean", &in, &out) == 0);
    CHILD_CHECK(Last(L"nyxrubbish") == L"Command invk=scan");
    CHILD_CHECK(out.GetString(L"standin", nullptr) == std::wstring(L"nyxrubbish"));

    // The active module's page window shows in the main window, the other one is hidden.
    HWND shown = FindWindowExW(window.GetHwnd(), nullptr, L"qv_standin_page", L"nyxfopt: PageModuleId_HealthyCheck");
    HWND hidden = FindWindowExW(window.GetHwnd(), nullptr, L"qv_standin_page", L"nyxrubbish: PageModuleId_TrashClean");
    CHILD_CHECK(shown && (GetWindowLongW(shown, GWL_STYLE) & WS_VISIBLE));
    CHILD_CHECK(hidden && !(GetWindowLongW(hidden, GWL_STYLE) & WS_VISIBLE));

    host.Uninit();
    CHILD_CHECK(host.GetActiveModule() == nullptr);
    return 0;
}

TEST(PageModuleMgrTest, FindsActivatesAndPlacesModules) {
    ShellTestFolder folder(ShellTestFolder::PageDlls());
    ASSERT_EQ(0, folder.Run("host_find_activate"));
    // Every module is told Uninit before any is released; each is released before its
    // DLL is freed.
    std::vector<std::wstring> tail;
    for (const std::wstring& call : folder.PageCalls())
        if (call.rfind(L"Uninit", 0) == 0 || call.rfind(L"Release", 0) == 0 || call.rfind(L"Unload", 0) == 0)
            tail.push_back(call);
    std::vector<std::wstring> expected = {
        L"Uninit nyxrubbish", L"Uninit nyxfopt",  L"Release nyxrubbish", L"Unload nyxrubbish free",
        L"Release nyxfopt",   L"Unload nyxfopt free"};
    EXPECT_EQ(expected, tail);
}

// The session ends while a module's PreInit runs long on the worker: the host waits for
// it no longer than its bound, winds every other module down at once, leaves that one
// to the exit (after its PreInit), and makes or initialises no module from then on.
QV_CHILD(host_end_session_during_preinit) {
    HostUnderTest t;
    PageModuleMgr& host = t.host;
    CHILD_CHECK(host.GetModule(kHealthy) != nullptr);
    host.GetDelayTaskMgr()->GetTaskManager()->PostTask(
        cf::taskmgr::NewThisCallFunc2(&host, &PageModuleMgr::PreLoadPageModule, static_cast<const wchar_t*>(kTrash),
                                      2000u),
        cf::taskmgr::KeyOf(&host), 0);
    CHILD_CHECK(PollUntil([] { return Count(L"nyxrubbish", L"PreInit") == 1; }));
    const DWORD start = GetTickCount();
    const size_t left = host.EndSession();
    const DWORD spent = GetTickCount() - start;
    // The margin is for a loaded machine; the PreInit takes 8 s.
    CHILD_CHECK(left == 1 && spent <= PageModuleMgr::kSessionEndWaitMs + 1500);
    CHILD_CHECK(Count(L"nyxfopt", L"Uninit") == 1 && Count(L"nyxrubbish", L"Uninit") == 0);
    CHILD_CHECK(Count(L"nyxrubbish", L"PreInitDone") == 0);
    CHILD_CHECK(host.GetModule(kAdBlock) == nullptr && ShellTestFolder::ChildLog(L"nyxadgui").empty());
    CHILD_CHECK(host.GetModule(kHealthy) == nullptr && Count(L"nyxfopt", L"Initialize") == 1);
    // Again, as after the loops unwound: nobody is told twice.
    CHILD_CHECK(host.EndSession() == 1 && Count(L"nyxfopt", L"Uninit") == 1);
    host.Uninit();
    CHILD_CHECK(Count(L"nyxrubbish", L"PreInitDone") == 1 && Count(L"nyxrubbish", L"Uninit") == 1);
    CHILD_CHECK(Count(L"nyxfopt", L"Uninit") == 1);
    return 0;
}

TEST(PageModuleMgrTest, TheSessionsEndDoesNotWaitForALongPreInitAndWindsTheOthersDown) {
    ShellTestFolder folder(ShellTestFolder::PageDlls());
    ASSERT_TRUE(folder.Side(L"nyxrubbish.preinit_ms", "8000"));
    EXPECT_EQ(0, folder.Run("host_end_session_during_preinit", {}, 60000));
}

// While the worker loads a page DLL under the host's lock (its DllGetClassObject takes
// 6 s), the UI thread finds the loaded modules without waiting for it: a listed page, its
// id, the session's end, which winds the loaded page down and leaves the load running. The
// module whose load ends after that is never pre-initialised nor wound down; the exit
// waits for the load and releases it.
QV_CHILD(host_end_session_during_slow_load) {
    HostUnderTest t;
    PageModuleMgr& host = t.host;
    PageModuleImpl* healthy = host.GetModule(kHealthy);
    CHILD_CHECK(healthy != nullptr);
    cf::taskmgr::TaskManager* worker = host.GetDelayTaskMgr()->GetTaskManager();
    worker->PostTask(cf::taskmgr::NewThisCallFunc2(&host, &PageModuleMgr::PreLoadPageModule,
                                                   static_cast<const wchar_t*>(kTrash), 2000u),
                     cf::taskmgr::KeyOf(&host), 0);
    CHILD_CHECK(PollUntil([] { return Count(L"nyxrubbish", L"DllGetClassObject") == 1; }));
    CHILD_CHECK(host.GetModule(kHealthy) == healthy && host.GetModuleId(healthy->Module()) == healthy->Id());
    CHILD_CHECK(worker->IsBusy());
    CHILD_CHECK(host.EndSession() == 0 && Count(L"nyxfopt", L"Uninit") == 1);
    CHILD_CHECK(worker->IsBusy());
    host.Uninit();
    CHILD_CHECK(Count(L"nyxrubbish", L"PreInit") == 0 && Count(L"nyxrubbish", L"Uninit") == 0);
    CHILD_CHECK(Count(L"nyxrubbish", L"Release") == 1 && Count(L"nyxfopt", L"Uninit") == 1);
    return 0;
}

TEST(PageModuleMgrTest, TheSessionsEndFindsTheLoadedModulesWhileAPageDllLoads) {
    ShellTestFolder folder(ShellTestFolder::PageDlls());
    ASSERT_TRUE(folder.Side(L"nyxrubbish.classobject_ms", "6000"));
    EXPECT_EQ(0, folder.Run("host_end_session_during_slow_load", {}, 60000));
}

// Close requests: vetoes by the active and by other modules, the quit-dialog flag.
QV_CHILD(host_close_request) {
    HostUnderTest t;
    FakeMainWindow& window = t.window;
    PageModuleMgr& host = t.host;
    CHILD_CHECK(host.ActivateModule(host.GetModule(kHealthy)) == 0);
    CHILD_CHECK(host.GetModule(kTrash) != nullptr);
    CHILD_CHECK(host.GetModule(kAdBlock) != nullptr);
    const std::wstring dir = ShellTestFolder::ChildFolder() + L"\\";

    // A module that is not active still vetoes (nyxadgui.refusequit is there at first).
    host.RequestClose(L"first");
    CHILD_CHECK(window.quitCalls == 0);
    CHILD_CHECK(Last(L"nyxadgui") == L"CanQuit 0");
    CHILD_CHECK(Count(L"nyxfopt", L"CanQuit") == 1 && Count(L"nyxrubbish", L"CanQuit") == 1);
    DeleteFileW((dir + L"nyxadgui.refusequit").c_str());

    // The active module is asked first; its veto ends the request.
    HANDLE side = CreateFileW((dir + L"nyxfopt.refusequit").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(side);
    host.RequestClose(L"second");
    CHILD_CHECK(window.quitCalls == 0);
    CHILD_CHECK(Count(L"nyxfopt", L"CanQuit") == 2 && Count(L"nyxrubbish", L"CanQuit") == 1);
    DeleteFileW((dir + L"nyxfopt.refusequit").c_str());

    // "action" other than exactly "pgmd_showed_confirm_quit_dlg" does not set the flag.
    cf::KBundle notice;
    notice.SetString(L"action", L"PGMD_SHOWED_CONFIRM_QUIT_DLG");
    host.Notify(&notice, nullptr);
    CHILD_CHECK(host.GetQuitDialogShown() == 0);
    host.Notify(nullptr, nullptr);
    notice.SetString(L"action", L"pgmd_showed_confirm_quit_dlg");
    host.Notify(&notice, nullptr);
    CHILD_CHECK(host.GetQuitDialogShown() == 1);

    // Every module agrees: Quit with the reason, the flag cleared at the start.
    host.RequestClose(L"third");
    CHILD_CHECK(window.quitCalls == 1 && window.quitReason == L"third");
    CHILD_CHECK(window.quitDialogShownAtQuit == 0);

    // A module that shows its own quit dialog while being asked sets the flag in time.
    side = CreateFileW((dir + L"nyxrubbish.confirmquit").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(side);
    host.RequestClose(L"fourth");
    CHILD_CHECK(window.quitCalls == 2 && window.quitDialogShownAtQuit == 1);

    host.Uninit();
    return 0;
}

TEST(PageModuleMgrTest, CloseRequestAsksEveryModuleAndHonoursVetoes) {
    ShellTestFolder folder(ShellTestFolder::PageDlls());
    folder.Side(L"nyxadgui.refusequit");
    EXPECT_EQ(0, folder.Run("host_close_request"));
}

// Display modes, their listeners and the operations passed on to the main window.
QV_CHILD(host_display_and_window) {
    FakeMainWindow window;
    PageModuleMgr host;
    window.SetHost(&host);
    CHILD_CHECK(host.GetDisplayMode() == 1);  // no main window yet
    CHILD_CHECK(host.GetMainHwnd() == nullptr);
    CHILD_CHECK(host.SelectPage(kTrash) == -1);
    host.Init(&window);
    CHILD_CHECK(host.GetHostVersion() == 3);
    CHILD_CHECK(host.Reserved15() == nullptr);
    CHILD_CHECK(host.GetPageTelvo() != nullptr && host.GetTaskSchedulerMgr() != nullptr);
    CHILD_CHECK(host.GetMainHwnd() == window.GetHwnd());

    CHILD_CHECK(host.SelectPage(nullptr) == -1);
    CHILD_CHECK(host.SelectPage(kTrash) == 0);
    CHILD_CHECK(window.selectedPages.size() == 1 && window.selectedPages[0] == kTrash);
    CHILD_CHECK(host.GetModule(kHealthy) != nullptr);

    Listener first, second;
    host.AddDisplayModeListener(&first);
    host.AddDisplayModeListener(&first);
    host.AddDisplayModeListener(&second);
    host.AddDisplayModeListener(nullptr);
    host.SetDisplayMode(2);
    CHILD_CHECK(host.GetDisplayMode() == 2);
    CHILD_CHECK(first.calls == 1 && second.calls == 1);
    CHILD_CHECK(Last(L"nyxrubbish") == L"OnDisplayModeChanged 2");
    CHILD_CHECK(Last(L"nyxfopt") == L"OnDisplayModeChanged 2");
    // A listener removed by an earlier one during the same round is not called.
    first.onCall = [&]() { host.RemoveDisplayModeListener(&second); };
    second.onCall = [&]() { host.RemoveDisplayModeListener(&first); };
    host.SetDisplayMode(3);
    CHILD_CHECK(first.calls + second.calls == 3);
    host.RemoveDisplayModeListener(nullptr);

    host.ShowMainMenu(nullptr);
    host.BeginDragMove();
    host.PostCommandLine(nullptr);
    host.PostCommandLine(L"/action:select_page");
    CHILD_CHECK(window.menuCalls == 1 && window.beginDragCalls == 1);
    CHILD_CHECK(window.postedCommandLines.size() == 1 && window.postedCommandLines[0] == L"/action:select_page");

    // Slot 19: a new configuration for each caller, released by it.
    opt_rcmdentry::IRcmdEntryCfgMgr* config = host.CreateRcmdEntryCfgMgr();
    CHILD_CHECK(config != nullptr && config->GetEntryCount(L"quit_guide_pops") == 0);
    opt_rcmdentry::IRcmdEntryCfgMgr* other = host.CreateRcmdEntryCfgMgr();
    CHILD_CHECK(other != nullptr && other != config);
    config->Release();
    other->Release();

    host.Uninit();
    return 0;
}

TEST(PageModuleMgrTest, DisplayModesListenersAndMainWindowOperations) {
    ShellTestFolder folder(ShellTestFolder::PageDlls());
    EXPECT_EQ(0, folder.Run("host_display_and_window"));
}

// Pages whose DLL is missing, hands out no object or fails initialisation.
QV_CHILD(host_failing_modules) {
    HostUnderTest t;
    FakeMainWindow& window = t.window;
    PageModuleMgr& host = t.host;
    cf::KBundle in, out;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // nyxrubbish.dll is missing, nyxadgui.dll hands out no object, nyxfopt fails to initialise.
        CHILD_CHECK(host.GetModule(kTrash) == nullptr);
        CHILD_CHECK(host.GetModule(kAdBlock) == nullptr);
        CHILD_CHECK(host.GetModule(kHealthy) == nullptr);
        CHILD_CHECK(host.SendModuleCommand(kHealthy, &in, &out) == -1);
        CHILD_CHECK(host.SendModuleCommand(kAdBlock, &in, &out) == -1);
    }
    // Each DLL was loaded once, and the failed module was asked to initialise once.
    CHILD_CHECK(Count(L"nyxadgui", L"Load") == 1 && Count(L"nyxadgui", L"DllGetClassObject") == 1);
    CHILD_CHECK(Count(L"nyxfopt", L"Load") == 1 && Count(L"nyxfopt", L"Initialize") == 1);
    size_t before = ShellTestFolder::ChildLog(L"nyxfopt").size();
    host.SetDisplayMode(2);
    host.RequestClose(L"bye");
    CHILD_CHECK(window.quitCalls == 1);
    // The failed module is still asked before closing and told display modes.
    CHILD_CHECK(ShellTestFolder::ChildLog(L"nyxfopt").size() == before + 2);
    host.Uninit();
    return 0;
}

TEST(PageModuleMgrTest, FailingModulesStayEmptyAndAreNeverRetried) {
    ShellTestFolder folder({L"nyxfopt.dll", L"nyxadgui.dll"});
    folder.Side(L"nyxadgui.noobject");
    folder.Side(L"nyxfopt.failinit");
    ASSERT_EQ(0, folder.Run("host_failing_modules"));
    // No object: no slot 4, no slot 1, only the DLL freed.
    EXPECT_EQ((std::vector<std::wstring>{L"Load", L"DllGetClassObject", L"Unload"}), folder.Ops(L"nyxadgui"));
    // Failed initialisation: still uninitialised and released at exit.
    EXPECT_EQ((std::vector<std::wstring>{L"Load", L"DllGetClassObject", L"PreInit", L"PreInitDone", L"Initialize",
                                         L"OnDisplayModeChanged", L"CanQuit", L"Uninit", L"Release", L"Unload"}),
              folder.Ops(L"nyxfopt"));
    // Each failure left its reason in the log.
    const std::string log = folder.Folder().Read(L"log\\brennic_tests.brennic_tests.exe.log");
    for (const char* line : {"load failed, module id =PageModuleId_TrashClean",
                             "no module object, module id =PageModuleId_AdBlock",
                             "failed to initialise, its page stays empty, module id =PageModuleId_HealthyCheck result=1"})
        EXPECT_NE(std::string::npos, log.find(line)) << line << " in:\n" << log;
}
