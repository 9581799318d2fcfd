// The timer multiplexer over one 5 ms window timer: many owners, restarts, kills (also
// from inside a callback), unbinding inside a callback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "QueueTestWindow.h"

namespace {

using ZyTimer::CZyWndTimerMgr;

class Owner : public ZyTimer::IZyWndTimerCallback {
public:
    void OnTimer(UINT id) override {
        ticks.push_back(GetTickCount());
        ids.push_back(id);
        if (onTimer) onTimer(id);
    }
    std::vector<DWORD> ticks;
    std::vector<UINT> ids;
    std::function<void(UINT)> onTimer;
};

// Waits until the manager's clock, the tick count, has moved on by ms. A sleep is not
// enough: under Wine the tick count is a value the server refreshes, and with every core
// busy it stood still through a 30 ms sleep.
void PassTicks(DWORD ms) {
    const DWORD start = GetTickCount();
    for (int i = 0; i < 2000 && GetTickCount() - start < ms; ++i) Sleep(5);
}

class TimerMgrTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.CreateHidden()); }
    void TearDown() override {
        if (window.IsWindow()) window.DestroyWindow();
    }
    CZyWndTimerMgr& timers() { return window.timers; }
    QueueTestWindow window;
};

TEST(TimerMgrUnboundTest, RefusesBeforeBindingAndBadArguments) {
    CZyWndTimerMgr timers;
    Owner a;
    EXPECT_FALSE(timers.SetTimer(&a, 1, 10)) << "not bound";
    QueueTestWindow window;
    ASSERT_TRUE(window.CreateHidden());
    struct Case {
        ZyTimer::IZyWndTimerCallback* owner;
        UINT id;
        UINT interval;
    } cases[] = {{nullptr, 1, 10}, {&a, 0, 10}, {&a, 1, 0}};
    for (const Case& c : cases) EXPECT_FALSE(window.timers.SetTimer(c.owner, c.id, c.interval));
    EXPECT_EQ(0u, window.timers.EntryCount());
    EXPECT_FALSE(window.timers.IsArmed());
    window.timers.KillTimer(&a, 3);  // unknown: nothing
    window.timers.KillAllTimers(nullptr);
    EXPECT_EQ(nullptr, window.timers.FindTimer(nullptr, 1));
    window.DestroyWindow();
    EXPECT_FALSE(window.timers.IsBound());
}

// A window timer the system refuses (here the window is already gone) is reported and
// adds nothing; the next add asks for it again instead of taking it for running.
TEST(TimerMgrRefusedTest, RefusedWindowTimerIsReportedAndTriedAgain) {
    QueueTestWindow gone;
    ASSERT_TRUE(gone.CreateHidden());
    const HWND handle = gone.m_hWnd;
    gone.DestroyWindow();
    CZyWndTimerMgr refused;
    refused.Init(handle);
    Owner a;
    EXPECT_FALSE(refused.SetTimer(&a, 1, 10));
    EXPECT_FALSE(refused.IsArmed());
    EXPECT_EQ(0u, refused.EntryCount());
    EXPECT_FALSE(refused.SetTimer(&a, 1, 10)) << "tried again, refused again";
    EXPECT_EQ(0u, refused.EntryCount());
}

TEST_F(TimerMgrTest, SettingAnExistingTimerRestartsIt) {
    Owner a;
    ASSERT_TRUE(timers().SetTimer(&a, 1, 100));
    ASSERT_TRUE(timers().SetTimer(&a, 1, 50));
    EXPECT_EQ(1u, timers().EntryCount());
    EXPECT_EQ(50u, timers().FindTimer(&a, 1)->interval);
    EXPECT_TRUE(timers().IsArmed());
}

TEST_F(TimerMgrTest, ManyOwnersShareTheOneWindowTimer) {
    const int kOwners = 20;
    std::vector<std::unique_ptr<Owner>> owners;
    DWORD start = GetTickCount();
    for (int i = 0; i < kOwners; ++i) {
        owners.emplace_back(new Owner);
        ASSERT_TRUE(timers().SetTimer(owners.back().get(), 100 + i, 20 + 5 * i));
    }
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& o : owners)
            if (o->ticks.size() < 3) return false;
        return true;
    }));
    for (int i = 0; i < kOwners; ++i) {
        const Owner& o = *owners[i];
        DWORD interval = 20 + 5 * i;
        EXPECT_GE(o.ticks[0] - start, interval - 16) << "owner " << i;  // tick counter granularity
        for (size_t k = 1; k < o.ticks.size(); ++k) EXPECT_GE(o.ticks[k] - o.ticks[k - 1], interval - 16);
        for (UINT id : o.ids) EXPECT_EQ(static_cast<UINT>(100 + i), id);
    }
    for (auto& o : owners) timers().KillAllTimers(o.get());
    EXPECT_TRUE(PumpUntil([&] { return timers().EntryCount() == 0 && !timers().IsArmed(); }));
}

