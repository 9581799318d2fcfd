// Reference counting of the framework: intrusive counts (ZyRefImpl/ZyRefPtr) and the
// shared pointer with its own count block (ZySharePtr).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "zywin/core/ZyRefImpl.h"
#include "zywin/core/ZyRefPtr.h"
#include "zywin/core/ZySharePtr.h"

namespace {

// Reports its destruction through a counter that outlives it, so a test can see the deletion
// without touching the freed object. The plain int suits single-threaded tests only.
struct Counted : ZyRefImpl {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

struct Base {
    virtual ~Base() {}
};
// The counter is raised with an interlocked call because the last owner may let go on any thread.
// The virtual destructor in Base is what makes deletion through a Base pointer reach this one.
struct Derived : Base {
    explicit Derived(volatile LONG* deaths) : deaths(deaths) {}
    ~Derived() override { InterlockedIncrement(deaths); }
    volatile LONG* deaths;
};

}  // namespace

TEST(ZyRefImplTest, StartsAtOneAndDeletesItselfOnLastRelease) {
    int deaths = 0;
    Counted* c = new Counted(&deaths);
    EXPECT_EQ(1, c->RefCount());
    EXPECT_EQ(2, c->AddRef());
    EXPECT_EQ(1, c->Release());
    EXPECT_EQ(0, deaths);
    // AddRef and Release return the new count. After this 0 the object is gone, so only the
    // counter may be read.
    EXPECT_EQ(0, c->Release());
    EXPECT_EQ(1, deaths);
}

TEST(ZyRefPtrTest, HoldsOneReferencePerHolder) {
    int deaths = 0;
    {
        ZyRefPtr<Counted> a = ZyRefPtr<Counted>::Attach(new Counted(&deaths));
        EXPECT_EQ(1, a->RefCount());  // Attach takes over the creator's reference
        ZyRefPtr<Counted> b(a);
        EXPECT_EQ(2, a->RefCount());
        b.Assign(a.Get());  // already held: no change
        EXPECT_EQ(2, a->RefCount());
        ZyRefPtr<Counted> c;
        c.AssignFrom(b);
        EXPECT_EQ(3, a->RefCount());
        c.Reset();
        EXPECT_FALSE(c);
        EXPECT_EQ(2, a->RefCount());
        b.Assign(nullptr);
        EXPECT_EQ(1, a->RefCount());
        // Moving hands over the reference without changing the count: b and c are empty by now, so
        // moved is the sole holder, and the end of the scope deletes the object.
        ZyRefPtr<Counted> moved(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(1, moved->RefCount());
        EXPECT_EQ(0, deaths);
    }
    EXPECT_EQ(1, deaths);
}

TEST(ZyRefPtrTest, AssignSwitchesObjectsReleasingTheOld) {
    int deathsA = 0, deathsB = 0;
    ZyRefPtr<Counted> p = ZyRefPtr<Counted>::Attach(new Counted(&deathsA));
    Counted* b = new Counted(&deathsB);
    // Drops the only reference to the first object, which dies at once, and adds one to b beside
    // its creator's, hence 2.
    p.Assign(b);
    EXPECT_EQ(1, deathsA);
    EXPECT_EQ(2, b->RefCount());
    b->Release();  // the creator's reference
    p.Reset();
    EXPECT_EQ(1, deathsB);
}

TEST(ZySharePtrTest, LastOwnerDeletesThroughVirtualDestructor) {
    volatile LONG deaths = 0;
    ZySharePtr<Derived> d(new Derived(&deaths));
    EXPECT_EQ(1, d.UseCount());
    {
        ZySharePtr<Base> asBase(d);
        EXPECT_EQ(2, d.UseCount());
        EXPECT_EQ(static_cast<Base*>(d.Get()), asBase.Get());
        ZySharePtr<Base> copy;
        copy = asBase;
        EXPECT_EQ(3, d.UseCount());
    }
    EXPECT_EQ(1, d.UseCount());
    ZySharePtr<Base> last(d);
    // The count of 0 read from d below means that d is empty, not that the object died: last still
    // owns it.
    d.Release();
    EXPECT_FALSE(d);
    EXPECT_EQ(0, d.UseCount());
    EXPECT_EQ(0, deaths);
    last.Release();
    EXPECT_FALSE(last);
    EXPECT_EQ(1, deaths);
    last.Release();  // again: nothing left to drop
    EXPECT_EQ(1, deaths);
}

TEST(ZySharePtrTest, EmptyPointersCopyAsEmpty) {
    ZySharePtr<CHAR> none;
    ZySharePtr<CHAR> copy(none);
    EXPECT_FALSE(copy);
    EXPECT_EQ(0, copy.UseCount());
    ZySharePtr<CHAR> fromNull(static_cast<CHAR*>(nullptr));
    EXPECT_FALSE(fromNull);
    auto made = MakeZyShare<int>(7);
    EXPECT_EQ(7, *made);
}

// Owners copied and dropped on several threads at once: the object dies exactly once,
// and only after the last owner let go.
TEST(ZySharePtrTest, CountsAtomicallyAcrossThreads) {
    volatile LONG deaths = 0;
    for (int round = 0; round < 20; ++round) {
        ZySharePtr<Base> shared(new Derived(&deaths));
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // Each closure owns its own reference, taken on this thread before the worker starts,
            // so the object stays alive while a worker copies from it. Every pass adds two owners
            // and drops both.
            threads.emplace_back([copy = shared]() mutable {
                for (int i = 0; i < 2000; ++i) {
                    ZySharePtr<Base> local(copy);
                    ZySharePtr<Base> other;
                    other = local;
                }
            });
        }
        // Let go before the joins, so the final release may fall to a worker.
        shared.Release();
        for (auto& th : threads) th.join();
        // The counter runs on across rounds: one death per round gives round + 1, while a double
        // delete or a leak would break the equality.
        EXPECT_EQ(round + 1, deaths);
    }
}
