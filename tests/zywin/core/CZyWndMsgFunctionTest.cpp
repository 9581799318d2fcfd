// The closure queue of a window: posts from other threads run on the window's thread
// in order, delayed ones after their delay, cancelling, sending, and the queue timer.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "QueueTestWindow.h"
#include "zywin/core/ClassFunc_0.h"
#include "zywin/core/ClassFunc_1.h"
#include "zywin/core/ZySharePtr.h"

namespace {

// Records each run: the thread, the time and the order.
class RunLog {
public:
    // One finished run. The tick is taken when the closure runs, not when it is posted, so tests
    // can measure the delay.
    struct Run {
        int tag;
        DWORD thread;
        DWORD tick;
    };
    void Add(int tag) {
        std::lock_guard<std::mutex> lock(mutex_);
        runs_.push_back(Run{tag, GetCurrentThreadId(), GetTickCount()});
    }
    std::vector<Run> Runs() {
        // Returns a copy made under the lock, so the caller can walk through it without holding
        // the lock.
        std::lock_guard<std::mutex> lock(mutex_);
        return runs_;
    }
    size_t Count() { return Runs().size(); }

private:
    std::mutex mutex_;
    std::vector<Run> runs_;
};

class LoggedClosure : public ZyWin::IRunnable {
public:
    LoggedClosure(RunLog* log, int tag, std::atomic<int>* deaths = nullptr) : log_(log), tag_(tag), deaths_(deaths) {}
    ~LoggedClosure() override {
        // Counts the moment when the last reference goes, which lets a test see whether the queue
        // still holds the closure. Without a counter nothing is recorded.
        if (deaths_) ++*deaths_;
    }
    void Run() override { log_->Add(tag_); }

private:
    // Not owned: the log must live for as long as the closure can still run.
    RunLog* log_;
    int tag_;
    std::atomic<int>* deaths_;
};

ZyRefPtr<ZyWin::IRunnable> Logged(RunLog* log, int tag, std::atomic<int>* deaths = nullptr) {
    // Attach takes over the reference the new object starts with. Adding another one would keep
    // the object alive after the queue let go of it, and the death counts would be wrong.
    return ZyRefPtr<ZyWin::IRunnable>::Attach(new LoggedClosure(log, tag, deaths));
}

class ClosureQueueTest : public ::testing::Test {
protected:
    // The window belongs to the thread that creates it, here the test's own. Queued closures run
    // only while this thread pumps messages.
    void SetUp() override { ASSERT_TRUE(window.CreateHidden()); }
    void TearDown() override {
        if (window.IsWindow()) window.DestroyWindow();
    }
    QueueTestWindow window;
    // Destroyed before the window and its queue, as members go in reverse order. Closures still
    // waiting then are only released, and their destructor does not use the log.
    RunLog log;
};

TEST_F(ClosureQueueTest, PostsFromAnotherThreadRunOnTheWindowThreadInOrder) {
    const int kPosts = 50;
    std::vector<int> ids;
    std::thread worker([&] {
        for (int i = 0; i < kPosts; ++i) ids.push_back(window.Post(Logged(&log, i), 0, 0));
    });
    // The worker is the only one to write the ids, and it has ended before they are read, so the
    // vector needs no lock.
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return log.Count() == kPosts; }));
    auto runs = log.Runs();
    for (int i = 0; i < kPosts; ++i) {
        EXPECT_EQ(i + 1, ids[i]) << "ids count from 1 per window";
        EXPECT_EQ(i, runs[i].tag);
        EXPECT_EQ(GetCurrentThreadId(), runs[i].thread);
    }
    // Once the posts without delay have run, nothing waits and no timer may be left.
    EXPECT_EQ(0u, window.QueuedCount());
    EXPECT_FALSE(window.IsTimerArmed());
}

TEST_F(ClosureQueueTest, ShorterDelayPostedLaterRunsFirstAndTimerStopsAfterTheLast) {
    // Taken before the posts, so the measured time cannot come out shorter than the real delay.
    // The unsigned difference stays right even if the tick count wraps.
    DWORD posted = GetTickCount();
    // The long delay leaves room for a loaded machine to stall between the posts and the
    // pumping: the short one must still be alone in running first.
    std::thread worker([&] {
        window.Post(Logged(&log, 1), 0, 2000);
        window.Post(Logged(&log, 2), 0, 40);
    });
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return log.Count() >= 1; }));
    EXPECT_TRUE(window.IsTimerArmed()) << "the long one still waits";
    ASSERT_TRUE(PumpUntil([&] { return log.Count() == 2; }));
    auto runs = log.Runs();
    EXPECT_EQ(2, runs[0].tag);
    EXPECT_EQ(1, runs[1].tag);
    // The tick count moves in steps of up to about 16 ms, so a delay of 40 may look like 24.
    EXPECT_GE(runs[0].tick - posted, 40u - 16u);  // tick counter granularity
    EXPECT_GE(runs[1].tick - posted, 2000u - 16u);
    EXPECT_TRUE(PumpUntil([&] { return !window.IsTimerArmed(); }, 2000));
}

