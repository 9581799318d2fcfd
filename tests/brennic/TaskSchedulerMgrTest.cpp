// The task scheduler: registered jobs, listener calls, the state file's
// "forground_ui_progress" section and the notices to the background scanner; exit
// while jobs run. Each case runs in a child process from its own program folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BgScanStandin.h"
#include "KAutoLock.h"
#include "brennic/TaskSchedulerMgr.h"
#include "cf/taskmgr/TaskManager.h"
#include "modules/HostUnderTest.h"
#include "modules/ShellTestFolder.h"
#include "brennic/modules/PageModuleMgr.h"

namespace {

class RecordingListener : public lumora::ITaskSchedulerMgr::IListener {
public:
    void OnWorkingStateChanged() override { Add(L"working changed"); }
    void OnTaskPopped(const wchar_t* name) override { Add(std::wstring(L"popped ") + name); }

    std::vector<std::wstring> Take() {
        KAutoLock lock(lock_);
        std::vector<std::wstring> out;
        out.swap(events_);
        return out;
    }

private:
    void Add(const std::wstring& e) {
        KAutoLock lock(lock_);
        events_.push_back(e);
    }
    KCritSec lock_;
    std::vector<std::wstring> events_;
};

std::string Working() { return ShellTestFolder::ChildStateValue("forground_ui_progress", "working"); }

const std::wstring kNotice = L"/bg_scan_action:1";

// Every notice: dwData 153, the text, its byte count with the terminating NUL, wParam 0.
void ExpectNotices(const std::vector<StandinLog::Entry>& notices, size_t count) {
    ASSERT_EQ(count, notices.size());
    for (const StandinLog::Entry& n : notices) {
        EXPECT_EQ((StandinLog::Entry{L"CopyData", L"153", kNotice, std::to_wstring((kNotice.size() + 1) * 2), L"0"}),
                  n);
    }
}

}  // namespace

QV_CHILD(sched_push_pop) {
    cf::taskmgr::TaskManager runner;
    runner.Start();
    TaskSchedulerMgr scheduler;
    scheduler.SetRunner(&runner);
    RecordingListener listener;
    scheduler.AddListener(&listener);
    scheduler.AddListener(nullptr);
    CHILD_CHECK(scheduler.GetInterfaceVersion() == 1);

    scheduler.PushRunningTask(nullptr);
    scheduler.PushRunningTask(L"");
    CHILD_CHECK(!scheduler.IsWorking());
    scheduler.PushRunningTask(L"scan");
    scheduler.PushRunningTask(L"scan");  // registered once
    CHILD_CHECK(scheduler.IsWorking() && scheduler.IsTaskRunning(L"scan"));
    CHILD_CHECK(!scheduler.IsTaskRunning(L"Scan") && !scheduler.IsTaskRunning(nullptr));
    CHILD_CHECK(runner.WaitIdle(20000));
    CHILD_CHECK(Working() == "1");
    CHILD_CHECK(ShellTestFolder::ChildStateValue("forground_ui_progress", "progress_id") ==
                std::to_string(GetCurrentProcessId()));
    CHILD_CHECK(listener.Take().empty());  // the first job calls no listener

    scheduler.PopRunningTask(L"never pushed");
    scheduler.PopRunningTask(nullptr);
    scheduler.PushRunningTask(L"Scan");  // another job than "scan"
    scheduler.PopRunningTask(L"scan");
    CHILD_CHECK(runner.WaitIdle(20000));
    CHILD_CHECK(scheduler.IsWorking());
    CHILD_CHECK((listener.Take() == std::vector<std::wstring>{L"popped scan"}));
    CHILD_CHECK(Working() == "1");

    scheduler.PopRunningTask(L"Scan");
    CHILD_CHECK(runner.WaitIdle(20000));
    CHILD_CHECK(!scheduler.IsWorking());
    CHILD_CHECK((listener.Take() == std::vector<std::wstring>{L"popped Scan", L"working changed"}));
    CHILD_CHECK(Working() == "0");

    // A removed listener hears nothing more; the state file still follows.
    scheduler.RemoveListener(&listener);
    scheduler.RemoveListener(nullptr);
    scheduler.PushRunningTask(L"clean");
    CHILD_CHECK(runner.WaitIdle(20000));
    CHILD_CHECK(Working() == "1");
    scheduler.PopRunningTask(L"clean");
    CHILD_CHECK(runner.WaitIdle(20000));
    CHILD_CHECK(listener.Take().empty());
    CHILD_CHECK(Working() == "0");

    scheduler.DetachRunner();
    // Without runner nothing is posted any more.
    scheduler.PushRunningTask(L"late");
    CHILD_CHECK(!runner.IsBusy());
    runner.Stop();
    return 0;
}

