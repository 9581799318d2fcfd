// Composing the text of a text list: separators, "affect_slpit_text", limits, items
// whose conditions fail or whose place-holder has no value, values from INI files and
// from context values, and texts that look like formats.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RcmdTestFiles.h"

using opt_rcmdentry::RcmdEntryCfgMgr;

namespace {

// Builds the JSON object of a value read from v.ini. The four backslashes are two in the JSON text
// and one once parsed. Both arguments go in unescaped, so `more` must start with a comma and hold
// whole members.
std::string Ini(const std::string& key, const std::string& more = "") {
    return "{\"type\":\"ini_file\",\"filepath\":\"$DIR$\\\\v.ini\",\"section\":\"main\",\"key\":\"" + key + "\"" +
           more + "}";
}
// The same for a value taken from the manager's context values, where `name` must match the key
// given to SetContextValue, case included.
std::string Memory(const std::string& name, const std::string& more = "") {
    return "{\"type\":\"memory_built_in_value\",\"value_name\":\"" + name + "\"" + more + "}";
}
// Fails because the test never writes none.ini, so there is no value to compare. The leading comma
// lets it follow the "context" member of an item.
const char kFails[] = ",\"conditions\":[{\"type\":\"ini_file\",\"filepath\":\"$DIR$\\\\none.ini\",\"section\":\"s\",\"key\":\"k\"}]";
// Holds because v.ini has size=2048, which is greater than 1 as a number.
const char kHolds[] = ",\"conditions\":[{\"type\":\"ini_file\",\"filepath\":\"$DIR$\\\\v.ini\",\"section\":\"main\",\"key\":\"size\",\"op\":\">\",\"base_value\":1}]";

struct Case {
    const char* name;
    // Pasted into the configuration as it stands, so it must be a complete JSON array.
    std::string items;  // the array of text items of list "t"
    // "(none)" is what SceneText answers when the list yields no text at all.
    std::string expected;
    // Name and value pairs set before composing; rows that leave this out run with no context
    // values.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> context;
};

}  // namespace

