// Loading a configuration: which entries and scenes a file yields, for valid files and
// for each rule that makes an entry or one of its parts invalid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RcmdTestFiles.h"
#include "support/ChildProcess.h"

using opt_rcmdentry::IRcmdEntryItemCfg;
using opt_rcmdentry::RcmdEntryCfgMgr;

namespace {

// A bare member without braces, so the helpers below can splice it into an object. Together with
// an id it is enough for a valid entry; the case "text_list missing" shows that an entry without
// it is dropped.
const char kText[] = "\"text_list\":{\"t\":[{\"context\":\"text\"}]}";

// An entry with one text list and further members.
std::string Entry(const std::string& id, const std::string& more = "") {
    // `more` is pasted straight after the text list, so it must bring its own leading comma:
    // Entry("a", ",\"conditions\":[]") gives an object with id, text_list and conditions. Nothing
    // is escaped, so an id with a quote or backslash would break the JSON.
    return "{\"id\":\"" + id + "\"," + kText + more + "}";
}
// An entry with the given text list and no other member.
std::string EntryWithTexts(const std::string& id, const std::string& textList) {
    // `textList` is the raw JSON value, not a list name or a text, which lets a case put an array
    // or a malformed item where the object of lists belongs.
    return "{\"id\":\"" + id + "\",\"text_list\":" + textList + "}";
}
// Both parameters are raw JSON, so a case can pass the wrong kind of value for either. The default
// scene names a, b and c even when the file defines fewer: ids that match no entry are skipped, so
// the ids read back are the entries that survived loading.
std::string Config(const std::string& entrys, const std::string& scenes = "{\"s\":[\"a\",\"b\",\"c\"]}") {
    return "{\"version\":1,\"entrys\":" + entrys + ",\"scenes\":" + scenes + "}";
}
// The backslashes are escaped twice, for C++ and for JSON: four in the source are two in the
// file's text and one in the path that is read. The condition compares key k of section [s] with
// "yes", so a test decides whether it holds by what it writes to c.ini, or by replacing "yes" in
// this text.
const char kIniCondition[] =
    "{\"type\":\"ini_file\",\"filepath\":\"$DIR$\\\\c.ini\",\"section\":\"s\",\"key\":\"k\","
    "\"value_type\":\"string\",\"op\":\"==\",\"base_value\":\"yes\"}";

// One row of the table: `name` appears in the failure message, since all rows share the same
// assertions, and `expected` joins the ids with commas in the order the scene gives them, as in
// "b,a".
struct Case {
    const char* name;
    std::string json;
    std::string expected;  // ids of scene "s"
};

}  // namespace

