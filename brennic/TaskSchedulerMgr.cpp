/*
 * Keeps the set of running job names and turns its changes into a working flag in the state file,
 * a notice to the background scanner and listener calls. Pushes and pops alter the set under the
 * task lock and post a closure to the runner, which reads the set again when it runs, so the flag
 * follows the state at that moment. A second lock guards the listeners and is held through their
 * calls. At exit DetachRunner stops the posting, waits for a running update and withdraws a
 * leftover claim.
 */
#include "brennic/TaskSchedulerMgr.h"

#include "KAutoLock.h"
#include "Log.h"
#include "brennic/BgScanNotice.h"
#include "brennic/modules/AsRecord.h"
#include "brennic/modules/SentMessageWait.h"
#include "brennic/modules/WaitBudget.h"
#include "cf/taskmgr/Class_ThisCallFunc_0.h"
#include "cf/taskmgr/Class_ThisCallFunc_1.h"

namespace {
// At exit the "working" claim must go: the lock is tried this many times.
const int kExitClearAttempts = 10;
const DWORD kNoticeTimeoutMs = 5000;
}  // namespace

int TaskSchedulerMgr::GetInterfaceVersion() { return 1; }

bool TaskSchedulerMgr::IsWorking() {
    KAutoLock lock(taskLock_);
    return !tasks_.empty();
}

bool TaskSchedulerMgr::IsTaskRunning(const wchar_t* name) {
    if (!name) return false;
    KAutoLock lock(taskLock_);
    return tasks_.count(CString(name)) != 0;
}

void TaskSchedulerMgr::PushRunningTask(const wchar_t* name) {
    if (!name || !*name) return;
    KAutoLock lock(taskLock_);
    // A name counts once: pushing a running name again changes nothing, so a single pop ends it
    // however often it was pushed.
    if (!tasks_.insert(CString(name)).second) {
        LOG_INFO << L"TaskSchedulerMgr::PushRunningTask " << L"already exist task=" << name;
        return;
    }
    // Only the step from no job to one can turn the flag on: pushing A posts an update, pushing B
    // beside it posts none.
    if (tasks_.size() == 1)
        PostToRunner(cf::taskmgr::NewThisCallFunc0(this, &TaskSchedulerMgr::UpdateForgroundUIProgressWorkingState));
    LOG_INFO << L"TaskSchedulerMgr::PushRunningTask " << L"push success task=" << name;
}

void TaskSchedulerMgr::PopRunningTask(const wchar_t* name) {
    if (!name) return;
    KAutoLock lock(taskLock_);
    auto it = tasks_.find(CString(name));
    if (it == tasks_.end()) {
        LOG_INFO << L"TaskSchedulerMgr::PopRunningTask " << L"failed not find task=" << name;
        return;
    }
    LOG_INFO << L"TaskSchedulerMgr::PopRunningTask " << L"success task=" << name;
    tasks_.erase(it);
    // The closure carries its own copy of the name, because the caller's buffer may be gone by the
    // time the runner gets to it.
    PostToRunner(cf::taskmgr::NewThisCallFunc1(this, &TaskSchedulerMgr::OnTaskPopped, CString(name)));
}

void TaskSchedulerMgr::AddListener(IListener* listener) {
    if (!listener) return;
    KAutoLock lock(listenerLock_);
    listeners_.insert(listener);
}

void TaskSchedulerMgr::RemoveListener(IListener* listener) {
    if (!listener) return;
    KAutoLock lock(listenerLock_);
    listeners_.erase(listener);
}

// The runner is read under the task lock, where pushes and pops post: once it is taken
// away no further update can be posted.
void TaskSchedulerMgr::SetRunner(cf::taskmgr::ITaskManager* runner) {
    KAutoLock lock(taskLock_);
    runner_ = runner;
}

cf::taskmgr::ITaskManager* TaskSchedulerMgr::GetRunner() {
    KAutoLock lock(taskLock_);
    return runner_;
}

// Callers hold the task lock. With no runner set the update is dropped, though the set of jobs has
// already changed.
void TaskSchedulerMgr::PostToRunner(const cf::taskmgr::RefPtr<cf::taskmgr::IRunnable>& runnable) {
    if (runner_) runner_->PostTask(runnable, cf::taskmgr::KeyOf(this), 0);
}