// A separator goes in only when text stands before it and the last used item allows one; in the
// skipped-item row, x forbids it, y drops out, and z still joins without its "+", giving "xz". A
// limit is held against the number of texts used so far: with limit 2 on three items, x sees 0 and
// y sees 1, but z sees 2 and is left out. An item whose place-holder value is missing or fails its
// test is dropped whole, and the next item is still tried.
TEST(RcmdTextComposition, ComposesTheItemsThatApply) {
    // Rows differ in how a number is shown: the INI count 0042 comes out as "42" and the "trash"
    // size 2048 as "2.0K", but the context value "0012" keeps its zeros.
    const Case cases[] = {
        {"one item", R"([{"context":"A"}])", "A"},
        {"separator after an item that allows it", R"([{"context":"x"},{"context":"y","pre_slpit_text":", "}])", "x, y"},
        {"no separator after an item that forbids it",
         R"([{"context":"x","affect_slpit_text":0},{"context":"y","pre_slpit_text":", "}])", "xy"},
        {"affect_slpit_text null reads 0",
         R"([{"context":"x","affect_slpit_text":null},{"context":"y","pre_slpit_text":", "}])", "xy"},
        {"the first used item never gets its separator", R"([{"context":"x","pre_slpit_text":"-"}])", "x"},
        {"an empty text before: no separator",
         R"([{"context":"%s"},{"context":"y","pre_slpit_text":"-"}])", "y"},
        {"limit 2 of three", R"([{"context":"x","limit_text_count":2},{"context":"y","limit_text_count":2},{"context":"z","limit_text_count":2}])", "xy"},
        {"limit 0 never used", R"([{"context":"x","limit_text_count":0},{"context":"y"}])", "y"},
        {"limit -1 always used",
         R"([{"context":"x","limit_text_count":1},{"context":"y","limit_text_count":1},{"context":"z","limit_text_count":-1}])", "xz"},
        {"other negative limits never limit", R"([{"context":"x","limit_text_count":1},{"context":"y","limit_text_count":-2}])", "xy"},
        {"limit null is no limit", R"([{"context":"x","limit_text_count":1},{"context":"y","limit_text_count":null}])", "xy"},
        {"limit as text reads 0", R"([{"context":"x","limit_text_count":"5"},{"context":"y"}])", "y"},
        {"item whose condition fails is skipped", "[{\"context\":\"x\"" + std::string(kFails) + "},{\"context\":\"y\"}]", "y"},
        {"item whose condition holds is used", "[{\"context\":\"x\"" + std::string(kHolds) + "},{\"context\":\"y\"}]", "xy"},
        {"a skipped item leaves the separator flag",
         "[{\"context\":\"x\",\"affect_slpit_text\":0},{\"context\":\"y\"" + std::string(kFails) +
             "},{\"context\":\"z\",\"pre_slpit_text\":\"+\"}]", "xz"},
        {"an item over its limit leaves the separator flag",
         R"([{"context":"x","affect_slpit_text":0},{"context":"y","limit_text_count":0},{"context":"z","pre_slpit_text":"+"}])", "xz"},
        {"all items skipped", "[{\"context\":\"x\"" + std::string(kFails) + "}]", "(none)"},
        // INI place-holders
        {"trash size", "[{\"context\":\"free %s\",\"replace_hold_value\":" + Ini("size", ",\"value_type\":\"trash\"") + "}]", "free 2.0K"},
        {"number", "[{\"context\":\"%s files\",\"replace_hold_value\":" + Ini("count") + "}]", "42 files"},
        {"text with op *", "[{\"context\":\"[%s]\",\"replace_hold_value\":" + Ini("name", ",\"value_type\":\"string\",\"op\":\"*\"") + "}]", "[Disk C]"},
        {"text with empty op fails", "[{\"context\":\"[%s]\",\"replace_hold_value\":" + Ini("name", ",\"value_type\":\"string\"") + "}]", "(none)"},
        {"empty value gives nothing", "[{\"context\":\"[%s]\",\"replace_hold_value\":" + Ini("empty") + "}]", "(none)"},
        {"missing key gives nothing", "[{\"context\":\"[%s]\",\"replace_hold_value\":" + Ini("absent") + "}]", "(none)"},
        {"value that fails the test",
         "[{\"context\":\"%s\",\"replace_hold_value\":" + Ini("size", ",\"value_type\":\"trash\",\"op\":\">\",\"base_value\":4096") + "},{\"context\":\"y\"}]", "y"},
        {"missing file gives nothing",
         "[{\"context\":\"%s\",\"replace_hold_value\":" + ReplaceAll(Ini("size"), "v.ini", "none.ini") + "},{\"context\":\"y\"}]", "y"},
        {"unknown value type gives nothing", "[{\"context\":\"%s\",\"replace_hold_value\":" + Ini("size", ",\"value_type\":\"Trash\"") + "}]", "(none)"},
        // context values
        {"context value", "[{\"context\":\"%s files\",\"replace_hold_value\":" + Memory("count") + "}]", "0012 files",
         {{L"count", L"0012"}}},
        {"context value tested", "[{\"context\":\"%s\",\"replace_hold_value\":" + Memory("count", ",\"op\":\">\",\"base_value\":20") + "},{\"context\":\"y\"}]",
         "y", {{L"count", L"12"}}},
        {"context value missing", "[{\"context\":\"%s\",\"replace_hold_value\":" + Memory("count") + "},{\"context\":\"y\"}]", "y"},
        {"context keys keep their case", "[{\"context\":\"%s\",\"replace_hold_value\":" + Memory("Count") + "},{\"context\":\"y\"}]", "y",
         {{L"count", L"3"}}},
        // texts are never formats
        {"two %s, %n and %d stay text",
         "[{\"context\":\"%n%d %s and %s 100%%\",\"replace_hold_value\":" + Memory("v", ",\"value_type\":\"string\",\"op\":\"*\"") + "}]",
         "%n%d x and %s 100%", {{L"v", L"x"}}},
        {"no value: the empty text takes the slot", R"([{"context":"a%sb %d"}])", "ab %d"},
        {"a value that looks like a format", "[{\"context\":\"<%s>\",\"replace_hold_value\":" + Memory("v", ",\"value_type\":\"string\",\"op\":\"*\"") + "}]",
         "<%s%n>", {{L"v", L"%s%n"}}},
    };
    RcmdFolder folder;
    // Must be written before any row composes its text. The key `empty` exists without a value and
    // `absent` is not there at all, so the two ways of having nothing are tested apart.
    ASSERT_TRUE(folder.WriteIni(L"v.ini", "[main]\r\nsize=2048\r\ncount=0042\r\nname=Disk C\r\nempty=\r\n"));
    for (const Case& c : cases) {
        // A new manager for each row keeps context values from leaking into the next: the "context
        // value missing" row uses the same name `count` that the row before it sets.
        RcmdEntryCfgMgr manager;
        // Wraps the items as list "t" of the single entry "a" in scene "s", the names SceneText
        // asks for below.
        folder.Load(manager, "{\"entrys\":[{\"id\":\"a\",\"text_list\":{\"t\":" + c.items +
                                 "}}],\"scenes\":{\"s\":[\"a\"]}}");
        // Set after loading and before SceneText, since the place-holders and their tests need
        // these values when the text is composed.
        for (const auto& value : c.context) manager.SetContextValue(value.first, value.second);
        // The row's name is printed on failure because the expected text alone, often "y" or
        // "(none)", fits several rows.
        EXPECT_EQ(c.expected, SceneText(manager, L"s", L"t")) << c.name;
    }
}

TEST(RcmdTextComposition, TextListsAreFoundByTheirExactName) {
    RcmdFolder folder;
    RcmdEntryCfgMgr manager;
    // Two lists whose names differ only in case, so a lookup that ignored case would return the
    // wrong one for "T" or "t".
    folder.Load(manager, R"({"entrys":[{"id":"a","text_list":{"T":[{"context":"upper"}],"t":[{"context":"lower"}]}}],"scenes":{"s":["a"]}})");
    EXPECT_EQ("upper", SceneText(manager, L"s", L"T"));
    EXPECT_EQ("lower", SceneText(manager, L"s", L"t"));
    EXPECT_EQ("(none)", SceneText(manager, L"s", L"title"));
    // A null list name is accepted and counts as a list that is not there.
    EXPECT_EQ("(none)", SceneText(manager, L"s", nullptr));
    const auto entries = manager.GetSceneEntrys(L"s");
    // Asserted rather than expected, because the lines below index the first entry.
    ASSERT_EQ(1u, entries.size());
    EXPECT_STREQ(L"lower", entries[0]->GetTextString(L"t").GetString());
    // Asked directly, an entry answers a list it lacks with an empty string, not with the "(none)"
    // that SceneText gives.
    EXPECT_STREQ(L"", entries[0]->GetTextString(L"title").GetString());
}
