#pragma once
// Runs runnables on one worker thread of its own (a single-threaded COM apartment),
// after a delay, once or repeatedly, in due-time and posting order. Start() enables
// posting; the worker thread starts with the first post. Stop() and the destructor
// refuse posts at once, then wait for the worker; they must not be called from a task.
// A Start() during a Stop() waits for the stop to end, so a worker is only ever ended
// by the stop that took it; a worker whose wait fails is replaced at the next post.
#include <windows.h>

#include <list>

#include "KCritSec.h"
#include "KEvent.h"
#include "KSharedHandle.h"
#include "cf/taskmgr/Class_ThisCallFunc_0.h"
#include "cf/taskmgr/Class_ThisCallFunc_1.h"
#include "cf/taskmgr/Class_ThisCallFunc_2.h"
#include "cf/taskmgr/ITaskManager.h"
#include "cf/taskmgr/TaskData.h"
#include "cf/taskmgr/TaskFilter.h"

namespace cf {
namespace taskmgr {

class TaskManager : public ITaskManager {
public:
    TaskManager();
    virtual ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    TaskId PostTask(const RefPtr<IRunnable>& runnable, TaskKey key, DWORD delay) override;
    // A repeat count of 0 asks for no run at all: the post is refused (answers 0).
    TaskId PostRepeatTask(const RefPtr<IRunnable>& runnable, TaskKey key, DWORD delay, DWORD interval,
                          int repeatCount) override;
    TaskId PostGroupTask(const RefPtr<RefImpl>& group, const RefPtr<IRunnable>& runnable, TaskKey key,
                         DWORD delay) override;
    TaskId PostGroupRepeatTask(const RefPtr<RefImpl>& group, const RefPtr<IRunnable>& runnable, TaskKey key,
                               DWORD delay, DWORD interval, int repeatCount) override;

    void CancelTaskByKey(TaskKey key, bool wait) override;
    void CancelTaskById(TaskId id, bool wait) override;
    void CancelTaskByGroup(const RefPtr<RefImpl>& group, bool wait) override;

    void WaitTaskById(TaskId id, DWORD timeoutMs) override;
    void WaitTaskByKey(TaskKey key, DWORD timeoutMs) override;
    void WaitTaskByGroup(const RefPtr<RefImpl>& group, DWORD timeoutMs) override;
    bool WaitIdle(DWORD timeoutMs) override;

    bool HasTaskByKey(TaskKey key) override;
    bool HasTaskById(TaskId id) override;
    bool HasTaskByGroup(const RefPtr<RefImpl>& group) override;
    bool IsBusy() override;

    void Start();
    void Stop();

protected:
    typedef unsigned(__stdcall* ThreadEntry)(void*);
    // Starts the worker thread; null when it cannot be started. A seam for tests.
    virtual HANDLE BeginThread(ThreadEntry entry, void* argument);
    // The worker's wait for a new task or the stop: 0 a task, 1 the stop, -1 time-out,
    // -2 failure. A seam for tests.
    virtual int WaitForWork(DWORD timeoutMs);

private:
    struct StartRecord;
    static unsigned __stdcall ThreadMain(void* record);

    TaskId Post(const RefPtr<IRunnable>& runnable, const RefPtr<RefImpl>& group, TaskKey key, DWORD delay,
                DWORD interval, int repeatCount);
    TaskId NextId();
    bool EnsureWorker();
    bool HasWorker();
    bool IsWorkerThread() const;
    KSharedHandle TakeWorkerForStop();
    void FinishStop(const KSharedHandle& worker);
    void Cancel(const TaskFilter& filter, bool wait);
    void WaitWhile(const TaskFilter& filter, DWORD timeoutMs);
    bool Has(const TaskFilter& filter);

    void WorkerMain();
    bool WorkLoop();
    DWORD NextWaitTime();
    void RunDueTasks();
    RefPtr<TaskData> TakeDueTask();
    void FinishRun(const RefPtr<TaskData>& task, bool ran);

    bool running_;
    // A stop has taken the worker and not yet seen it end; Start waits for it.
    bool stopping_;
    // The worker in worker_ left its loop on a failed wait: it no longer takes tasks.
    bool workerLeft_;
    KSharedHandle worker_;
    KCritSec taskLock_;
    KCritSec threadLock_;
    std::list<RefPtr<TaskData>> pending_;
    KEvent newTaskEvent_;
    KEvent stopEvent_;
    volatile LONG workerThreadId_;
    RefPtr<TaskData> current_;
    TaskId nextId_;
    KCritSec idLock_;
};

}  // namespace taskmgr
}  // namespace cf
