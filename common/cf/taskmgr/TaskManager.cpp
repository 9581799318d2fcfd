#include "cf/taskmgr/TaskManager.h"

#include <objbase.h>
#include <process.h>

#include <iterator>

#include "KAutoLock.h"
#include "Log.h"
#include "cf/taskmgr/RunnableTask.h"

namespace cf {
namespace taskmgr {

namespace {

// Waits and cancels with wait look again at this pace; the worker also runs together
// the tasks that fall due within this margin of each other.
const DWORD kPollMs = 10;

}  // namespace

// Handed to the new thread, which frees it when the procedure returns.
struct TaskManager::StartRecord {
    TaskManager* object;
    void (TaskManager::*procedure)();
};

TaskManager::TaskManager() : running_(false), stopping_(false), workerLeft_(false), workerThreadId_(0), nextId_(0) {
    newTaskEvent_.Create();
    stopEvent_.Create();
}

TaskManager::~TaskManager() {
    // Posts are refused from here on, even while Stop was never called: a task still
    // running must not start a worker on an object being destroyed.
    FinishStop(TakeWorkerForStop());
    current_.Reset();
    newTaskEvent_.Close();
    stopEvent_.Close();
    pending_.clear();
}

TaskId TaskManager::PostTask(const RefPtr<IRunnable>& runnable, TaskKey key, DWORD delay) {
    return Post(runnable, RefPtr<RefImpl>(), key, delay, kNoInterval, 1);
}

TaskId TaskManager::PostRepeatTask(const RefPtr<IRunnable>& runnable, TaskKey key, DWORD delay, DWORD interval,
                                   int repeatCount) {
    return Post(runnable, RefPtr<RefImpl>(), key, delay, interval, repeatCount);
}

TaskId TaskManager::PostGroupTask(const RefPtr<RefImpl>& group, const RefPtr<IRunnable>& runnable, TaskKey key,
                                  DWORD delay) {
    return Post(runnable, group, key, delay, kNoInterval, 1);
}

TaskId TaskManager::PostGroupRepeatTask(const RefPtr<RefImpl>& group, const RefPtr<IRunnable>& runnable,
                                        TaskKey key, DWORD delay, DWORD interval, int repeatCount) {
    return Post(runnable, group, key, delay, interval, repeatCount);
}

TaskId TaskManager::Post(const RefPtr<IRunnable>& runnable, const RefPtr<RefImpl>& group, TaskKey key, DWORD delay,
                         DWORD interval, int repeatCount) {
    // A task that may never run would stay due for ever and keep the worker awake.
    if (repeatCount == 0) return 0;
    // Held to the end, so a post and a stop do not cross: a refused post takes no id.
    KAutoLock threadLock(threadLock_);
    if (!running_) return 0;
    RefPtr<TaskData> task = MakeRef<RunnableTask>(runnable);
    task->key = key;
    task->delay = delay;
    task->interval = interval;
    task->repeatCount = repeatCount;
    task->group = group;
    task->lastTick = GetTickCount();

    TaskId id = 0;
    {
        KAutoLock lock(taskLock_);
        id = NextId();
        task->id = id;
        pending_.push_back(task);
        newTaskEvent_.Set();
    }
    if (EnsureWorker()) return id;

    // Nothing would ever run it: take it back so no one waits for it.
    KAutoLock lock(taskLock_);
    pending_.remove_if([&task](const RefPtr<TaskData>& t) { return t.Get() == task.Get(); });
    return 0;
}

TaskId TaskManager::NextId() {
    KAutoLock lock(idLock_);
    if (++nextId_ == 0) nextId_ = 1;
    return nextId_;
}

bool TaskManager::EnsureWorker() {
    KAutoLock lock(threadLock_);
    if (!running_) return false;
    if (!worker_.Empty() && !workerLeft_) return true;
    if (!worker_.Empty()) {
        // The worker left on a failed wait and only has its ending left: let it end, then
        // replace it, so the tasks still pending run.
        WaitForSingleObject(worker_.Get(), INFINITE);
        worker_.Reset();
    }
    StartRecord* record = new StartRecord{this, &TaskManager::WorkerMain};
    HANDLE thread = BeginThread(&TaskManager::ThreadMain, record);
    if (!thread) {
        DWORD error = GetLastError();
        delete record;
        LOG_ERROR << L"TaskManager: the worker thread cannot be started, error " << error;
        return false;
    }
    worker_ = KSharedHandle(thread);
    workerLeft_ = false;
    return true;
}

HANDLE TaskManager::BeginThread(ThreadEntry entry, void* argument) {
    return reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, entry, argument, 0, nullptr));
}

