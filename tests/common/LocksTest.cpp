// KAutoLock holds its section for the rest of the block, against other threads.
#include <gtest/gtest.h>

#include <thread>

#include "KAutoLock.h"
#include "KCritSec.h"

namespace {

bool FreeForOtherThread(KCritSec& section) {
    bool entered = false;
    std::thread other([&] {
        entered = TryEnterCriticalSection(section.Get()) != FALSE;
        if (entered) LeaveCriticalSection(section.Get());
    });
    other.join();
    return entered;
}

}  // namespace

TEST(LocksTest, AutoLockHoldsUntilTheBlockEnds) {
    KCritSec section;
    EXPECT_TRUE(FreeForOtherThread(section));
    {
        KAutoLock lock(section);
        EXPECT_FALSE(FreeForOtherThread(section));
        KAutoLock again(section);  // re-entrant on the owning thread
    }
    EXPECT_TRUE(FreeForOtherThread(section));
    section.Lock();
    EXPECT_FALSE(FreeForOtherThread(section));
    section.Unlock();
    EXPECT_TRUE(FreeForOtherThread(section));
}
