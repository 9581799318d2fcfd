// The task manager on a real worker thread: order, repeats, cancels, waits, stop and
// restart, and a worker that cannot be started. Timing asserts are lower bounds or
// generous deadlines, never tight windows: Wine's timing jitters.
#include <gtest/gtest.h>
#include <objbase.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cf/taskmgr/TaskManager.h"

using namespace cf::taskmgr;

namespace {

// Upper limit for waits that should succeed. A passing test does not use it up; it only turns a
// hang into a failure.
const DWORD kDeadlineMs = 20000;
// GetTickCount may step by a few milliseconds; lower bounds allow for that.
const DWORD kTickSlackMs = 20;

// A runnable made of a function, counting its own destruction.
class FuncRunnable : public IRunnable {
public:
    // The counter may be null. If it is given, it must outlive the runnable, since the destructor
    // writes to it, possibly on the worker thread.
    FuncRunnable(std::function<void()> body, std::atomic<int>* destroyed)
        : body_(std::move(body)), destroyed_(destroyed) {}
    ~FuncRunnable() override {
        if (destroyed_) ++*destroyed_;
    }
    void Run() override { body_(); }

private:
    std::function<void()> body_;
    std::atomic<int>* destroyed_;
};

// Attach takes over the reference that the new object starts with instead of adding one. Otherwise
// the count would never reach zero and the destruction counters would stay at 0.
RefPtr<IRunnable> Task(std::function<void()> body, std::atomic<int>* destroyed = nullptr) {
    return RefPtr<IRunnable>::Attach(new FuncRunnable(std::move(body), destroyed));
}

// A manual-reset event that starts unset. Once set it stays set, so several waits and later
// IsSet() polls see the same signal.
class Event {
public:
    Event() : h_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(h_); }
    void Set() { SetEvent(h_); }
    bool Wait(DWORD ms = kDeadlineMs) { return WaitForSingleObject(h_, ms) == WAIT_OBJECT_0; }
    bool IsSet() { return Wait(0); }

private:
    HANDLE h_;
};

// Names of the tasks in the order they ran, with the tick of each start and end.
class RunLog {
public:
    // Runs on the worker while the test thread may be reading, hence the lock; Names() returns a
    // copy for the same reason.
    void Add(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        names_.push_back(name);
    }
    std::vector<std::string> Names() {
        std::lock_guard<std::mutex> lock(mutex_);
        return names_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> names_;
};

// Polls until the condition holds or the deadline passes.
bool WaitUntil(const std::function<bool()>& condition, DWORD ms = kDeadlineMs) {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // is 32 ms.
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(5);
    }
    return true;
}

// Runs a call on another thread so a test can see whether it returns.
class Background {
public:
    explicit Background(std::function<void()> call) : call_(std::move(call)) {
        // Started in the constructor's body, when call_ and done_ already exist, because the new
        // thread may use both at once.
        thread_ = CreateThread(nullptr, 0, &Background::Main, this, 0, nullptr);
    }
    // Waits for the thread, since the call usually holds references to locals of the test and the
    // thread still uses this object's members. Tests put a Background in an inner block so that
    // this wait comes before the checks that follow.
    ~Background() {
        WaitForSingleObject(thread_, kDeadlineMs);
        CloseHandle(thread_);
    }
    bool Done() { return done_.IsSet(); }
    bool WaitDone(DWORD ms = kDeadlineMs) { return done_.Wait(ms); }

private:
    static DWORD WINAPI Main(void* self) {
        Background* b = static_cast<Background*>(self);
        b->call_();
        // Set only after the call has returned, so Done() means that the call is over, not merely
        // begun.
        b->done_.Set();
        return 0;
    }
    std::function<void()> call_;
    Event done_;
    HANDLE thread_;
};

// Gives each test a started manager and stops it afterwards. The stop in TearDown ends the worker
// before the log and the events, which tasks use, are destroyed. Tests that stop the manager
// themselves rely on a second Stop being harmless.
class TaskManagerTest : public testing::Test {
protected:
    void SetUp() override { manager_.Start(); }
    void TearDown() override { manager_.Stop(); }