TEST(TaskSchedulerMgrTest, JobsUpdateTheStateFileAndNotifyTheScanner) {
    ShellTestFolder folder({L"bgscan_standin.exe"});
    BgScanStandin scanner(folder.Path());
    ASSERT_TRUE(scanner.IsReady());
    ASSERT_EQ(0, folder.Run("sched_push_pop"));
    // One notice per write: working 1, 0, 1, 0.
    ExpectNotices(scanner.Notices(4), 4);
}

TEST(TaskSchedulerMgrTest, WithoutTheScannerNothingIsSentAndNothingFails) {
    ShellTestFolder folder;
    EXPECT_EQ(0, folder.Run("sched_push_pop"));
}

// A job still registered when the program ends.
QV_CHILD(sched_exit_while_working) {
    HostUnderTest t;
    PageModuleMgr& host = t.host;
    host.GetTaskSchedulerMgr()->PushRunningTask(L"scan");
    CHILD_CHECK(PollUntil([]() { return Working() == "1"; }));
    host.Uninit();
    CHILD_CHECK(Working() == "0");
    return 0;
}

TEST(TaskSchedulerMgrTest, StateFileNoLongerClaimsWorkAfterTheProgramEnded) {
    ShellTestFolder folder({L"bgscan_standin.exe"});
    BgScanStandin scanner(folder.Path());
    ASSERT_TRUE(scanner.IsReady());
    ASSERT_EQ(0, folder.Run("sched_exit_while_working"));
    EXPECT_EQ("0", ShellTestFolder::IniValue(folder.StateFile(), "forground_ui_progress", "working"));
    // The scanner hears of the start and of the end of the work.
    ExpectNotices(scanner.Notices(2), 2);
}

// At exit a listener call on the worker is sending a message to the UI thread.
QV_CHILD(sched_exit_with_running_update) {
    HostUnderTest t;
    FakeMainWindow& window = t.window;
    PageModuleMgr& host = t.host;

    struct Listener : lumora::ITaskSchedulerMgr::IListener {
        HWND target = nullptr;
        HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        LRESULT answer = 0;
        void OnWorkingStateChanged() override {}
        void OnTaskPopped(const wchar_t*) override {
            SetEvent(entered);
            answer = SendMessageW(target, FakeMainWindow::kPingMessage, 0, 0);
        }
    } listener;
    listener.target = window.GetHwnd();
    lumora::ITaskSchedulerMgr* scheduler = host.GetTaskSchedulerMgr();
    scheduler->AddListener(&listener);
    scheduler->PushRunningTask(L"clean");
    CHILD_CHECK(PollUntil([]() { return Working() == "1"; }));
    scheduler->PopRunningTask(L"clean");
    // Wait without serving messages: the worker is now blocked on this thread.
    CHILD_CHECK(WaitForSingleObject(listener.entered, 20000) == WAIT_OBJECT_0);
    host.Uninit();
    CHILD_CHECK(listener.answer == 1 && window.pings == 1);
    CHILD_CHECK(Working() == "0");
    CloseHandle(listener.entered);
    return 0;
}

TEST(TaskSchedulerMgrTest, ExitWithAnUpdateWaitingOnTheUiThreadCompletes) {
    ShellTestFolder folder;
    // A deadlock would leave the child running until the time-out (-1).
    EXPECT_EQ(0, folder.Run("sched_exit_with_running_update", {}, 30000));
}
