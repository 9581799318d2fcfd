// The shell's command lines: outer keys, the nested page command and its "from".
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "brennic/HolinCmdMaker.h"

using hollin_cmd::CmdMaker;
using hollin_cmd::HolinCmdMaker;

namespace {

typedef std::map<std::wstring, std::wstring> Keys;

// Copies the pairs into a sorted map, so a comparison does not depend on their order in the
// command line. Keys compare by exact characters, which keeps "from" and "FROM" apart.
Keys KeysOf(const CmdMaker& cmd) {
    Keys keys;
    for (const auto& kv : cmd.GetValues()) keys[kv.first.GetString()] = kv.second.GetString();
    return keys;
}

// One command line with the two results expected of it: the outer keys with their values as
// written, and the keys of the nested page command once the outer "from" has been passed on.
struct CmdLineCase {
    const char* what;
    const wchar_t* text;
    Keys outer;
    Keys page;
};

}  // namespace

// The page command is read from the encoded parameters if that key is present, even when its value
// is empty or cannot be decoded; the plain ones count only without it. The outer "from" is then
// added as a number, unless the page has its own: with /from:5 outside and 8 inside, the page
// keeps 8. The outer value is not rewritten, so /from:12abc stays "12abc" outside and becomes "12"
// in the page command.
TEST(ParseHolinCmdLineTest, EdgeCases) {
    const CmdLineCase cases[] = {
        {"plain page parameters, outer from copied",
         L" /action:select_page /page_id:PageModuleId_PrivacyClean /from:3 /invk_page_params:\"/scan:quick\"",
         {{L"action", L"select_page"}, {L"page_id", L"PageModuleId_PrivacyClean"}, {L"from", L"3"},
          {L"invk_page_params", L"/scan:quick"}},
         {{L"scan", L"quick"}, {L"from", L"3"}}},
        {"encoded page parameters (Base64 of UTF-8)",
         L"/invk_page_encode_params:L21vZGU65rex5bqmIC94",
         {{L"invk_page_encode_params", L"L21vZGU65rex5bqmIC94"}},
         {{L"mode", L"\u6df1\u5ea6"}, {L"x", L""}}},
        {"encoded wins over plain; its own from is kept",
         L"/from:5 /invk_page_params:/p:1 /invk_page_encode_params:L2s6ImEgYiIgL2Zyb206OA==",
         {{L"from", L"5"}, {L"invk_page_params", L"/p:1"},
          {L"invk_page_encode_params", L"L2s6ImEgYiIgL2Zyb206OA=="}},
         {{L"k", L"a b"}, {L"from", L"8"}}},
        {"empty encoded value: no page parameters even with plain ones",
         L"/invk_page_encode_params: /invk_page_params:\"/a:1\" /from:2",
         {{L"invk_page_encode_params", L""}, {L"invk_page_params", L"/a:1"}, {L"from", L"2"}},
         {{L"from", L"2"}}},
        {"encoded length not a multiple of 4",
         L"/invk_page_encode_params:QUJDRA /from:7",
         {{L"invk_page_encode_params", L"QUJDRA"}, {L"from", L"7"}},
         {{L"from", L"7"}}},
        {"encoded length below 4", L"/invk_page_encode_params:QQ", {{L"invk_page_encode_params", L"QQ"}}, {}},
        {"no from anywhere", L"/action:select_page /invk_page_params:\"/k:v\"",
         {{L"action", L"select_page"}, {L"invk_page_params", L"/k:v"}},
         {{L"k", L"v"}}},
        {"FROM is not from", L"/FROM:4 /invk_page_params:\"/k:v\"",
         {{L"FROM", L"4"}, {L"invk_page_params", L"/k:v"}},
         {{L"k", L"v"}}},
        {"non-numeric from becomes 0", L"/from:abc /invk_page_params:\"/k:v\"",
         {{L"from", L"abc"}, {L"invk_page_params", L"/k:v"}},
         {{L"k", L"v"}, {L"from", L"0"}}},
        {"from keeps only its leading digits", L"/from:12abc",
         {{L"from", L"12abc"}},
         {{L"from", L"12"}}},
        {"negative from", L"/from:-5", {{L"from", L"-5"}}, {{L"from", L"-5"}}},
        {"first value wins", L"/page_id:A /page_id:B /invk_page_params:/k:1 /invk_page_params:/k:2",
         {{L"page_id", L"A"}, {L"invk_page_params", L"/k:1"}},
         {{L"k", L"1"}}},
        {"quoted values hold blanks, colons and equals signs",
         L"/title:\"a=b:c d\" /invk_page_params:\"/path:C:\\a b\\c.txt /q=1\"",
         {{L"title", L"a=b:c d"}, {L"invk_page_params", L"/path:C:\\a b\\c.txt /q=1"}},
         {{L"path", L"C:\\a"}, {L"q", L"1"}}},
        {"keys keep their case", L"/Page_Id:X /page_id:Y", {{L"Page_Id", L"X"}, {L"page_id", L"Y"}}, {}},
        {"null text", nullptr, {}, {}},
        {"empty text", L"", {}, {}},
    };
    for (const CmdLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        ZySharePtr<HolinCmdMaker> cmd = hollin_cmd::ParseHolinCmdLine(c.text);
        ASSERT_TRUE(cmd);
        // The page command exists even for null or empty text; it then has no keys. Both pointers
        // are checked before the comparisons below dereference them.
        ASSERT_TRUE(cmd->GetPageCmd());
        EXPECT_EQ(c.outer, KeysOf(*cmd));
        EXPECT_EQ(c.page, KeysOf(*cmd->GetPageCmd()));
    }
}