    // Posts a task that blocks the worker until Release() so later posts queue up.
    TaskId Block() {
        // Returns only when the worker is inside this task, so what is posted next is sure to
        // queue. Both events stay set once used, so this can hold the worker only once per test.
        TaskId id = manager_.PostTask(Task([this] {
                                          blocking_.Set();
                                          // This wait has a deadline too: if a test fails before
                                          // it calls Release(), the worker comes free after 20 s
                                          // and TearDown can finish.
                                          gate_.Wait();
                                      }),
                                      0, 0);
        EXPECT_TRUE(blocking_.Wait());
        return id;
    }
    void Release() { gate_.Set(); }

    TaskManager manager_;
    RunLog log_;
    Event blocking_;
    Event gate_;
};

TEST_F(TaskManagerTest, ShorterDelayRunsFirstAndDelayCountsFromThePost) {
    // The worker is started first: one started late, when both are due, rightly runs them
    // in posting order, and a thread start on a loaded machine took 2 s. The longer delay
    // leaves room for a stall between the two posts.
    manager_.PostTask(Task([] {}), 0, 0);
    ASSERT_TRUE(manager_.WaitIdle(kDeadlineMs));
    // Taken before the posts, so the measured time can only be longer than the real delay and the
    // lower bound stays valid.
    DWORD posted = GetTickCount();
    std::atomic<DWORD> ranAt{0};
    manager_.PostTask(Task([this] { log_.Add("2000"); }), 0, 2000);
    manager_.PostTask(Task([this, &ranAt] {
                          ranAt = GetTickCount();
                          log_.Add("100");
                      }),
                      0, 100);
    ASSERT_TRUE(manager_.WaitIdle(kDeadlineMs));
    EXPECT_EQ((std::vector<std::string>{"100", "2000"}), log_.Names());
    // The slack is added on the left to avoid going below zero in unsigned arithmetic. A measured
    // 85 ms passes as 105.
    EXPECT_GE(ranAt - posted + kTickSlackMs, 100u);
}

// With the worker held, the three tasks queue in posting order. R is due again at once after its
// first run, but it is put behind A and B, which gives R, A, B, R.
TEST_F(TaskManagerTest, DueTasksRunInPostingOrderAndARepeatGoesBehindThePending) {
    Block();
    manager_.PostRepeatTask(Task([this] { log_.Add("R"); }), 0, 0, 0, 2);
    manager_.PostTask(Task([this] { log_.Add("A"); }), 0, 0);
    manager_.PostTask(Task([this] { log_.Add("B"); }), 0, 0);
    Release();
    ASSERT_TRUE(manager_.WaitIdle(kDeadlineMs));
    EXPECT_EQ((std::vector<std::string>{"R", "A", "B", "R"}), log_.Names());
}

TEST_F(TaskManagerTest, RepeatRunsItsCountWithTheIntervalFromTheEndOfEachRun) {
    const DWORD kInterval = 300, kRunMs = 150;
    std::mutex m;
    std::vector<std::pair<DWORD, DWORD>> runs;  // start and end tick of each run
    manager_.PostRepeatTask(Task([&] {
                                DWORD start = GetTickCount();
                                Sleep(kRunMs);
                                std::lock_guard<std::mutex> lock(m);
                                runs.emplace_back(start, GetTickCount());
                            }),
                            0, 0, kInterval, 3);
    // A repeating task keeps the manager busy until its last run, so after this wait the three
    // runs are complete.
    ASSERT_TRUE(manager_.WaitIdle(kDeadlineMs));
    ASSERT_EQ(3u, runs.size());
    for (size_t i = 1; i < runs.size(); ++i) {
        // Measures from the end of one run to the start of the next. If the interval counted from
        // the start of a run, the gap would be about 300 - 150 = 150 ms and fail even with the
        // slack.
        EXPECT_GE(runs[i].first - runs[i - 1].second + kTickSlackMs, kInterval) << "run " << i;
    }
}

TEST_F(TaskManagerTest, UnlimitedRepeatRunsUntilCancelled) {
    std::atomic<int> runs{0};
    TaskId id = manager_.PostRepeatTask(Task([&] { ++runs; }), 0, 0, 20, kRepeatForever);
    ASSERT_TRUE(WaitUntil([&] { return runs >= 3; }));
    manager_.CancelTaskById(id, true);
    // Safe to read as the final number, because the cancel was told to wait for a run in progress.
    int after = runs;
    EXPECT_FALSE(manager_.HasTaskById(id));
    // Ten intervals of 20 ms, long enough for a repeat that was not really cancelled to show
    // itself.
    Sleep(200);
    EXPECT_EQ(after, runs.load());
}

