// Reading a hand-over (WM_COPYDATA from another process): only dwData 153, bounded,
// never read past cbData, cut at the first NUL. Hand-overs the main window takes wait in
// order and bounded, and only while it can act on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brennic/CorvaneApp.h"
#include "brennic/HandOver.h"
#include "brennic/HandOverQueue.h"

TEST(HandOverTest, MessageDataOfAText) {
    CString text(L" /from:3");
    COPYDATASTRUCT data = MakeHandOverData(text);
    EXPECT_EQ(153u, data.dwData);
    EXPECT_EQ(2u * 8 + 2, data.cbData);
    CString empty;
    EXPECT_EQ(2u, MakeHandOverData(empty).cbData);
}

TEST(HandOverTest, ReadsOnlyCheckedData) {
    // Guard units after the data show any read past cbData.
    std::vector<wchar_t> units = {L'a', L'b', L'c', L'd', L'e', L'f', L'G', L'H', L'\0'};
    std::vector<wchar_t> withNul = {L'a', L'b', L'\0', L'c', L'd', L'\0'};
    std::vector<wchar_t> big(kHandOverMaxChars + 1, L'x');
    const struct {
        const char* what;
        ULONG_PTR id;
        DWORD bytes;
        void* data;
        bool accepted;
        const wchar_t* text;
    } cases[] = {
        {"no terminator: read up to cbData", 153, 6 * sizeof(wchar_t), units.data(), true, L"abcdef"},
        {"odd byte count: whole units only", 153, 3 * sizeof(wchar_t) + 1, units.data(), true, L"abc"},
        {"cut at the first NUL", 153, 6 * sizeof(wchar_t), withNul.data(), true, L"ab"},
        {"empty", 153, 0, nullptr, true, L""},
        {"terminator only", 153, sizeof(wchar_t), withNul.data() + 2, true, L""},
        {"another dwData", 154, 6 * sizeof(wchar_t), units.data(), false, L""},
        {"dwData 0", 0, 6 * sizeof(wchar_t), units.data(), false, L""},
        {"byte count without bytes", 153, 8, nullptr, false, L""},
        {"at the limit", 153, kHandOverMaxBytes, big.data(), true, nullptr},
        {"over the limit", 153, kHandOverMaxBytes + 2, big.data(), false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COPYDATASTRUCT data = {c.id, c.bytes, c.data};
        CString text(L"stale");
        EXPECT_EQ(c.accepted, ReadHandOverText(&data, text));
        if (c.text) EXPECT_EQ(CString(c.text), text);
        else EXPECT_EQ(static_cast<int>(kHandOverMaxChars), text.GetLength());
    }
    CString text(L"stale");
    EXPECT_FALSE(ReadHandOverText(nullptr, text));
    EXPECT_TRUE(text.IsEmpty());
}

namespace {

// Takes what it is given, in order, unless it refuses.
class RecordingTarget : public IHandOverTarget {
public:
    bool TakeCommandLine(const wchar_t* text) override {
        if (refusing) return false;
        taken.push_back(text);
        return true;
    }
    bool refusing = false;
    std::vector<std::wstring> taken;
};

}  // namespace

TEST(HandOverQueueTest, KeepsArrivalOrderWithinItsBoundsUntilClosed) {
    HandOverQueue queue;
    for (size_t i = 0; i < HandOverQueue::kMaxCount; ++i) ASSERT_TRUE(queue.Push(std::to_wstring(i).c_str()));
    EXPECT_FALSE(queue.Push(L"one too many"));
    CString text;
    for (size_t i = 0; i < HandOverQueue::kMaxCount; ++i) {
        ASSERT_TRUE(queue.Pop(text));
        ASSERT_EQ(std::to_wstring(i), text.GetString());
    }
    EXPECT_FALSE(queue.Pop(text));

    const std::wstring atLimit(kHandOverMaxChars, L'x');
    const std::wstring overLimit(kHandOverMaxChars + 1, L'x');
    EXPECT_TRUE(queue.Push(atLimit.c_str()));
    EXPECT_FALSE(queue.Push(overLimit.c_str()));
    // Closed: nothing more is kept, what waits can still be taken out.
    queue.Close();
    EXPECT_FALSE(queue.Push(L" /late"));
    ASSERT_TRUE(queue.Front(text));
    EXPECT_EQ(atLimit.size(), static_cast<size_t>(text.GetLength()));
    EXPECT_TRUE(queue.Pop(text));
    EXPECT_EQ(0u, queue.Count());
}

// A queue made for a window that does not exist yet takes nothing until it is opened,
// and nothing again once closed: opening does not undo the close.
TEST(HandOverQueueTest, TakesOnlyBetweenOpeningAndClosing) {
    HandOverQueue queue(HandOverQueue::kNotOpenYet);
    EXPECT_FALSE(queue.Push(L" /early"));
    EXPECT_EQ(0u, queue.Count());
    queue.Open();
    EXPECT_TRUE(queue.Push(L" /a"));
    queue.Close();
    queue.Open();
    EXPECT_FALSE(queue.Push(L" /late"));
    CString text;
    EXPECT_TRUE(queue.Pop(text));
    EXPECT_EQ(CString(L" /a"), text);
    EXPECT_FALSE(queue.Pop(text));
}

// The application keeps nothing of its own: it answers "taken" only for what its main
// window took, and "not yet" while there is none.
TEST(HandOverQueueTest, ApplicationTakesHandOversOnlyThroughItsMainWindow) {
    CorvaneApp app;
    EXPECT_FALSE(app.OnSecondInstance(L" /a"));
    RecordingTarget wnd;
    app.SetMainWindow(&wnd);
    EXPECT_TRUE(wnd.taken.empty());
    EXPECT_TRUE(app.OnSecondInstance(L" /b"));
    wnd.refusing = true;
    EXPECT_FALSE(app.OnSecondInstance(L" /c"));
    wnd.refusing = false;
    EXPECT_TRUE(app.OnSecondInstance(L" /d"));
    EXPECT_EQ((std::vector<std::wstring>{L" /b", L" /d"}), wnd.taken);
    app.SetMainWindow(nullptr);
    EXPECT_FALSE(app.OnSecondInstance(L" /e"));
    EXPECT_EQ((std::vector<std::wstring>{L" /b", L" /d"}), wnd.taken);
}
