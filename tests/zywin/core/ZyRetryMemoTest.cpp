// Failures of the moment: a key that failed is asked again once a paint pass and at every
// use outside one; its first failure is logged and no other until it is had or forgotten;
// the memory stays within its bound. The log is process-wide: the logging runs in a child.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChildSuite.h"
#include "zywin/core/ZyPaintPass.h"
#include "zywin/core/ZyRetryMemo.h"

namespace {

// Where a step is taken: outside any pass, in the first pass (the failure's, where that was in
// one), or in a later one.
enum Where { kOutside, kFirstPass, kLaterPass };

// The key "a" fails, may be forgotten, and then "a" or another key is asked.
struct AskCase {
    Where failedIn, askedIn;
    bool forgotten, otherKey, may;
};

}  // namespace

TEST(ZyRetryMemo, AKeyThatFailedIsAskedAgainOncePerPaintPass) {
    const AskCase cases[] = {
        {kOutside, kOutside, false, false, true},      {kOutside, kFirstPass, false, false, true},
        {kFirstPass, kFirstPass, false, false, false}, {kFirstPass, kLaterPass, false, false, true},
        {kFirstPass, kOutside, false, false, true},    {kFirstPass, kFirstPass, true, false, true},
        {kFirstPass, kFirstPass, false, true, true},
    };
    for (const AskCase& c : cases) {
        ZyRetryMemo memo;
        std::unique_ptr<ZyPaintPass::Scope> pass;
        if (c.failedIn == kFirstPass) pass.reset(new ZyPaintPass::Scope);
        memo.Failed(L"a", L"retry memo test: a not had for now");
        if (c.forgotten) memo.Forget(L"a");
        // A pass ends before the next begins (a scope inside another is part of it).
        if (c.askedIn != kFirstPass || !pass) pass.reset();
        if (c.askedIn != kOutside && !pass) pass.reset(new ZyPaintPass::Scope);
        EXPECT_EQ(c.may, memo.MayAsk(c.otherKey ? L"b" : L"a"))
            << "failed in " << c.failedIn << ", asked in " << c.askedIn << (c.forgotten ? ", forgotten" : "")
            << (c.otherKey ? ", another key" : "");
    }
}

TEST(ZyRetryMemo, EachKeyIsLoggedOnceUntilHad) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildRetryMemo.*")); }

// Twenty passes of failures log one line; had (or forgotten) and failing again, one more;
// the same after Clear. Past kMaxKeys keys the memory starts again.
TEST(DISABLED_InChildRetryMemo, Logging) {
    const std::string line = "retry memo test: key not had for now";
    const std::wstring wide(line.begin(), line.end());
    const size_t before = CountOwnLogLines(line);  // the log outlives the run
    ZyRetryMemo memo;
    for (int pass = 0; pass < 20; ++pass) {
        ZyPaintPass::Scope scope;
        memo.Failed(L"key", wide);
    }
    EXPECT_EQ(before + 1, CountOwnLogLines(line)) << "logged again while it kept failing";
    memo.Forget(L"key");
    memo.Failed(L"key", wide);
    memo.Failed(L"key", wide);
    EXPECT_EQ(before + 2, CountOwnLogLines(line)) << "a failure after it was had not logged, or logged twice";
    memo.Clear();
    memo.Failed(L"key", wide);
    EXPECT_EQ(before + 3, CountOwnLogLines(line)) << "a failure after Clear not logged";
    for (size_t key = 0; key < ZyRetryMemo::kMaxKeys + 10; ++key) {
        memo.Failed(L"many " + std::to_wstring(key), L"retry memo test: many");
        ASSERT_LE(memo.Count(), ZyRetryMemo::kMaxKeys);
    }
}