TEST_F(TaskManagerTest, CancelOwnKeyFromInsideTheTaskReturnsAtOnceAndStopsTheRepeat) {
    // Only the address matters: it gives a key that no other object in the process shares.
    static int owner;
    TaskKey key = KeyOf(&owner);
    std::atomic<int> runs{0};
    Event cancelReturned;
    manager_.PostRepeatTask(Task([&] {
                                ++runs;
                                // Asks for a wait while running on the worker itself. Waiting for
                                // the own task would never end, so the call must return at once
                                // and only prevent further runs.
                                manager_.CancelTaskByKey(key, true);
                                cancelReturned.Set();
                            }),
                            key, 0, 0, kRepeatForever);
    ASSERT_TRUE(cancelReturned.Wait());
    ASSERT_TRUE(manager_.WaitIdle(kDeadlineMs));
    EXPECT_EQ(1, runs.load());
    EXPECT_FALSE(manager_.HasTaskByKey(key));
}

TEST_F(TaskManagerTest, CancelWithWaitReturnsOnlyAfterTheRunningTaskEnds) {
    std::atomic<bool> runEnded{false};
    std::atomic<int> runs{0};
    Event started;
    TaskId id = manager_.PostRepeatTask(Task([&] {
                                            ++runs;
                                            started.Set();
                                            gate_.Wait();
                                            runEnded = true;
                                        }),
                                        0, 0, 0, kRepeatForever);
    ASSERT_TRUE(started.Wait());
    // Takes the value of runEnded at the moment the cancel returns. Looking at runEnded later
    // would prove nothing, as the task would have ended by then anyway.
    std::atomic<bool> endedBeforeReturn{false};
    std::atomic<bool> cancelling{false};
    {
        Background cancel([&] {
            cancelling = true;
            manager_.CancelTaskById(id, true);
            endedBeforeReturn = runEnded.load();
        });
        // Released before the cancel was made, the repeat would rightly run again: on a
        // loaded machine the thread can start late.
        ASSERT_TRUE(WaitUntil([&] { return cancelling.load(); }));
        // Gives the cancel time to return too early. It must still be waiting, because the task is
        // held at the gate.
        Sleep(200);
        EXPECT_FALSE(cancel.Done());
        Release();
        ASSERT_TRUE(cancel.WaitDone());
    }
    EXPECT_TRUE(endedBeforeReturn);
    EXPECT_TRUE(manager_.WaitIdle(kDeadlineMs));
    // The repeat was due again at once and without limit, so a single run shows that the cancel
    // took effect before the task ended.
    EXPECT_EQ(1, runs.load());
}

TEST_F(TaskManagerTest, CancelByGroupDropsOnlyThatGroupsTasks) {
    class Group : public RefImpl {};
    RefPtr<RefImpl> group = MakeRef<Group>(), other = MakeRef<Group>();
    std::atomic<int> destroyed{0};
    // Keeps the posted tasks in the queue, so that the cancel meets them before they run.
    Block();
    manager_.PostGroupTask(group, Task([this] { log_.Add("g1"); }, &destroyed), 0, 0);
    manager_.PostGroupRepeatTask(group, Task([this] { log_.Add("g2"); }, &destroyed), 0, 0, 10, 5);
    manager_.PostGroupTask(other, Task([this] { log_.Add("o"); }), 0, 0);
    manager_.PostTask(Task([this] { log_.Add("n"); }), 0, 0);
    EXPECT_TRUE(manager_.HasTaskByGroup(group));
    // Returns although the worker is still held and a wait is asked for: the running task does not
    // belong to the group.
    manager_.CancelTaskByGroup(group, true);
    EXPECT_FALSE(manager_.HasTaskByGroup(group));
    EXPECT_EQ(2, destroyed.load());  // dropped tasks let go of their runnables
    Release();
    ASSERT_TRUE(manager_.WaitIdle(kDeadlineMs));
    EXPECT_EQ((std::vector<std::string>{"o", "n"}), log_.Names());
    // Only the local pointer is left, so the dropped tasks gave up their references to the group
    // as well as their runnables.
    EXPECT_EQ(1, group->RefCount());  // nothing holds the group any more
}