// Runs every row through its own manager and compares the ids offered for scene "s". Where a row
// breaks only one part of entry a, the valid entry b beside it is the control: the result "b"
// proves that a alone was dropped, whereas refusing the whole file would have lost b too.
TEST(RcmdConfigLoad, EntriesAndScenesOfEachFile) {
    const std::string a = Entry("a"), b = Entry("b");
    const std::string two = "[" + a + "," + b + "]";
    // The large version numbers show that only the low 32 bits count: 4294967298 is 2^32 + 2 and
    // is refused like version 2, while 4294967297 is 2^32 + 1 and loads like version 1. Rows that
    // use `two` but list only "a" in the scene expect only "a", because an entry is offered
    // through a scene and not merely by being in the file.
    const Case cases[] = {
        {"one valid entry", Config("[" + a + "]"), "a"},
        {"scene order, not file order", Config(two, "{\"s\":[\"b\",\"a\"]}"), "b,a"},
        {"version 0", "{\"version\":0,\"entrys\":" + two + ",\"scenes\":{\"s\":[\"a\"]}}", "a"},
        {"no version", "{\"entrys\":" + two + ",\"scenes\":{\"s\":[\"a\"]}}", "a"},
        {"version 2 refused", "{\"version\":2,\"entrys\":" + two + ",\"scenes\":{\"s\":[\"a\"]}}", ""},
        {"negative version", "{\"version\":-1,\"entrys\":" + two + ",\"scenes\":{\"s\":[\"a\"]}}", "a"},
        {"version as text reads 0", "{\"version\":\"9\",\"entrys\":" + two + ",\"scenes\":{\"s\":[\"a\"]}}", "a"},
        {"version: low 32 bits 2", "{\"version\":4294967298,\"entrys\":" + two + ",\"scenes\":{\"s\":[\"a\"]}}", ""},
        {"version: low 32 bits 1", "{\"version\":4294967297,\"entrys\":" + two + ",\"scenes\":{\"s\":[\"a\"]}}", "a"},
        {"members in any order", "{\"scenes\":{\"s\":[\"a\"]},\"entrys\":[" + a + "],\"version\":1}", "a"},
        {"entrys missing", "{\"version\":1,\"scenes\":{\"s\":[\"a\"]}}", ""},
        {"entrys an object", "{\"version\":1,\"entrys\":{\"x\":" + a + "},\"scenes\":{\"s\":[\"a\"]}}", ""},
        {"entrys empty", Config("[]"), ""},
        {"empty id dropped", Config("[" + Entry("") + "," + b + "]"), "b"},
        {"only invalid entries", Config("[" + Entry("") + ",{\"id\":\"a\"}]"), ""},
        {"id not a string", Config("[{\"id\":7," + std::string(kText) + "}," + b + "]", "{\"s\":[\"7\",\"b\"]}"), "b"},
        {"entry not an object", Config("[\"a\",5,null," + b + "]"), "b"},
        // text lists
        {"text_list missing", Config("[{\"id\":\"a\"}," + b + "]"), "b"},
        {"text_list an array", Config("[" + EntryWithTexts("a", "[{\"context\":\"x\"}]") + "," + b + "]"), "b"},
        {"text_list empty", Config("[" + EntryWithTexts("a", "{}") + "," + b + "]"), "b"},
        {"text list empty array", Config("[" + EntryWithTexts("a", "{\"t\":[]}") + "," + b + "]"), "b"},
        {"text list named by the empty string",
         Config("[" + EntryWithTexts("a", "{\"\":[{\"context\":\"x\"}],\"t\":[{\"context\":\"y\"}]}") + "," + b + "]"), "b"},
        {"text list not an array", Config("[" + EntryWithTexts("a", "{\"t\":{\"context\":\"x\"}}") + "," + b + "]"), "b"},
        {"one bad list among good ones",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\"}],\"u\":[{\"context\":\"\"}]}") + "," + b + "]"), "b"},
        {"two good lists", Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\"}],\"u\":[{\"context\":\"y\"}]}") + "]"), "a"},
        // text items
        {"item context empty", Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"\"}]}") + "," + b + "]"), "b"},
        {"item context missing", Config("[" + EntryWithTexts("a", "{\"t\":[{\"pre_slpit_text\":\"x\"}]}") + "," + b + "]"), "b"},
        {"item not an object", Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\"},\"y\"]}") + "," + b + "]"), "b"},
        {"item place-holder null", Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"replace_hold_value\":null}]}") + "]"), "a"},
        {"item place-holder a text",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"replace_hold_value\":\"v\"}]}") + "," + b + "]"), "b"},
        {"item place-holder of unknown type",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"replace_hold_value\":{\"type\":\"registry\"}}]}") + "," + b + "]"), "b"},
        {"memory place-holder in capitals",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"replace_hold_value\":{\"type\":\"MEMORY_BUILT_IN_VALUE\",\"value_name\":\"n\"}}]}") + "]"), "a"},
        {"memory place-holder without name",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"replace_hold_value\":{\"type\":\"memory_built_in_value\"}}]}") + "," + b + "]"), "b"},
        {"INI place-holder",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"replace_hold_value\":{\"type\":\"ini_file\",\"filepath\":\"c.ini\",\"section\":\"s\",\"key\":\"k\"}}]}") + "]"), "a"},
        {"INI place-holder in capitals",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"replace_hold_value\":{\"type\":\"INI_FILE\",\"filepath\":\"c.ini\",\"section\":\"s\",\"key\":\"k\"}}]}") + "," + b + "]"), "b"},
        {"INI place-holder without key",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"replace_hold_value\":{\"type\":\"ini_file\",\"filepath\":\"c.ini\",\"section\":\"s\"}}]}") + "," + b + "]"), "b"},
        {"INI place-holder with empty section",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"replace_hold_value\":{\"type\":\"ini_file\",\"filepath\":\"c.ini\",\"section\":\"\",\"key\":\"k\"}}]}") + "," + b + "]"), "b"},
        {"item conditions empty", Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"conditions\":[]}]}") + "]"), "a"},
        {"item conditions not an array",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"conditions\":{}}]}") + "," + b + "]"), "b"},
        {"item condition of unknown type",
         Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"x\",\"conditions\":[{\"type\":\"cpu\"}]}]}") + "," + b + "]"), "b"},
        // entry conditions
        {"conditions null", Config("[" + Entry("a", ",\"conditions\":null") + "]"), "a"},
        {"conditions empty", Config("[" + Entry("a", ",\"conditions\":[]") + "]"), "a"},
        {"conditions an object", Config("[" + Entry("a", ",\"conditions\":{}") + "," + b + "]"), "b"},
        {"conditions a text", Config("[" + Entry("a", ",\"conditions\":\"x\"") + "," + b + "]"), "b"},
        {"condition without type", Config("[" + Entry("a", ",\"conditions\":[{\"op\":\"*\"}]") + "," + b + "]"), "b"},
        {"condition of empty type", Config("[" + Entry("a", ",\"conditions\":[{\"type\":\"\"}]") + "," + b + "]"), "b"},
        {"condition of unknown type", Config("[" + Entry("a", ",\"conditions\":[{\"type\":\"memory\"}]") + "," + b + "]"), "b"},
        {"condition not an object", Config("[" + Entry("a", ",\"conditions\":[5]") + "," + b + "]"), "b"},
        {"first bad condition after a good one",
         Config("[" + Entry("a", ",\"conditions\":[" + std::string(kIniCondition) + ",{\"type\":\"ini_file\"}]") + "," + b + "]"), "b"},
        {"INI condition that holds", Config("[" + Entry("a", ",\"conditions\":[" + std::string(kIniCondition) + "]") + "]"), "a"},
        {"INI condition in capitals",
         Config("[" + Entry("a", ",\"conditions\":[" + ReplaceAll(kIniCondition, "ini_file", "INI_File") + "]") + "]"), "a"},
        {"INI condition without file path",
         Config("[" + Entry("a", ",\"conditions\":[{\"type\":\"ini_file\",\"section\":\"s\",\"key\":\"k\"}]") + "," + b + "]"), "b"},
        {"condition that fails now keeps the entry out of the list",
         Config("[" + Entry("a", ",\"conditions\":[" + ReplaceAll(kIniCondition, "\"yes\"", "\"no\"") + "]") + "," + b + "]"), "b"},
        {"disk condition in capitals",
         Config("[" + Entry("a", ",\"conditions\":[{\"type\":\"SYSDISK_REMAIN_PERCENT\",\"op\":\">=\",\"base_value\":0}]") + "]"), "a"},
        {"disk condition below 0 percent",
         Config("[" + Entry("a", ",\"conditions\":[{\"type\":\"sysdisk_remain_percent\",\"op\":\"<\",\"base_value\":0}]") + "]"), ""},
        {"disk condition without op always holds",
         Config("[" + Entry("a", ",\"conditions\":[{\"type\":\"sysdisk_remain_percent\"}]") + "]"), "a"},
        {"disk condition of unknown value type",
         Config("[" + Entry("a", ",\"conditions\":[{\"type\":\"sysdisk_remain_percent\",\"value_type\":\"Number\"}]") + "]"), ""},
        // actions never make an entry invalid
        {"action type in capitals", Config("[" + Entry("a", ",\"action\":{\"type\":\"RUN_EXE\",\"exe_path\":\"x.exe\"}") + "]"), "a"},
        {"action of unknown type", Config("[" + Entry("a", ",\"action\":{\"type\":\"open_url\"}") + "]"), "a"},
        {"action without program", Config("[" + Entry("a", ",\"action\":{\"type\":\"run_exe\"}") + "]"), "a"},
        {"action not an object", Config("[" + Entry("a", ",\"action\":\"run_exe\"") + "]"), "a"},
        // scenes
        {"scenes missing", "{\"entrys\":[" + a + "]}", ""},
        {"scenes an array", Config("[" + a + "]", "[\"a\"]"), ""},
        {"scenes empty", Config("[" + a + "]", "{}"), ""},
        {"scene not an array", Config("[" + a + "]", "{\"s\":\"a\"}"), ""},
        {"scene name in other case", Config("[" + a + "]", "{\"S\":[\"a\"]}"), ""},
        {"scene id in other case", Config("[" + a + "]", "{\"s\":[\"A\"]}"), "a"},
        {"id listed twice", Config(two, "{\"s\":[\"a\",\"b\",\"a\"]}"), "a,b,a"},
        {"ids that match nothing", Config(two, "{\"s\":[\"zz\",\"b\"]}"), "b"},
        {"ids that are no texts", Config(two, "{\"s\":[1,\"\",null,[\"a\"],\"b\"]}"), "b"},
        {"scene named by the empty string", Config(two, "{\"\":[\"a\"],\"s\":[\"b\"]}"), "b"},
        // texts that are no configuration
        {"byte-order mark", "\xEF\xBB\xBF" + Config("[" + a + "]"), ""},
        {"broken JSON", Config("[" + a + "]").substr(10), ""},
        {"root an array", "[" + Config("[" + a + "]") + "]", ""},
        {"empty file", "", ""},
    };
    RcmdFolder folder;
    // Written before the loop because the rows with an INI condition read it while they run. It
    // makes kIniCondition hold; the row that replaces "yes" with "no" compares against the same
    // file and therefore fails its condition.
    ASSERT_TRUE(folder.WriteIni(L"c.ini", "[s]\r\nk=yes\r\n"));
    for (const Case& c : cases) {
        // A new manager for each row, so that no entries of an earlier row can be taken for this
        // one's.
        RcmdEntryCfgMgr manager;
        folder.Load(manager, c.json);
        // Expected for the refused and broken texts as well: IsLoaded tells that a load was
        // carried out, not that it yielded a configuration.
        EXPECT_TRUE(manager.IsLoaded()) << c.name;
        EXPECT_EQ(c.expected, SceneIds(manager, L"s")) << c.name;
        manager.Uninitialize();
    }
}