int TaskManager::WaitForWork(DWORD timeoutMs) { return newTaskEvent_.WaitWith(stopEvent_, timeoutMs); }

unsigned __stdcall TaskManager::ThreadMain(void* argument) {
    StartRecord* record = static_cast<StartRecord*>(argument);
    (record->object->*record->procedure)();
    delete record;
    return 0;
}

bool TaskManager::HasWorker() {
    KAutoLock lock(threadLock_);
    return !worker_.Empty() && !workerLeft_;
}

bool TaskManager::IsWorkerThread() const {
    DWORD id = static_cast<DWORD>(workerThreadId_);
    return id != 0 && id == GetCurrentThreadId();
}

void TaskManager::CancelTaskByKey(TaskKey key, bool wait) { Cancel(TaskFilter::ByKey(key), wait); }

void TaskManager::CancelTaskById(TaskId id, bool wait) { Cancel(TaskFilter::ById(id), wait); }

void TaskManager::CancelTaskByGroup(const RefPtr<RefImpl>& group, bool wait) {
    Cancel(TaskFilter::ByGroup(group.Get()), wait);
}

void TaskManager::Cancel(const TaskFilter& filter, bool wait) {
    if (filter.Empty()) return;
    std::list<RefPtr<TaskData>> dropped;  // released after the lock: a runnable's end may post
    {
        KAutoLock lock(taskLock_);
        for (auto it = pending_.begin(); it != pending_.end();) {
            auto next = std::next(it);
            if (filter.Matches(it->Get())) dropped.splice(dropped.end(), pending_, it);
            it = next;
        }
        if (filter.Matches(current_.Get())) current_->cancelled = true;
    }
    dropped.clear();
    if (!wait || IsWorkerThread()) return;
    for (;;) {
        Sleep(kPollMs);
        KAutoLock lock(taskLock_);
        if (!filter.Matches(current_.Get())) return;
        current_->cancelled = true;
    }
}

void TaskManager::WaitTaskById(TaskId id, DWORD timeoutMs) { WaitWhile(TaskFilter::ById(id), timeoutMs); }

void TaskManager::WaitTaskByKey(TaskKey key, DWORD timeoutMs) { WaitWhile(TaskFilter::ByKey(key), timeoutMs); }

void TaskManager::WaitTaskByGroup(const RefPtr<RefImpl>& group, DWORD timeoutMs) {
    WaitWhile(TaskFilter::ByGroup(group.Get()), timeoutMs);
}

void TaskManager::WaitWhile(const TaskFilter& filter, DWORD timeoutMs) {
    // The worker would wait for itself; without a worker nothing would change.
    if (filter.Empty() || IsWorkerThread() || !HasWorker()) return;
    DWORD start = GetTickCount();
    while (Has(filter) && GetTickCount() - start < timeoutMs) Sleep(kPollMs);
}

bool TaskManager::WaitIdle(DWORD timeoutMs) {
    if (IsWorkerThread()) return !IsBusy();
    DWORD start = GetTickCount();
    while (IsBusy()) {
        // A manager without a worker never gets idle by waiting.
        if (!HasWorker() || GetTickCount() - start >= timeoutMs) return false;
        Sleep(kPollMs);
    }
    return true;
}

bool TaskManager::HasTaskByKey(TaskKey key) { return Has(TaskFilter::ByKey(key)); }

bool TaskManager::HasTaskById(TaskId id) { return Has(TaskFilter::ById(id)); }

bool TaskManager::HasTaskByGroup(const RefPtr<RefImpl>& group) { return Has(TaskFilter::ByGroup(group.Get())); }

bool TaskManager::Has(const TaskFilter& filter) {
    if (filter.Empty()) return false;
    KAutoLock lock(taskLock_);
    if (filter.Matches(current_.Get())) return true;
    for (const RefPtr<TaskData>& task : pending_) {
        if (filter.Matches(task.Get())) return true;
    }
    return false;
}

bool TaskManager::IsBusy() {
    KAutoLock lock(taskLock_);
    return current_ || !pending_.empty();
}

void TaskManager::Start() {
    // A stop under way still waits for the worker it took: posting resumes after it, so
    // no second worker runs beside the ending one and the stop signal is not lost.
    for (;;) {
        {
            KAutoLock lock(threadLock_);
            if (!stopping_) {
                running_ = true;
                return;
            }
            if (IsWorkerThread()) {
                LOG_ERROR << L"TaskManager::Start called from its worker while a stop waits for it; ignored";
                return;
            }
        }
        Sleep(kPollMs);
    }
}