TEST_F(TaskManagerTest, WaitByKeyReturnsWhenTheKeysTasksAreDone) {
    static int owner;
    std::atomic<int> runs{0};
    manager_.PostTask(Task([&] { ++runs; }), KeyOf(&owner), 200);
    manager_.PostTask(Task([&] { ++runs; }), KeyOf(&owner), 300);
    // Both tasks are delayed, by 200 and 300 ms, so the wait has to cover tasks that are not yet
    // due and must not end after the first.
    manager_.WaitTaskByKey(KeyOf(&owner), kDeadlineMs);
    EXPECT_EQ(2, runs.load());
    EXPECT_FALSE(manager_.HasTaskByKey(KeyOf(&owner)));
}

TEST_F(TaskManagerTest, ZeroKeyZeroIdAndNullGroupMatchNothing) {
    Block();
    // This task has key 0 and no group, so it would be hit if zero or null were compared like any
    // other value. It must still be there after the three cancels.
    TaskId id = manager_.PostTask(Task([] {}), 0, 0);
    EXPECT_NE(0u, id);
    EXPECT_FALSE(manager_.HasTaskByKey(0));
    EXPECT_FALSE(manager_.HasTaskById(0));
    EXPECT_FALSE(manager_.HasTaskByGroup(RefPtr<RefImpl>()));
    manager_.CancelTaskByKey(0, true);
    manager_.CancelTaskById(0, true);
    manager_.CancelTaskByGroup(RefPtr<RefImpl>(), true);
    EXPECT_TRUE(manager_.HasTaskById(id));
    Release();
}

TEST_F(TaskManagerTest, WaitIdleWithZeroTimeoutAnswersAtOnceOnABusyManager) {
    Block();
    DWORD start = GetTickCount();
    EXPECT_FALSE(manager_.WaitIdle(0));
    // Far above what an immediate answer needs, so a slow machine does not fail the test, yet well
    // below the 20 s for which the worker can be held.
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_TRUE(manager_.IsBusy());
    Release();
    EXPECT_TRUE(manager_.WaitIdle(kDeadlineMs));
    EXPECT_FALSE(manager_.IsBusy());
}

TEST_F(TaskManagerTest, StopRunsTheDueTasksDropsThePendingAndIdsGoOnAfterStart) {
    std::atomic<int> destroyed{0};
    Block();
    TaskId due = manager_.PostTask(Task([this] { log_.Add("due"); }), 0, 0);
    TaskId later = manager_.PostTask(Task([this] { log_.Add("later"); }, &destroyed), 0, 60000);
    // Follows the highest id handed out, because the loop below posts an unknown number of tasks
    // before the stop begins.
    TaskId last = later;
    {
        // On a second thread, because Stop waits for the worker, which stays blocked until
        // Release() below.
        Background stop([this] { manager_.Stop(); });
        // Posts go on being taken until the stop has begun.
        ASSERT_TRUE(WaitUntil([&] {
            TaskId id = manager_.PostTask(Task([] {}), 0, 0);
            if (id != 0) last = id;
            return id == 0;
        }));
        Release();
        ASSERT_TRUE(stop.WaitDone());
    }
    // The empty tasks posted in the loop leave no trace in the log. "later" was 60 s away, so the
    // stop drops it and its runnable is destroyed.
    EXPECT_EQ((std::vector<std::string>{"due"}), log_.Names());
    EXPECT_FALSE(manager_.HasTaskById(later));
    EXPECT_FALSE(manager_.IsBusy());
    EXPECT_EQ(1, destroyed.load());
    EXPECT_EQ(0u, manager_.PostTask(Task([] {}), 0, 0));

    manager_.Start();
    Event ran;
    TaskId next = manager_.PostTask(Task([&] { ran.Set(); }), 0, 0);
    // Ids are not reset by a restart, and the refused posts have not used any up, so the next id
    // follows directly on the last one accepted.
    EXPECT_EQ(last + 1, next);
    EXPECT_GT(later, due);
    EXPECT_TRUE(ran.Wait());
}