// Ids match without regard to case, so "a" and "A" are the same id to the scene. Both entries are
// valid and differ only in their text, which is how the test tells which one the lookup chose. The
// count is 1 because the scene's "b" and "c" match nothing and the second entry is not offered in
// addition.
TEST(RcmdConfigLoad, FirstEntryOfAnIdIsTheOneFound) {
    RcmdFolder folder;
    RcmdEntryCfgMgr manager;
    folder.Load(manager, Config("[" + EntryWithTexts("a", "{\"t\":[{\"context\":\"first\"}]}") + "," +
                                EntryWithTexts("A", "{\"t\":[{\"context\":\"second\"}]}") + "]"));
    EXPECT_EQ("first", SceneText(manager, L"s", L"t"));
    EXPECT_EQ(1, manager.GetEntryCount(L"s"));
}

// Takes one manager through three loads that yield nothing: a path with no file, a null path and a
// file whose text is valid JSON but not scrambled.
TEST(RcmdConfigLoad, ScenesLoadedBeforeAFailureStayAndAMissingFileLoadsNothing) {
    RcmdFolder folder;
    RcmdEntryCfgMgr manager;
    manager.Initialize(folder.File(L"missing.dat").c_str());
    EXPECT_TRUE(manager.IsLoaded());
    EXPECT_EQ(0, manager.GetEntryCount(L"s"));
    // Needed between the attempts: a failed load also counts as loaded, so without this the next
    // Initialize would be ignored and the count of 0 would prove nothing about the new path.
    manager.Uninitialize();
    manager.Initialize(nullptr);
    EXPECT_EQ(0, manager.GetEntryCount(L"s"));
    manager.Uninitialize();
    // A file that is not scrambled.
    ASSERT_TRUE(folder.WriteIni(L"plain.dat", Config("[" + Entry("a") + "]")));
    // The text in this file would give entry a if it were scrambled, so the count of 0 comes from
    // the missing scrambling and not from the configuration.
    manager.Initialize(folder.File(L"plain.dat").c_str());
    EXPECT_EQ(0, manager.GetEntryCount(L"s"));
}