void TaskSchedulerMgr::DetachRunner(DWORD waitMs) {
    const WaitBudget budget(waitMs);
    cf::taskmgr::ITaskManager* runner = nullptr;
    {
        KAutoLock lock(taskLock_);
        // A later call (the exit after the session's end) finishes what an earlier one
        // could not within its time: the update it left running, the state file.
        if (runner_) detached_ = runner_;
        // Cleared under the lock, so an update is either posted before this and met by the cancel
        // below, or not posted at all.
        runner_ = nullptr;
        runner = detached_;
    }
    if (!runner) return;
    const cf::taskmgr::TaskKey key = cf::taskmgr::KeyOf(this);
    runner->CancelTaskByKey(key, false);
    // A listener call may be sending a closure to this (the UI) thread right now.
    if (!WaitServingSentMessages([&]() { return runner->HasTaskByKey(key); }, budget.Left()))
        LOG_INFO << L"TaskSchedulerMgr::DetachRunner an update still runs after " << waitMs << L" ms, left to finish";
    // A "working" claim written earlier must not outlive the program.
    if (!mayClaimWorking_) return;
    for (int attempt = 0; attempt < kExitClearAttempts; ++attempt) {
        // The first attempt is made even with no time left, so a waitMs of 0 still gets one write;
        // later attempts need remaining budget.
        if (attempt > 0 && budget.Left() == 0) break;
        if (WriteWorkingState(false, budget.Left(AsRecordLock::kDefaultWaitMs))) {
            lastWorkingState_ = false;
            NotifyBgScanAction(budget.Left(kNoticeTimeoutMs));
            return;
        }
    }
    LOG_INFO << L"TaskSchedulerMgr::DetachRunner working state not cleared, state file locked";
}

void TaskSchedulerMgr::OnTaskPopped(CString name) {
    NotifyTaskPopped(name.GetString());
    // The set is asked again here: if B was pushed between A's pop and this run, the shell is
    // still working and the flag stays.
    if (!IsWorking()) UpdateAndNotify();
}

void TaskSchedulerMgr::UpdateAndNotify() {
    UpdateForgroundUIProgressWorkingState();
    NotifyWorkingChanged();
}

bool TaskSchedulerMgr::WriteWorkingState(bool working, DWORD lockWaitMs) {
    // Set before the write, so that DetachRunner on another thread already sees a claim whose save
    // is still under way.
    if (working) mayClaimWorking_ = true;
    bool saved = false;
    {
        AsRecord record(lockWaitMs);
        record.SetInt64(L"forground_ui_progress", L"working", working ? 1 : 0);
        record.SetInt64(L"forground_ui_progress", L"progress_id", GetCurrentProcessId());
        saved = record.Save();
    }
    // A failed save leaves the mark set, so a later DetachRunner tries again.
    if (saved && !working) mayClaimWorking_ = false;
    return saved;
}

void TaskSchedulerMgr::UpdateForgroundUIProgressWorkingState() {
    bool working = IsWorking();
    if (working == lastWorkingState_) return;
    LOG_INFO << L"TaskSchedulerMgr::UpdateForgroundUIProgressWorkingState bWorkingState=" << (working ? 1 : 0);
    lastWorkingState_ = working;
    // A skipped write (state file locked) is logged by the record.
    WriteWorkingState(working, AsRecordLock::kDefaultWaitMs);
    NotifyBgScanAction();
}

void TaskSchedulerMgr::NotifyTaskPopped(const wchar_t* name) {
    KAutoLock lock(listenerLock_);
    if (listeners_.empty()) return;
    // Looping over a copy keeps the iteration valid if a listener call changes the set, and the
    // count check skips a listener removed meanwhile.
    std::set<IListener*> copy = listeners_;
    for (IListener* listener : copy)
        if (listeners_.count(listener)) listener->OnTaskPopped(name);
}

void TaskSchedulerMgr::NotifyWorkingChanged() {
    KAutoLock lock(listenerLock_);
    if (listeners_.empty()) return;
    std::set<IListener*> copy = listeners_;
    for (IListener* listener : copy)
        if (listeners_.count(listener)) listener->OnWorkingStateChanged();
}