TEST_F(ClosureQueueTest, CancelByIdDropsTheItemAndReleasesTheClosure) {
    std::atomic<int> deaths(0);
    int cancelled = window.Post(Logged(&log, 1, &deaths), 0, 100);
    window.Post(Logged(&log, 2), 0, 250);
    ASSERT_NE(0, cancelled);
    window.CancelById(cancelled);
    // No message was pumped in between, so the closure is released inside CancelById and not at
    // its due time.
    EXPECT_EQ(1, deaths.load()) << "the queue's reference went with the item";
    window.CancelById(12345);  // not queued: nothing
    ASSERT_TRUE(PumpUntil([&] { return log.Count() == 1; }));
    // Goes on pumping for a while, so that a second run would be noticed.
    PumpFor(50);
    ASSERT_EQ(1u, log.Count());
    EXPECT_EQ(2, log.Runs()[0].tag);
}

TEST_F(ClosureQueueTest, CancelByKeyRemovesEveryItemOfTheKeyAndIgnoresKeyZero) {
    // A key is just a number chosen by the poster; the window's address serves as one that is not
    // zero.
    UINT_PTR key = reinterpret_cast<UINT_PTR>(&window);
    window.Post(Logged(&log, 1), key, 60);
    window.Post(Logged(&log, 2), 0, 60);
    window.Post(Logged(&log, 3), key, 60);
    // Zero marks an item without a key. Cancelling by it must not drop the second post, so all
    // three items stay.
    window.CancelByKey(0);
    EXPECT_EQ(3u, window.QueuedCount());
    window.CancelByKey(key);
    // Items 1 and 3 carry the key and go together; item 2 remains.
    EXPECT_EQ(1u, window.QueuedCount());
    ASSERT_TRUE(PumpUntil([&] { return log.Count() == 1; }));
    PumpFor(100);
    ASSERT_EQ(1u, log.Count());
    EXPECT_EQ(2, log.Runs()[0].tag);
}

TEST_F(ClosureQueueTest, SendBlocksTheCallerUntilTheWindowThreadRanIt) {
    std::atomic<bool> sent(false);
    std::atomic<bool> answer(false);
    std::thread worker([&] {
        answer = window.Send(Logged(&log, 7));
        sent = true;
    });
    // The worker is blocked in Send until this thread handles the message. Joining it before
    // pumping would leave both threads waiting for each other.
    ASSERT_TRUE(PumpUntil([&] { return sent.load(); }));
    worker.join();
    EXPECT_TRUE(answer.load());
    auto runs = log.Runs();
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ(GetCurrentThreadId(), runs[0].thread);
}

TEST_F(ClosureQueueTest, SendOnTheWindowThreadRunsBeforeItReturns) {
    EXPECT_TRUE(window.Send(Logged(&log, 1)));
    // Nothing was pumped: on the window's own thread Send runs the closure directly within the
    // call.
    EXPECT_EQ(1u, log.Count());
    // An empty pointer is refused: Send answers false and Post answers 0, which is no valid id.
    EXPECT_FALSE(window.Send(ZyRefPtr<ZyWin::IRunnable>()));
    EXPECT_EQ(0, window.Post(ZyRefPtr<ZyWin::IRunnable>(), 0, 0));
}

// A window whose map does not route the queue's messages answers 0 like a run item:
// the send must not be taken for done.
TEST_F(ClosureQueueTest, SendThatRanNothingAnswersFalse) {
    window.routeQueue = false;
    EXPECT_FALSE(window.Send(Logged(&log, 1)));
    EXPECT_EQ(0u, log.Count());
}

// Posts to the same queue from inside a run, so the queue changes while it is being worked
// through.
class Reposter : public ZyWin::IRunnable {
public:
    Reposter(QueueTestWindow* window, RunLog* log) : window_(window), log_(log) {}
    void Run() override {
        log_->Add(1);
        window_->Post(Logged(log_, 2), 0, 0);
    }

private:
    QueueTestWindow* window_;
    RunLog* log_;
};