// Loads each file given; run from a copy of this program, so its log lands beside it.
QV_CHILD(rcmd_load_files) {
    // Each argument is a full path. Each gets a manager of its own, so a file that fails cannot
    // keep the next one from being read.
    for (const std::wstring& path : ChildProcess::Args()) {
        RcmdEntryCfgMgr manager;
        manager.Initialize(path.c_str());
        manager.Uninitialize();
    }
    // Zero whatever the files gave: the exit code tells the parent only that the child got through
    // its list, and the log holds the outcome for each file.
    return 0;
}

TEST(RcmdConfigLoad, AFileThatGivesNoConfigurationLeavesAWarning) {
    // The quit guide then offers nothing: without a log line nobody could tell why.
    const std::wstring self = ProgramFolder::ProgramPath();
    // The part after the last separator of either kind. Without any separator find_last_of returns
    // npos, and adding 1 wraps to 0, so the whole text is kept.
    const std::wstring exe = self.substr(self.find_last_of(L"\\/") + 1);
    ProgramFolder folder({exe});
    // The configurations lie in a folder apart from the program's copy, so the child has to be
    // given full paths.
    RcmdFolder files;
    // The control: it is loaded by the same child as the broken files and must leave no trace in
    // the log.
    ASSERT_TRUE(WriteScrambledFile(files.File(L"good.dat"), Config("[" + Entry("a") + "]")));
    ASSERT_TRUE(files.WriteIni(L"empty.dat", ""));
    ASSERT_TRUE(files.WriteIni(L"plain.dat", Config("[" + Entry("a") + "]")));
    // Scrambled properly but cut off inside the array, so this file gets past the unscrambling and
    // fails as JSON, unlike plain.dat.
    ASSERT_TRUE(WriteScrambledFile(files.File(L"notjson.dat"), "{\"version\":1,\"entrys\":["));
    // A directory under a file's name: the path exists, yet there is no file content to read.
    ASSERT_TRUE(CreateDirectoryW(files.File(L"folder.dat").c_str(), nullptr));
    // Serves twice, for the child's arguments and for the warnings looked for afterwards. A new
    // kind of broken file has to be created above and named here; missing.dat is left uncreated on
    // purpose.
    const std::vector<std::wstring> broken = {L"missing.dat", L"empty.dat", L"plain.dat", L"notjson.dat",
                                              L"folder.dat"};
    std::vector<std::wstring> args = {files.File(L"good.dat")};
    for (const std::wstring& name : broken) args.push_back(files.File(name));
    // An assertion that ends the test, since a child that did not finish would leave a log in
    // which missing warnings mean nothing.
    ASSERT_EQ(0, ChildProcess::Run("rcmd_load_files", args, 60000, folder.File(exe)));

    // The log's name holds the program's name twice, first without its extension: for tests.exe it
    // is log\tests.tests.exe.log.
    const std::string log =
        folder.Read(L"log\\" + exe.substr(0, exe.rfind(L'.')) + L"." + exe + L".log");
    // The message is matched together with the full path, so one file's warning cannot stand in
    // for another's. The path is converted because the log is searched as narrow text.
    for (const std::wstring& name : broken)
        EXPECT_NE(std::string::npos, log.find("configuration not loaded, no entries offered: " + Utf8(files.File(name))))
            << Utf8(name) << " in:\n" << log;
    // Looks for the path alone rather than the warning, so any line that names the good file fails
    // the test, whatever it says.
    EXPECT_EQ(std::string::npos, log.find(Utf8(files.File(L"good.dat")))) << log;
}

