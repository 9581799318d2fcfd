// Reading a hand-over (WM_COPYDATA from another process): only dwData 153, bounded,
// never read past cbData, cut at the first NUL.
#include <gtest/gtest.h>

#include <vector>

#include "brennic/HandOver.h"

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
