#pragma once
// Delayed, repeated and cancellable work on one worker thread. Operations keep this
// order. Runnables and groups are passed as holders; delays, intervals and time-outs
// are milliseconds (INFINITE as a time-out waits without limit).
#include "cf/taskmgr/IRunnable.h"
#include "cf/taskmgr/RefPtr.h"
#include "cf/taskmgr/TaskTypes.h"

namespace cf {
namespace taskmgr {

class ITaskManager {
public:
    // Each post answers the new task's id, or 0 when the task was not taken.
    virtual TaskId PostTask(const RefPtr<IRunnable>& runnable, TaskKey key, DWORD delay) = 0;
    // repeatCount: how many runs (kRepeatForever: until cancelled); the interval
    // counts from the end of one run to the start of the next.
    virtual TaskId PostRepeatTask(const RefPtr<IRunnable>& runnable, TaskKey key, DWORD delay, DWORD interval,
                                  int repeatCount) = 0;
    virtual TaskId PostGroupTask(const RefPtr<RefImpl>& group, const RefPtr<IRunnable>& runnable, TaskKey key,
                                 DWORD delay) = 0;
    virtual TaskId PostGroupRepeatTask(const RefPtr<RefImpl>& group, const RefPtr<IRunnable>& runnable, TaskKey key,
                                       DWORD delay, DWORD interval, int repeatCount) = 0;

    // Pending tasks are dropped; a running one is not run again. With wait, returns
    // only when the running task has finished (at once on the worker thread).
    virtual void CancelTaskByKey(TaskKey key, bool wait) = 0;
    virtual void CancelTaskById(TaskId id, bool wait) = 0;
    virtual void CancelTaskByGroup(const RefPtr<RefImpl>& group, bool wait) = 0;

    // Wait while a matching task is pending or running, up to the time-out.
    virtual void WaitTaskById(TaskId id, DWORD timeoutMs) = 0;
    virtual void WaitTaskByKey(TaskKey key, DWORD timeoutMs) = 0;
    virtual void WaitTaskByGroup(const RefPtr<RefImpl>& group, DWORD timeoutMs) = 0;
    // True when no task is pending or running within the time-out.
    virtual bool WaitIdle(DWORD timeoutMs) = 0;

    virtual bool HasTaskByKey(TaskKey key) = 0;
    virtual bool HasTaskById(TaskId id) = 0;
    virtual bool HasTaskByGroup(const RefPtr<RefImpl>& group) = 0;
    virtual bool IsBusy() = 0;

protected:
    ~ITaskManager() {}
};

}  // namespace taskmgr
}  // namespace cf