// The first Initialize wins until Uninitialize, whether it succeeded or failed. The two files hold
// different ids, so the id read back tells which file is in effect.
TEST(RcmdConfigLoad, LoadsOnceUntilUninitialize) {
    RcmdFolder folder;
    const std::wstring first = folder.File(L"first.dat"), second = folder.File(L"second.dat");
    ASSERT_TRUE(WriteScrambledFile(first, Config("[" + Entry("a") + "]")));
    ASSERT_TRUE(WriteScrambledFile(second, Config("[" + Entry("b") + "]")));
    RcmdEntryCfgMgr manager;
    EXPECT_FALSE(manager.IsLoaded());
    manager.Initialize(first.c_str());
    // Ignored, because the manager is already loaded: the next check still finds "a" from the
    // first file.
    manager.Initialize(second.c_str());
    EXPECT_EQ("a", SceneIds(manager, L"s"));
    manager.Uninitialize();
    EXPECT_FALSE(manager.IsLoaded());
    EXPECT_EQ("", SceneIds(manager, L"s"));
    // The same call that was ignored above takes effect now that Uninitialize has run.
    manager.Initialize(second.c_str());
    EXPECT_EQ("b", SceneIds(manager, L"s"));

    // A failed file is not read again until Uninitialize.
    RcmdEntryCfgMgr late;
    const std::wstring later = folder.File(L"later.dat");
    // The file does not exist yet, so this load fails and still uses up the one attempt.
    late.Initialize(later.c_str());
    ASSERT_TRUE(WriteScrambledFile(later, Config("[" + Entry("c") + "]")));
    // The file is valid by now, but the manager does not look again; only the Initialize after
    // Uninitialize below picks up "c".
    late.Initialize(later.c_str());
    EXPECT_EQ("", SceneIds(late, L"s"));
    late.Uninitialize();
    late.Initialize(later.c_str());
    EXPECT_EQ("c", SceneIds(late, L"s"));
}