TEST_F(ClosureQueueTest, ClosurePostedDuringAPassRunsInThatPass) {
    window.Post(ZyRefPtr<ZyWin::IRunnable>::Attach(new Reposter(&window, &log)), 0, 0);
    LRESULT result = 1;
    // Hands the queue its message directly instead of pumping. Both runs must therefore have
    // happened within this one call.
    EXPECT_TRUE(window.ProcessWindowMessage(window, ZyWin::ZyPostRunnableMessage(), 0, 0, result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(2u, log.Count());
    EXPECT_EQ(0u, window.QueuedCount());
}

TEST_F(ClosureQueueTest, OtherTimersAndMapIdsAreNotTheQueues) {
    LRESULT result = 0;
    // The qualified name calls the base class itself, so the test window's own message map cannot
    // answer in its place. Timer id 5 is not the queue's and must be left to others.
    EXPECT_FALSE(window.ZyWin::CZyWndMsgFunction<QueueTestWindow>::ProcessWindowMessage(window, WM_TIMER, 5, 0,
                                                                                        result));
    EXPECT_FALSE(window.ZyWin::CZyWndMsgFunction<QueueTestWindow>::ProcessWindowMessage(
        window, ZyWin::ZyPostRunnableMessage(), 0, 0, result, 1));
    EXPECT_TRUE(window.ZyWin::CZyWndMsgFunction<QueueTestWindow>::ProcessWindowMessage(
        window, ZyWin::ZySendRunnableMessage(), 0, 0, result));
    EXPECT_EQ(1, result) << "a send without item ran nothing";
}

TEST(ClosureQueueLifetimeTest, WaitingItemsOutliveTheWindowAndGoWithTheQueue) {
    RunLog log;
    std::atomic<int> deaths(0);
    {
        QueueTestWindow window;
        ASSERT_TRUE(window.CreateHidden());
        // A delay of a minute keeps the item waiting for the whole test.
        window.Post(Logged(&log, 1, &deaths), 0, 60000);
        window.DestroyWindow();
        EXPECT_EQ(0, window.Post(Logged(&log, 2, &deaths), 0, 0)) << "no window, no post";
        EXPECT_FALSE(window.Send(Logged(&log, 3, &deaths)));
        // Destroying the window does not empty the queue; the item stays with the object.
        EXPECT_EQ(1u, window.QueuedCount());
        EXPECT_EQ(2, deaths.load());  // the refused ones
    }
    // Leaving the block destroys the queue and with it the waiting closure: 2 refused and 1 queued
    // make 3. None of them ran.
    EXPECT_EQ(3, deaths.load());
    EXPECT_EQ(0u, log.Count());
}

// The same object with a new window: a delayed post must get the new window's timer.
TEST(ClosureQueueLifetimeTest, DelayedPostRunsOnARecreatedWindow) {
    RunLog log;
    QueueTestWindow window;
    ASSERT_TRUE(window.CreateHidden());
    window.Post(Logged(&log, 1), 0, 60000);
    LRESULT result = 0;
    // A pass over the queue arms the timer for the item that still waits.
    window.ProcessWindowMessage(window, ZyWin::ZyPostRunnableMessage(), 0, 0, result);
    ASSERT_TRUE(window.IsTimerArmed());
    window.DestroyWindow();
    ASSERT_TRUE(window.CreateHidden());
    // Ids start at 1, so this is the item posted before the window was recreated. With it gone,
    // only the new post can need a timer.
    window.CancelById(1);
    window.Post(Logged(&log, 2), 0, 80);
    // The limit of 5 seconds is far below the first item's minute, so only a timer on the new
    // window can make this true in time.
    EXPECT_TRUE(PumpUntil([&] { return log.Count() == 1; }, 5000));
    window.DestroyWindow();
}

struct Target {
    int calls = 0;
    CString lastText;
    int lastShared = 0;
    void Tick() { ++calls; }
    bool Take(CString text) {
        lastText = text;
        return true;
    }
    // An empty pointer is recorded as -1, which tells it apart from an empty text with length 0.
    void TakeShared(const ZySharePtr<CString>& id) { lastShared = id ? id->GetLength() : -1; }
};

TEST(ClassFuncTest, BindObjectMemberAndCopiedArgument) {
    Target target;
    // The closure gets the plain address of the target, so the target must outlive it.
    auto tick = ZyWin::MakeClassFunc_0(&target, &Target::Tick);
    tick->Run();
    tick->Run();
    EXPECT_EQ(2, target.calls);

    CString text(L"/action:select_page");
    auto take = ZyWin::MakeClassFunc_1(&target, &Target::Take, text);
    text = L"changed";  // the closure keeps its own copy
    take->Run();
    EXPECT_STREQ(L"/action:select_page", static_cast<const wchar_t*>(target.lastText));

    ZySharePtr<CString> id(new CString(L"PageModuleId_Defrag"));
    auto share = ZyWin::MakeClassFunc_1(&target, &Target::TakeShared, id);
    EXPECT_EQ(2, id.UseCount()) << "the closure shares the id";
    share->Run();
    // The id has 19 characters, so the bound member received the shared text itself.
    EXPECT_EQ(19, target.lastShared);
    // Dropping the closure gives back its share, and the count falls from 2 to 1.
    share.Reset();
    EXPECT_EQ(1, id.UseCount());
}

}  // namespace
