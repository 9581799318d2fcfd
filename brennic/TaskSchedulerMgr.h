#pragma once
// Register of the page modules' running jobs. While any job runs the shell counts as
// working in the foreground: the state file says so and the background scanner is told,
// so that it holds back. State-file writes, scanner notices and listener calls run on
// the runner (the delayed-task worker), one at a time.
#include <atomic>
#include <set>

#include "CString.h"
#include "KCritSec.h"
#include "brennic/ITaskSchedulerMgr.h"
#include "cf/taskmgr/ITaskManager.h"

class TaskSchedulerMgr final : public lumora::ITaskSchedulerMgr {
public:
    TaskSchedulerMgr() = default;
    ~TaskSchedulerMgr() = default;
    TaskSchedulerMgr(const TaskSchedulerMgr&) = delete;
    TaskSchedulerMgr& operator=(const TaskSchedulerMgr&) = delete;

    // lumora::ITaskSchedulerMgr, in slot order; slots 1 to 6 may be called on any thread.
    int GetInterfaceVersion() override;
    bool IsWorking() override;
    bool IsTaskRunning(const wchar_t* name) override;
    void PushRunningTask(const wchar_t* name) override;
    void PopRunningTask(const wchar_t* name) override;
    void AddListener(IListener* listener) override;
    void RemoveListener(IListener* listener) override;

    void SetRunner(cf::taskmgr::ITaskManager* runner);
    // At exit, on the UI thread: takes the runner away, cancels its pending updates and
    // waits for a running one (serving what it sends to this thread meanwhile), then
    // makes sure the state file no longer says the shell is working. Within waitMs when
    // given (the session's end): a running update is then left to finish, and the state
    // file is tried at least once; a later call (the exit) waits for that update and
    // clears the state file then.
    void DetachRunner(DWORD waitMs = INFINITE);

    // On the runner.
    void UpdateForgroundUIProgressWorkingState();
    void OnTaskPopped(CString name);
    void UpdateAndNotify();
    void NotifyTaskPopped(const wchar_t* name);
    void NotifyWorkingChanged();

private:
    void PostToRunner(const cf::taskmgr::RefPtr<cf::taskmgr::IRunnable>& runnable);
    // One state-file access; false when nothing could be written.
    bool WriteWorkingState(bool working, DWORD lockWaitMs);
    cf::taskmgr::ITaskManager* GetRunner();

    KCritSec taskLock_;
    std::set<CString> tasks_;
    KCritSec listenerLock_;
    std::set<IListener*> listeners_;
    cf::taskmgr::ITaskManager* runner_ = nullptr;
    // The runner taken away, still waited for by a later DetachRunner.
    cf::taskmgr::ITaskManager* detached_ = nullptr;
    // Read by the UI thread beside an update the session's end did not wait for.
    std::atomic<bool> lastWorkingState_{false};
    // Set once working = 1 may be in the state file, cleared when working = 0 was saved.
    std::atomic<bool> mayClaimWorking_{false};
};