void TaskManager::Stop() {
    KSharedHandle worker;
    {
        KAutoLock lock(threadLock_);
        if (!running_) return;
        if (IsWorkerThread()) {
            LOG_ERROR << L"TaskManager::Stop called from its own worker thread; ignored";
            return;
        }
        worker = TakeWorkerForStop();
    }
    FinishStop(worker);
}

// In one step under the thread lock: posts are refused, the worker is told to stop and
// taken, so no post can start another worker meanwhile.
KSharedHandle TaskManager::TakeWorkerForStop() {
    KAutoLock lock(threadLock_);
    running_ = false;
    stopping_ = true;
    stopEvent_.Set();
    KSharedHandle worker;
    worker.Swap(worker_);
    workerLeft_ = false;
    return worker;
}

void TaskManager::FinishStop(const KSharedHandle& worker) {
    if (!worker.Empty() && IsWorkerThread()) {
        // The stop signal stays set, so the worker leaves once its task returns.
        LOG_ERROR << L"TaskManager stopped from its own worker thread; not waiting for itself";
        return;
    }
    if (!worker.Empty()) WaitForSingleObject(worker.Get(), INFINITE);
    std::list<RefPtr<TaskData>> dropped;
    {
        KAutoLock lock(taskLock_);
        dropped.swap(pending_);
    }
    dropped.clear();  // a runnable's end may post: that is refused now, outside the locks
    KAutoLock lock(threadLock_);
    stopEvent_.Reset();
    stopping_ = false;
}

void TaskManager::WorkerMain() {
    DWORD self = GetCurrentThreadId();
    InterlockedExchange(&workerThreadId_, static_cast<LONG>(self));
    HRESULT com = CoInitialize(nullptr);
    if (!WorkLoop()) {
        LOG_ERROR << L"TaskManager: the worker's wait failed, error " << GetLastError()
                  << L"; the next post starts a new worker";
        // Only a stop's waiting takes this worker away, and no new one starts before it
        // ended: so the flag is this worker's (a new worker clears it).
        KAutoLock lock(threadLock_);
        workerLeft_ = true;
    }
    if (SUCCEEDED(com)) CoUninitialize();
    InterlockedCompareExchange(&workerThreadId_, 0, static_cast<LONG>(self));
}

// True when stopped, false when the wait failed.
bool TaskManager::WorkLoop() {
    for (;;) {
        int woke = WaitForWork(NextWaitTime());
        if (woke == 1) return true;
        if (woke != 0 && woke != -1) return false;
        newTaskEvent_.Reset();
        RunDueTasks();
    }
}

DWORD TaskManager::NextWaitTime() {
    KAutoLock lock(taskLock_);
    DWORD now = GetTickCount();
    DWORD wait = INFINITE;
    for (const RefPtr<TaskData>& task : pending_) {
        DWORD remaining = task->Remaining(now);
        if (remaining <= kPollMs) return remaining;
        if (remaining < wait) wait = remaining;
    }
    return wait;
}

void TaskManager::RunDueTasks() {
    for (;;) {
        RefPtr<TaskData> task = TakeDueTask();
        if (!task) return;
        bool run;
        {
            KAutoLock lock(taskLock_);
            run = task->CanRunAgain();  // a cancel may have come in between
        }
        if (run) task->Run();
        FinishRun(task, run);
    }
}

RefPtr<TaskData> TaskManager::TakeDueTask() {
    KAutoLock lock(taskLock_);
    DWORD now = GetTickCount();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (!(*it)->IsDue(now)) continue;
        RefPtr<TaskData> task = std::move(*it);
        pending_.erase(it);
        current_ = task;
        return task;
    }
    return RefPtr<TaskData>();
}

void TaskManager::FinishRun(const RefPtr<TaskData>& task, bool ran) {
    // Once stopping, a task goes no more into the list the stop empties: so a task
    // due again at once (interval 0) cannot keep the worker from its stop.
    bool stopping = WaitForSingleObject(stopEvent_.Handle(), 0) == WAIT_OBJECT_0;
    KAutoLock lock(taskLock_);
    current_.Reset();
    if (ran) ++task->runCount;
    if (stopping || !task->CanRunAgain()) return;
    task->lastTick = GetTickCount();  // the interval counts from the end of the run
    pending_.push_back(task);
}

}  // namespace taskmgr
}  // namespace cf