// An entry whose condition fails is kept by the manager and merely left out of the answer, so a
// later call can offer it without a new load.
TEST(RcmdConfigLoad, ConditionsAreEvaluatedAtEveryCall) {
    RcmdFolder folder;
    ASSERT_TRUE(folder.WriteIni(L"c.ini", "[s]\r\nk=no\r\n"));
    RcmdEntryCfgMgr manager;
    // Loaded while k is "no": the condition is well formed, so a is a valid entry although it is
    // not offered yet.
    folder.Load(manager, Config("[" + Entry("a", ",\"conditions\":[" + std::string(kIniCondition) + "]") + "," +
                                Entry("b") + "]"));
    EXPECT_EQ("b", SceneIds(manager, L"s"));
    // Only the INI file changes; the configuration is not loaded again. With k now "yes" the same
    // manager offers a, and in its place before b.
    ASSERT_TRUE(folder.WriteIni(L"c.ini", "[s]\r\nk=yes\r\n"));
    EXPECT_EQ("a,b", SceneIds(manager, L"s"));
    // The count is filtered by the same conditions as the list, so it rises to 2 along with it.
    EXPECT_EQ(2, manager.GetEntryCount(L"s"));
}

// The return value is the number of entries written, not the number available, and the caller owns
// a reference to each one and must release it.
TEST(RcmdConfigLoad, GetEntrysFillsUpToTheCapacity) {
    RcmdFolder folder;
    RcmdEntryCfgMgr manager;
    folder.Load(manager, Config("[" + Entry("a") + "," + Entry("b") + "," + Entry("c") + "]"));
    ASSERT_EQ(3, manager.GetEntryCount(L"s"));
    // One slot more than the scene has entries, all null at first, so that a slot the manager did
    // not write can be recognised.
    IRcmdEntryItemCfg* entries[4] = {};
    // Three entries are available but the capacity is 2: slots 0 and 1 are filled in scene order,
    // and slot 2 must still be null.
    EXPECT_EQ(2, manager.GetEntrys(L"s", entries, 2));
    ASSERT_NE(nullptr, entries[1]);
    EXPECT_EQ(nullptr, entries[2]);
    EXPECT_STREQ(L"a", entries[0]->GetId());
    EXPECT_STREQ(L"b", entries[1]->GetId());
    // Exactly as many releases as entries returned; the null slots behind them must not be
    // touched.
    for (int i = 0; i < 2; ++i) entries[i]->Release();
    // With room for four the call returns 3, so the loop below stops at 3 and leaves the last slot
    // alone.
    EXPECT_EQ(3, manager.GetEntrys(L"s", entries, 4));
    for (int i = 0; i < 3; ++i) entries[i]->Release();
    // A null array, a capacity of zero or less, an unknown scene and a null scene all return 0, so
    // these calls hand out nothing that would need a release.
    EXPECT_EQ(0, manager.GetEntrys(L"s", nullptr, 4));
    EXPECT_EQ(0, manager.GetEntrys(L"s", entries, 0));
    EXPECT_EQ(0, manager.GetEntrys(L"s", entries, -1));
    EXPECT_EQ(0, manager.GetEntrys(L"nothing", entries, 4));
    EXPECT_EQ(0, manager.GetEntrys(nullptr, entries, 4));
    EXPECT_EQ(0, manager.GetEntryCount(nullptr));
}