// Leading blanks are skipped, a sign is accepted and reading stops at the first character that is
// no digit: "  -8x" gives -8. Text without a leading number gives 0.
TEST(CmdMakerTest, FromReadsLikeTheRuntime) {
    const struct {
        const wchar_t* value;
        int expected;
    } cases[] = {{L"42", 42}, {L"  -8x", -8}, {L"+7", 7}, {L"abc", 0}, {L"", 0}};
    for (const auto& c : cases) {
        CmdMaker cmd;
        cmd.SetFrom(c.value);
        EXPECT_EQ(c.expected, cmd.GetFrom()) << c.value;
    }
    CmdMaker none;
    // A missing "from" also reads as 0, so only HasKey tells it from a real 0. Reading it must not
    // add the key.
    EXPECT_EQ(0, none.GetFrom());
    EXPECT_FALSE(none.HasKey(L"from"));
}

// Setting "from" replaces the parsed 1 and leaves "From" alone, because keys are case-sensitive.
TEST(CmdMakerTest, SetFromReplacesAndWrites64BitValues) {
    CmdMaker cmd;
    cmd.Parse(L"/from:1 /From:2");
    // This value does not fit in 32 bits, so a narrower conversion on the way to text would change
    // it.
    cmd.SetFromInt64(-1234567890123LL);
    EXPECT_EQ(CString(L"-1234567890123"), cmd.GetValue(L"from"));
    EXPECT_EQ(CString(L"2"), cmd.GetValue(L"From"));
    // A missing key reads as an empty string.
    EXPECT_EQ(CString(), cmd.GetValue(L"missing"));
    // Parsing drops the earlier keys first, so null text leaves the command empty.
    cmd.Parse(nullptr);
    EXPECT_TRUE(cmd.GetValues().empty());
}

// The shell command and its page command are counted separately: the shell command holds one
// reference to the page command, and a caller may keep the page command longer.
TEST(CmdMakerTest, SharedCommandsDieWithTheirLastOwner) {
    ZySharePtr<HolinCmdMaker> cmd = hollin_cmd::ParseHolinCmdLine(L"/invk_page_params:/k:v");
    ZySharePtr<CmdMaker> page = cmd->GetPageCmd();
    // A pointer to the base class shares the count of the pointer it was made from, so the shell
    // command now has two owners.
    ZySharePtr<CmdMaker> asBase(cmd);
    EXPECT_EQ(2, cmd.UseCount());
    // One owner is the shell command, the other is the local pointer.
    EXPECT_EQ(2, page.UseCount());
    cmd.Release();
    asBase.Release();  // deletes the shell command through its virtual destructor
    // The shell command's end gave up its reference, taking the count from 2 to 1; the page
    // command and its values must still be usable.
    EXPECT_EQ(1, page.UseCount());
    EXPECT_EQ(CString(L"v"), page->GetValue(L"k"));
}