TEST_F(TimerMgrTest, KillAllTimersOfOneOwnerLeavesTheOthersRunning) {
    Owner a, b;
    timers().SetTimer(&a, 1, 10);
    timers().SetTimer(&a, 2, 10);
    timers().SetTimer(&b, 1, 10);
    timers().KillAllTimers(&a);
    ASSERT_TRUE(PumpUntil([&] { return b.ticks.size() >= 3; }));
    EXPECT_TRUE(a.ticks.empty());
    EXPECT_EQ(1u, timers().EntryCount());
}

TEST_F(TimerMgrTest, KilledTimerSetAgainBeforeTheNextTickIsRevived) {
    Owner a;
    timers().SetTimer(&a, 1, 1000);
    timers().KillTimer(&a, 1);
    ASSERT_NE(nullptr, timers().FindTimer(&a, 1)) << "marked, freed at the next tick";
    EXPECT_TRUE(timers().FindTimer(&a, 1)->removed);
    DWORD set = GetTickCount();
    timers().SetTimer(&a, 1, 30);
    ASSERT_TRUE(PumpUntil([&] { return !a.ticks.empty(); }));
    EXPECT_GE(a.ticks[0] - set, 30u - 16u);
}

TEST_F(TimerMgrTest, OwnerKillingItsTimerInTheCallbackIsNotCalledAgain) {
    Owner a, b;
    a.onTimer = [&](UINT id) { timers().KillTimer(&a, id); };
    timers().SetTimer(&a, 1, 10);
    timers().SetTimer(&b, 1, 10);
    ASSERT_TRUE(PumpUntil([&] { return b.ticks.size() >= 4; }));
    EXPECT_EQ(1u, a.ticks.size());
    EXPECT_EQ(nullptr, timers().FindTimer(&a, 1)) << "freed at the next tick";
    timers().KillTimer(&b, 1);
    ASSERT_TRUE(PumpUntil([&] { return !timers().IsArmed(); })) << "an empty list stops the window timer";
    timers().SetTimer(&b, 1, 10);
    EXPECT_TRUE(timers().IsArmed());
    size_t before = b.ticks.size();
    EXPECT_TRUE(PumpUntil([&] { return b.ticks.size() > before; }));
}

TEST_F(TimerMgrTest, TimerSetInsideACallbackWaitsForTheNextTick) {
    Owner a, b;
    a.onTimer = [&](UINT) {
        if (!timers().FindTimer(&b, 9)) timers().SetTimer(&b, 9, 1);
    };
    timers().SetTimer(&a, 1, 1);
    PassTicks(30);  // lets the 1 ms interval pass; the ticks below are driven by hand
    timers().OnTimer(CZyWndTimerMgr::kWindowTimerId);
    EXPECT_EQ(1u, a.ticks.size());
    EXPECT_TRUE(b.ticks.empty()) << "not in the walked copy";
    PassTicks(30);
    timers().OnTimer(CZyWndTimerMgr::kWindowTimerId);
    EXPECT_EQ(1u, b.ticks.size());
    timers().OnTimer(12345);  // another timer id: nothing
    EXPECT_EQ(2u, a.ticks.size());
}

// Destroying the window from a callback unbinds the manager in the middle of a tick;
// the rest of that tick must not touch the freed entries.
TEST_F(TimerMgrTest, DestroyingTheWindowInsideACallbackEndsTheTickSafely) {
    std::vector<std::unique_ptr<Owner>> owners;
    for (int i = 0; i < 10; ++i) {
        owners.emplace_back(new Owner);
        timers().SetTimer(owners.back().get(), 1, 10);
    }
    owners[3]->onTimer = [&](UINT) { window.DestroyWindow(); };
    ASSERT_TRUE(PumpUntil([&] { return !window.IsWindow(); }));
    EXPECT_FALSE(timers().IsBound());
    EXPECT_EQ(0u, timers().EntryCount());
    EXPECT_FALSE(timers().SetTimer(owners[0].get(), 1, 10));
}

}  // namespace
