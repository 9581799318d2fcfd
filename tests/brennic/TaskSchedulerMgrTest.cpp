// The task scheduler: registered jobs, listener calls, the state file's
// "forground_ui_progress" section and the notices to the background scanner; exit
// while jobs run. Each case runs in a child process from its own program folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BgScanStandin.h"
#include "KAutoLock.h"
#include "brennic/TaskSchedulerMgr.h"
#include "brennic/modules/AsRecordLock.h"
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

// A scheduler with a started runner of its own.
struct SchedulerOnRunner {
    SchedulerOnRunner() {
        runner.Start();
        scheduler.SetRunner(&runner);
    }
    cf::taskmgr::TaskManager runner;
    TaskSchedulerMgr scheduler;
};

}  // namespace

QV_CHILD(sched_push_pop) {
    SchedulerOnRunner s;
    cf::taskmgr::TaskManager& runner = s.runner;
    TaskSchedulerMgr& scheduler = s.scheduler;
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

// The session's end detaches the runner within its time: an update still running (a page's
// listener that does not return) is left to finish, a state file it cannot take (another
// program holds its lock) keeps the claim for now, and the exit, after that update ended,
// clears what the session's end could not, though a job is still registered.
namespace {

// Blocks in its first call until released.
struct BlockingListener : lumora::ITaskSchedulerMgr::IListener {
    HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    void OnWorkingStateChanged() override {}
    void OnTaskPopped(const wchar_t*) override {
        SetEvent(entered);
        WaitForSingleObject(release, 60000);
    }
    ~BlockingListener() {
        CloseHandle(entered);
        CloseHandle(release);
    }
};

// Runs on a thread of its own until `Stop`: holds the state file's lock, or owns a window
// of the background scanner's class that answers nothing.
class OtherHolder {
public:
    enum What { kStateFileLock, kDeafScanner };
    explicit OtherHolder(What what) : what_(what) {
        thread_ = CreateThread(nullptr, 0, &OtherHolder::Run, this, 0, nullptr);
        WaitForSingleObject(ready_, 20000);
    }
    ~OtherHolder() {
        Stop();
        WaitForSingleObject(thread_, 20000);
        CloseHandle(thread_);
        CloseHandle(ready_);
        CloseHandle(stop_);
    }
    void Stop() { SetEvent(stop_); }
    bool held = false;

private:
    static DWORD WINAPI Run(LPVOID self) {
        static_cast<OtherHolder*>(self)->Hold();
        return 0;
    }
    void Hold() {
        if (what_ == kStateFileLock) {
            AsRecordLock lock(5000);
            held = lock.IsHeld();
            SetEvent(ready_);
            WaitForSingleObject(stop_, 60000);
            return;
        }
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"bgscan_wndclass_{9A287557-E764-4a24-B6FD-5329048E867F}";
        RegisterClassW(&wc);
        HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        held = hwnd != nullptr;
        SetEvent(ready_);
        // Never reads its messages: a notice waits for the sender's time-out.
        WaitForSingleObject(stop_, 60000);
        if (hwnd) DestroyWindow(hwnd);
    }
    What what_;
    HANDLE ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread_ = nullptr;
};

const DWORD kSessionEndTimeMs = 300;

}  // namespace

QV_CHILD(sched_session_end_runner_bound) {
    SchedulerOnRunner s;
    BlockingListener listener;
    s.scheduler.AddListener(&listener);
    s.scheduler.PushRunningTask(L"scan");
    CHILD_CHECK(s.runner.WaitIdle(20000) && Working() == "1");
    s.scheduler.PopRunningTask(L"scan");
    CHILD_CHECK(WaitForSingleObject(listener.entered, 20000) == WAIT_OBJECT_0);
    // Another job meanwhile: the running update finds work again and writes nothing.
    s.scheduler.PushRunningTask(L"clean");
    {
        OtherHolder other(OtherHolder::kStateFileLock);
        CHILD_CHECK(other.held);
        // Unbounded, this would wait for the listener, which waits for this thread.
        s.scheduler.DetachRunner(kSessionEndTimeMs);
        CHILD_CHECK(WaitForSingleObject(listener.release, 0) == WAIT_TIMEOUT && s.runner.IsBusy());
        CHILD_CHECK(Working() == "1");
    }
    SetEvent(listener.release);
    // The exit: the update left running ends, and the claim goes.
    s.scheduler.DetachRunner();
    CHILD_CHECK(!s.runner.IsBusy() && Working() == "0");
    s.runner.Stop();
    return 0;
}

TEST(TaskSchedulerMgrTest, TheSessionsEndLeavesARunningUpdateAndTheExitClearsTheClaim) {
    ShellTestFolder folder;
    EXPECT_EQ(0, folder.Run("sched_session_end_runner_bound", {}, 30000));
}

// The scanner's notice after the claim was cleared takes no more than the time left.
QV_CHILD(sched_session_end_notice_bound) {
    SchedulerOnRunner s;
    s.scheduler.PushRunningTask(L"scan");
    CHILD_CHECK(s.runner.WaitIdle(20000) && Working() == "1");
    OtherHolder scanner(OtherHolder::kDeafScanner);
    CHILD_CHECK(scanner.held);
    const DWORD start = GetTickCount();
    s.scheduler.DetachRunner(kSessionEndTimeMs);
    const DWORD spent = GetTickCount() - start;
    CHILD_CHECK(Working() == "0");
    // The notice's own limit is 5 s; the margin is for a loaded machine.
    CHILD_CHECK(spent < kSessionEndTimeMs + 2500);
    s.runner.Stop();
    return 0;
}

TEST(TaskSchedulerMgrTest, TheSessionsEndWaitsForTheScannersNoticeOnlyItsTime) {
    ShellTestFolder folder;
    EXPECT_EQ(0, folder.Run("sched_session_end_notice_bound", {}, 30000));
}