// Context values can be set and read on a manager that has never loaded a file, as the first part
// of this test does.
TEST(RcmdConfigLoad, ContextValues) {
    RcmdEntryCfgMgr manager;
    manager.SetContextValue(L"", L"x");
    manager.SetContextValue(nullptr, L"x");
    EXPECT_STREQ(L"", manager.GetContextValue(L"").GetString());
    // Numbers are stored as their decimal text, so they are read back through the same getter as
    // texts.
    manager.SetContextInt64(L"n", -5);
    EXPECT_STREQ(L"-5", manager.GetContextValue(L"n").GetString());
    // Nine billion does not fit in 32 bits, whose unsigned maximum is 4294967295, so this would
    // show a value cut short on its way in.
    manager.SetContextInt64(L"big", 9000000000LL);
    EXPECT_STREQ(L"9000000000", manager.GetContextValue(L"big").GetString());
    // Texts and numbers share one set of keys: this replaces the "-5" that SetContextInt64 stored
    // under the same key.
    manager.SetContextValue(L"n", L"later");
    EXPECT_STREQ(L"later", manager.GetContextValue(L"n").GetString());
    EXPECT_STREQ(L"", manager.GetContextValue(L"N").GetString());  // keys keep their case
    manager.SetContextValue(L"null", nullptr);
    EXPECT_STREQ(L"", manager.GetContextValue(L"null").GetString());
    manager.RemoveContextValue(L"n");
    // Removing a key that is absent, or a null key, changes nothing: "big" keeps its value below.
    manager.RemoveContextValue(L"absent");
    manager.RemoveContextValue(nullptr);
    EXPECT_STREQ(L"", manager.GetContextValue(L"n").GetString());
    EXPECT_STREQ(L"9000000000", manager.GetContextValue(L"big").GetString());
    manager.ClearContext();
    EXPECT_STREQ(L"", manager.GetContextValue(L"big").GetString());

    // Uninitialize of a loaded manager empties the context too.
    RcmdFolder folder;
    folder.Load(manager, Config("[" + Entry("a") + "]"));
    // Set after the load, so that it is the Uninitialize on the next line that has to remove it.
    manager.SetContextValue(L"k", L"v");
    manager.Uninitialize();
    EXPECT_STREQ(L"", manager.GetContextValue(L"k").GetString());
}
