// The command-line parser's cutting rules, as a table of texts and the maps they yield.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CStringA.h"
#include "CCmdLineParser.h"

namespace {

typedef std::vector<std::pair<CString, CString>> Pairs;

// An empty expected list also means that Parse must return false, so a row needs no separate field
// for the result.
struct ParseCase {
    const wchar_t* text;
    bool caseSensitive;
    Pairs expected;  // in name order
};

// Keeps the map's own iteration order, so a row that lists its pairs in another order fails even
// when the names and values match.
Pairs ToPairs(const CCmdLineParser::ValueMap& map) {
    return Pairs(map.begin(), map.end());
}

// Turns the pairs into one line such as "[k=1][m=2]", so that a failed comparison prints readable
// text; an empty list gives "".
std::string Show(const Pairs& pairs) {
    std::string out;
    for (const auto& p : pairs) out += "[" + std::string(CStringA(p.first)) + "=" + std::string(CStringA(p.second)) + "]";
    return out;
}

// Where a mark stands decides its meaning. In "--pid=5" the first dash opens the switch and the
// second stays in the name, giving "-pid". In "/k:x-y" the dash is part of the value, but in the
// loose word "foo-bar" it opens the switch "bar". A blank straight after the colon leaves the
// value empty, so "/key: value" drops the word "value".
const ParseCase kCases[] = {
    {L"", false, {}},
    {L"no switches here", false, {}},
    {L"--pid=5", false, {{L"-pid", L"5"}}},
    {L"/a b", false, {{L"a", L""}}},
    {L"/key: value", false, {{L"key", L""}}},
    {L"/x /key:", false, {{L"key", L""}, {L"x", L""}}},
    {L"/:x", false, {}},
    {L"/=x", false, {}},
    {L"/", false, {}},
    {L"/k:\"a b\" /m:2", false, {{L"k", L"a b"}, {L"m", L"2"}}},
    {L"/k:\"a b", false, {{L"k", L"a b"}}},
    {L"/k:1 /k:2", false, {{L"k", L"1"}}},
    {L"/k:x-y", false, {{L"k", L"x-y"}}},
    {L"/a foo-bar", false, {{L"a", L""}, {L"bar", L""}}},
    {L"/Page_Id:X", false, {{L"page_id", L"X"}}},
    {L"/Page_Id:X", true, {{L"Page_Id", L"X"}}},
    // Without the flag, names differing only in case are one switch: the first wins.
    {L"/K:1 /k:2", false, {{L"k", L"1"}}},
    {L"/K:1 /k:2", true, {{L"K", L"1"}, {L"k", L"2"}}},
    // A quoted value may hold blanks, ":" and "="; a quote inside an unquoted value stays.
    {L"-k:\"a: b=c\" -n=v", false, {{L"k", L"a: b=c"}, {L"n", L"v"}}},
    {L"/k:a\"b /m", false, {{L"k", L"a\"b"}, {L"m", L""}}},
    {L"/k:\"\" /m", false, {{L"k", L""}, {L"m", L""}}},
    {L"/k:\"", false, {{L"k", L""}}},
    {L"/ /k=v", false, {{L"k", L"v"}}},
    {L"word /action:select_page /page_id:PageModuleId_TrashClean /from:3", true,
     {{L"action", L"select_page"}, {L"from", L"3"}, {L"page_id", L"PageModuleId_TrashClean"}}},
    // The quoted page command comes out whole, ready for its own parse.
    {L"/invk_page_params:\"/tab:x /y:1\" /from:2", true, {{L"from", L"2"}, {L"invk_page_params", L"/tab:x /y:1"}}},
};

}  // namespace

TEST(CCmdLineParserTest, CutsTextsAsTheTableSays) {
    for (const ParseCase& c : kCases) {
        CCmdLineParser parser;
        // Set before Parse because the flag shapes the stored names: "/Page_Id:X" is kept as
        // "page_id" without it.
        parser.SetCaseSensitive(c.caseSensitive);
        const bool found = parser.Parse(c.text);
        const Pairs got = ToPairs(parser.Values());
        EXPECT_EQ(Show(c.expected), Show(got)) << "text: " << CStringA(c.text).GetString();
        EXPECT_EQ(!c.expected.empty(), found) << "text: " << CStringA(c.text).GetString();
        // The full input stays readable through Text(), even for rows where no switch was found.
        EXPECT_EQ(CString(c.text), parser.Text());
    }
}

TEST(CCmdLineParserTest, NullTextIsRefused) {
    CCmdLineParser parser;
    EXPECT_FALSE(parser.Parse(nullptr));
    EXPECT_TRUE(parser.Values().empty());
}

// The last parse finds no switch, yet it must still drop "c" from the one before.
TEST(CCmdLineParserTest, EachParseStartsFromAnEmptyMap) {
    CCmdLineParser parser;
    ASSERT_TRUE(parser.Parse(L"/a:1 /b:2"));
    EXPECT_TRUE(parser.Parse(L"/c:3"));
    EXPECT_EQ(Show({{L"c", L"3"}}), Show(ToPairs(parser.Values())));
    EXPECT_FALSE(parser.Parse(L"plain"));
    EXPECT_TRUE(parser.Values().empty());
}

TEST(CCmdLineParserTest, CaseFlagIsOffByDefault) {
    CCmdLineParser parser;
    EXPECT_FALSE(parser.IsCaseSensitive());
    parser.SetCaseSensitive(true);
    EXPECT_TRUE(parser.IsCaseSensitive());
}
