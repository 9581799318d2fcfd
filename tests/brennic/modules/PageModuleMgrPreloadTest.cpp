// Pre-loading of the page modules on the delayed-task worker, racing the UI thread, and
// exit while a pre-initialisation still runs.
#include <gtest/gtest.h>

#include "HostUnderTest.h"
#include "ShellTestFolder.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"
#include "cf/taskmgr/Class_ThisCallFunc_0.h"

namespace {

size_t Count(const wchar_t* who, const wchar_t* op) { return ShellTestFolder::ChildCount(who, op); }

// The thread id recorded with a stand-in's first record of the operation (0 when none).
DWORD ThreadOf(const wchar_t* who, const wchar_t* op) {
    for (const StandinLog::Entry& e : ShellTestFolder::ChildLog(who))
        if (e.size() > 1 && e[0] == op) return static_cast<DWORD>(_wtoi(e[1].c_str()));
    return 0;
}

void PostPreload(PageModuleMgr& host) {
    host.GetDelayTaskMgr()->GetTaskManager()->PostTask(
        cf::taskmgr::NewThisCallFunc0(&host, &PageModuleMgr::PreloadMoudlesImpl), cf::taskmgr::KeyOf(&host), 0);
}

}  // namespace

QV_CHILD(host_preload) {
    HostUnderTest t;
    FakeMainWindow& window = t.window;
    PageModuleMgr& host = t.host;
    PostPreload(host);

    // nyxfopt's slot 2 takes a while on the worker; the UI thread asks for the page meanwhile.
    CHILD_CHECK(PollUntil([]() { return Count(L"nyxfopt", L"PreInit") == 1; }));
    CHILD_CHECK(Count(L"nyxfopt", L"PreInitDone") == 0);
    PageModuleImpl* healthy = host.GetModule(L"PageModuleId_HealthyCheck");
    CHILD_CHECK(healthy != nullptr);
    CHILD_CHECK(Count(L"nyxfopt", L"PreInit") == 1);
    const DWORD ui = GetCurrentThreadId();
    CHILD_CHECK(ThreadOf(L"nyxfopt", L"PreInit") != ui);
    CHILD_CHECK(ThreadOf(L"nyxfopt", L"Initialize") == ui);

    // Every page with a DLL comes back to the UI thread 2100..2500 ms after its slot 2.
    auto allRan = [&]() {
        auto preloads = window.Preloads();
        if (preloads.size() < 6) return false;
        for (const auto& p : preloads)
            if (!p.ran) return false;
        return true;
    };
    CHILD_CHECK(window.PumpUntil(allRan, 30000));
    const std::vector<std::wstring> order = {L"PageModuleId_HealthyCheck", L"PageModuleId_TrashClean",
                                             L"PageModuleId_PrivacyClean", L"PageModuleId_SysSlim",
                                             L"PageModuleId_Defrag",       L"PageModuleId_AdBlock"};
    auto preloads = window.Preloads();
    CHILD_CHECK(preloads.size() == order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        CHILD_CHECK(preloads[i].id == order[i]);
        CHILD_CHECK(preloads[i].delayMs >= 2100 && preloads[i].delayMs <= 2500);
        CHILD_CHECK(preloads[i].gaveModule);
    }
    for (const wchar_t* dll : {L"nyxfopt", L"nyxrubbish", L"nyxprcleaner", L"nyxscleaner", L"nyxdefrag", L"nyxadgui"}) {
        CHILD_CHECK(Count(dll, L"PreInit") == 1 && Count(dll, L"Initialize") == 1);
        CHILD_CHECK(ThreadOf(dll, L"PreInit") != ui);
        CHILD_CHECK(ThreadOf(dll, L"Initialize") == ui);
    }
    host.Uninit();
    return 0;
}

TEST(PageModuleMgrPreloadTest, PreloadsEveryPageOnceWhileTheUiThreadAsksToo) {
    ShellTestFolder folder(ShellTestFolder::PageDlls());
    folder.Side(L"nyxfopt.preinit_ms", "1500");
    EXPECT_EQ(0, folder.Run("host_preload"));
}

QV_CHILD(host_exit_during_preload) {
    HostUnderTest t;
    PageModuleMgr& host = t.host;
    PostPreload(host);
    CHILD_CHECK(PollUntil([]() { return Count(L"nyxfopt", L"PreInit") == 1; }));
    host.Uninit();
    return 0;
}

TEST(PageModuleMgrPreloadTest, ExitStopsTheWorkerBeforeAnyModuleIsUninitialised) {
    ShellTestFolder folder(ShellTestFolder::PageDlls());
    folder.Side(L"nyxfopt.preinit_ms", "2000");
    ASSERT_EQ(0, folder.Run("host_exit_during_preload"));
    std::vector<std::wstring> calls = folder.PageCalls();
    ASSERT_GE(calls.size(), 4u);
    // The running slot 2 ends before slot 4; the pre-loads still waiting never run.
    std::vector<std::wstring> tail(calls.end() - 4, calls.end());
    EXPECT_EQ((std::vector<std::wstring>{L"PreInitDone nyxfopt", L"Uninit nyxfopt", L"Release nyxfopt",
                                         L"Unload nyxfopt free"}),
              tail);
    EXPECT_TRUE(folder.Log(L"nyxrubbish").empty());
}

QV_CHILD(host_destroyed_without_uninit) {
    HostUnderTest t;
    PostPreload(t.host);
    CHILD_CHECK(PollUntil([]() { return Count(L"nyxfopt", L"PreInit") == 1; }));
    return 0;  // the host goes without Uninit while slot 2 still runs on the worker
}

TEST(PageModuleMgrPreloadTest, HostDestroyedWithoutUninitStopsTheWorkerFirst) {
    ShellTestFolder folder(ShellTestFolder::PageDlls());
    folder.Side(L"nyxfopt.preinit_ms", "1000");
    ASSERT_EQ(0, folder.Run("host_destroyed_without_uninit"));
    EXPECT_EQ((std::vector<std::wstring>{L"Load", L"DllGetClassObject", L"PreInit", L"PreInitDone", L"Release",
                                         L"Unload"}),
              folder.Ops(L"nyxfopt"));
}