// A Start while a Stop still waits for its worker: the start waits for the stop, which
// still ends its worker, and the manager then runs tasks again on a new one.
TEST_F(TaskManagerTest, StartDuringAStopWaitsForTheStopAndTheManagerRunsTasksAfter) {
    Block();
    {
        Background stop([this] { manager_.Stop(); });
        // The stop has begun once posts are refused.
        ASSERT_TRUE(WaitUntil([&] { return manager_.PostTask(Task([] {}), 0, 0) == 0; }));
        Background start([this] { manager_.Start(); });
        // The stop cannot finish while the worker is blocked, so the start must still be waiting
        // after 300 ms.
        EXPECT_FALSE(start.WaitDone(300));
        Release();
        ASSERT_TRUE(stop.WaitDone());
        ASSERT_TRUE(start.WaitDone());
    }
    Event ran;
    EXPECT_NE(0u, manager_.PostTask(Task([&] { ran.Set(); }), 0, 0));
    EXPECT_TRUE(ran.Wait());
    EXPECT_TRUE(manager_.WaitIdle(kDeadlineMs));
}

// The task is always due again when the worker looks for work. A stop that ran due tasks until
// none was left would never end, so it must not wait for the repeat to run out.
TEST_F(TaskManagerTest, StopEndsAWorkerKeptBusyByATaskDueAgainAtOnce) {
    std::atomic<int> runs{0};
    manager_.PostRepeatTask(Task([&] { ++runs; }), 0, 0, 0, kRepeatForever);
    ASSERT_TRUE(WaitUntil([&] { return runs > 10; }));
    // Run in the background so that a stop which hangs shows up as a failed wait in this test.
    Background stop([this] { manager_.Stop(); });
    EXPECT_TRUE(stop.WaitDone());
    EXPECT_FALSE(manager_.IsBusy());
}

// A count of 0 is refused with id 0 for plain and group tasks alike. Nothing may stay queued,
// which the idle answer without any waiting shows.
TEST_F(TaskManagerTest, RepeatCountZeroIsRefusedAndNeverRuns) {
    std::atomic<int> runs{0};
    EXPECT_EQ(0u, manager_.PostRepeatTask(Task([&] { ++runs; }), 0, 0, 10, 0));
    class Group : public RefImpl {};
    RefPtr<RefImpl> group = MakeRef<Group>();
    EXPECT_EQ(0u, manager_.PostGroupRepeatTask(group, Task([&] { ++runs; }), 0, 0, 10, 0));
    EXPECT_FALSE(manager_.IsBusy());
    EXPECT_TRUE(manager_.WaitIdle(0));
    // The worker stays usable.
    Event ran;
    EXPECT_NE(0u, manager_.PostTask(Task([&] { ran.Set(); }), 0, 0));
    EXPECT_TRUE(ran.Wait());
    EXPECT_EQ(0, runs.load());
}

TEST_F(TaskManagerTest, WorkerIsASingleThreadedApartmentAndStopFromATaskIsIgnored) {
    Event ran;
    HRESULT multi = S_OK;
    TaskId second = 1;
    manager_.PostTask(Task([&] {
                          // Asking for the other threading model on a thread that already is a
                          // single-threaded apartment answers RPC_E_CHANGED_MODE. If it succeeds
                          // instead, it has to be balanced by CoUninitialize.
                          multi = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
                          if (SUCCEEDED(multi)) CoUninitialize();
                          manager_.Stop();  // would wait for itself
                          // Accepted only if the Stop before it changed nothing; a stop that had
                          // begun would refuse the post with 0.
                          second = manager_.PostTask(Task([] {}), 0, 0);
                          ran.Set();
                      }),
                      0, 0);
    ASSERT_TRUE(ran.Wait());
    EXPECT_EQ(RPC_E_CHANGED_MODE, multi);
    EXPECT_NE(0u, second);
    EXPECT_TRUE(manager_.WaitIdle(kDeadlineMs));
}

TEST(TaskManagerStates, PostBeforeStartAnswersZero) {
    TaskManager manager;
    EXPECT_EQ(0u, manager.PostTask(Task([] {}), 0, 0));
    EXPECT_FALSE(manager.IsBusy());
    // Without a worker and without tasks the manager counts as idle, so even an unlimited wait
    // answers at once.
    EXPECT_TRUE(manager.WaitIdle(INFINITE));
}

// A manager whose first attempts to start the worker fail.
class FailingStartManager : public TaskManager {
public:
    std::atomic<int> failuresLeft{1};
    std::atomic<int> attempts{0};

protected:
    // Stands in for the step that creates the thread: it fails as long as failures are left, with
    // an error code set as a failing system call would, and then passes on to the real one.
    HANDLE BeginThread(ThreadEntry entry, void* argument) override {
        ++attempts;
        if (failuresLeft > 0) {
            --failuresLeft;
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        return TaskManager::BeginThread(entry, argument);
    }
};

TEST(TaskManagerStates, FailedWorkerStartAnswersZeroLeavesNothingAndTheNextPostRetries) {
    FailingStartManager manager;
    manager.Start();
    std::atomic<int> destroyed{0};
    std::atomic<int> runs{0};
    static int owner;
    // The worker is started by the first post, not by Start(), so this is where the failure
    // appears. The post answers 0 and must take its task back out of the queue.
    EXPECT_EQ(0u, manager.PostTask(Task([&] { ++runs; }, &destroyed), KeyOf(&owner), 0));
    EXPECT_EQ(1, destroyed.load());
    EXPECT_FALSE(manager.IsBusy());
    EXPECT_FALSE(manager.HasTaskByKey(KeyOf(&owner)));
    {
        // The exit path's unlimited waits must not hang on a manager without worker.
        Background wait([&] {
            manager.WaitTaskByKey(KeyOf(&owner), INFINITE);
            manager.WaitIdle(INFINITE);
        });
        EXPECT_TRUE(wait.WaitDone());
    }
    Event ran;
    TaskId id = manager.PostTask(Task([&] {
                                     ++runs;
                                     ran.Set();
                                 }),
                                 0, 0);
    EXPECT_NE(0u, id);
    EXPECT_TRUE(ran.Wait());
    // One attempt for each post: the first failed, the second succeeded. The single run counted
    // below belongs to the second task, as the first was dropped.
    EXPECT_EQ(2, manager.attempts.load());
    EXPECT_TRUE(manager.WaitIdle(kDeadlineMs));
    EXPECT_EQ(1, runs.load());
    manager.Stop();
}

// Destroying a manager refuses posts at once, even from a task still running on its
// worker: none may start a worker on the dying object.
TEST(TaskManagerStates, PostsFromATaskRunningDuringTheDestructionAreRefused) {
    // On the heap, so that the test can destroy it at a chosen moment, while a task is running.
    TaskManager* manager = new TaskManager;
    manager->Start();
    Event started;
    std::atomic<bool> refused{false};
    manager->PostTask(Task([&] {
                          started.Set();
                          // Keeps posting until a post is refused, which happens only once the
                          // destruction has begun on the other thread. The limit of 5 s lets the
                          // task end, and the test fail, if no refusal comes.
                          refused = WaitUntil(
                              [&] { return manager->PostTask(Task([] {}), 0, 0) == 0; }, 5000);
                      }),
                      0, 0);
    // The destruction must not begin before the task runs, or the task might never get to post.
    ASSERT_TRUE(started.Wait());
    delete manager;  // waits for the task
    EXPECT_TRUE(refused.load());
}

// A manager whose worker's first wait fails.
class FailingWaitManager : public TaskManager {
public:
    // Stops the worker while this class is still whole. The worker calls WaitForWork and uses the
    // members above it, and these are gone by the time the base destructor runs.
    ~FailingWaitManager() override { Stop(); }
    std::atomic<int> failuresLeft{1};
    std::atomic<int> starts{0};
    Event failed;

protected:
    HANDLE BeginThread(ThreadEntry entry, void* argument) override {
        ++starts;
        return TaskManager::BeginThread(entry, argument);
    }
    // The first call reports a failure without waiting, and the worker leaves because of it. Later
    // calls, made by the replacement, wait as usual.
    int WaitForWork(DWORD timeoutMs) override {
        if (failuresLeft > 0) {
            --failuresLeft;
            failed.Set();
            return -2;
        }
        return TaskManager::WaitForWork(timeoutMs);
    }
};

TEST(TaskManagerStates, WorkerLeftOnAFailedWaitIsReplacedAtTheNextPostAndWaitsDoNotHang) {
    FailingWaitManager manager;
    manager.Start();
    std::vector<std::string> order;
    std::mutex m;
    auto add = [&](const char* name) {
        std::lock_guard<std::mutex> lock(m);
        order.push_back(name);
    };
    // The post is accepted because the worker did start; it leaves on its first wait, before it
    // has run this task.
    EXPECT_NE(0u, manager.PostTask(Task([&] { add("left behind"); }), 0, 0));
    ASSERT_TRUE(manager.failed.Wait());
    {
        // The worker has gone: an unlimited wait answers instead of hanging.
        Background wait([&] { EXPECT_FALSE(manager.WaitIdle(INFINITE)); });
        EXPECT_TRUE(wait.WaitDone());
    }
    Event ran;
    // This post finds no live worker and starts another, which runs the task left in the queue
    // first and then the new one. Hence two starts and the order checked at the end.
    EXPECT_NE(0u, manager.PostTask(Task([&] {
                                       add("next");
                                       ran.Set();
                                   }),
                                   0, 0));
    EXPECT_TRUE(ran.Wait());
    EXPECT_TRUE(manager.WaitIdle(kDeadlineMs));
    EXPECT_EQ(2, manager.starts.load());
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ((std::vector<std::string>{"left behind", "next"}), order);
}

// Records its calls for the binder tests. Its methods differ in number and kind of arguments and
// in their result, which a runnable has no use for. The log has no lock, so it may be read only
// when the worker is done.
class Target {
public:
    void NoArgs() { log.push_back(L"none"); }
    int Returns() {
        log.push_back(L"returns");
        return 7;
    }
    void OneString(const std::wstring& s) { log.push_back(s); }
    void PointerAndNumber(const wchar_t* p, unsigned n) { log.push_back(std::wstring(p) + std::to_wstring(n)); }
    // Takes the string by value and changes it, to show whether a binder hands out its stored
    // argument or a copy.
    void StringAndInt(std::wstring s, int n) {
        s += std::to_wstring(n);
        log.push_back(s);
    }
    std::vector<std::wstring> log;
};

TEST(TaskManagerBinders, CallTheMemberWithCopiesOfTheStoredArgumentsOnEveryRun) {
    Target target;
    std::wstring text = L"abc";
    RefPtr<IRunnable> runs[] = {
        NewThisCallFunc0(&target, &Target::NoArgs),
        NewThisCallFunc0(&target, &Target::Returns),
        NewThisCallFunc1(&target, &Target::OneString, text),
        NewThisCallFunc2(&target, &Target::PointerAndNumber, L"p", 5u),
        NewThisCallFunc2(&target, &Target::StringAndInt, std::wstring(L"s"), -2),
    };
    text = L"changed";  // the binder kept its own copy
    for (auto& r : runs) {
        // The array holds the only reference, so the functions that make binders do not leave an
        // extra one behind.
        EXPECT_EQ(1, r->RefCount());
        r->Run();
    }
    runs[4]->Run();  // a second run gets the stored value again, not the changed copy
    // The last two entries must be equal. Had the first run changed the stored string, the second
    // would give "s-2-2"; had it moved the string away, it would probably give "-2".
    EXPECT_EQ((std::vector<std::wstring>{L"none", L"returns", L"abc", L"p5", L"s-2", L"s-2"}), target.log);
}

TEST(TaskManagerBinders, RunOnTheWorker) {
    // Declared before the manager and so destroyed after it, because the binder calls this object
    // through its address from the worker.
    Target target;
    TaskManager manager;
    manager.Start();
    manager.PostTask(NewThisCallFunc1(&target, &Target::OneString, std::wstring(L"queued")), KeyOf(&target), 0);
    ASSERT_TRUE(manager.WaitIdle(kDeadlineMs));
    manager.Stop();
    EXPECT_EQ((std::vector<std::wstring>{L"queued"}), target.log);
}

}  // namespace
