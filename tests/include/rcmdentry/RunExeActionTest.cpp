// The "run_exe" action: which objects load, the parameters it builds, and a real start
// of a stand-in program whose recorded command line shows how the value arrived.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PathHelpers.h"
#include "RcmdTestFiles.h"
#include "ZyJsonEx.h"
#include "rcmdentry/RunExeExecuteAction.h"
#include "support/StandinLog.h"

using opt_rcmdentry::RcmdEntryCfgMgr;
using opt_rcmdentry::RunExeExecuteAction;

namespace {

// The line must begin with a program name, because CommandLineToArgvW parses the first argument by
// different quoting rules. It returns one block for the array and its strings, so the arguments
// are copied before the single LocalFree.
std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> args(argv, argv + count);
    LocalFree(argv);
    return args;
}

bool LoadAction(RunExeExecuteAction& action, RcmdEntryCfgMgr& context, const std::wstring& json) {
    ZyJsonEx::Document document;
    if (!document.Parse(json.c_str())) return false;
    // The action keeps this pointer and looks values up when it builds its parameters. The context
    // must outlive it, so callers declare the context first.
    action.SetContext(&context);
    return action.Load(document);
}

}  // namespace

// A program path that is a non-empty string is required, and the parameters are optional. A
// place-holder object, once present, has to be complete: an unsupported type or a missing value
// name refuses the whole action.
TEST(RunExeExecuteAction, LoadRules) {
    struct Case {
        const wchar_t* json;
        bool loads;
    } cases[] = {
        {L"{\"exe_path\":\"tool.exe\"}", true},
        {L"{\"exe_path\":\"tool.exe\",\"cmd\":\"/a\"}", true},
        {L"{\"exe_path\":\"\"}", false},
        {L"{\"cmd\":\"/a\"}", false},
        {L"{\"exe_path\":5}", false},
        {L"[\"tool.exe\"]", false},
        {L"{\"exe_path\":\"tool.exe\",\"cmd_replace_hold_value\":\"x\"}", true},  // not an object: no place-holder
        {L"{\"exe_path\":\"tool.exe\",\"cmd_replace_hold_value\":{\"type\":\"registry\"}}", false},
        {L"{\"exe_path\":\"tool.exe\",\"cmd_replace_hold_value\":{\"type\":\"memory_built_in_value\"}}", false},
        {L"{\"exe_path\":\"tool.exe\",\"cmd_replace_hold_value\":{\"type\":\"memory_built_in_value\",\"value_name\":\"v\"}}", true},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh context and action, so nothing loaded by one case can carry over
        // to the next.
        RcmdEntryCfgMgr context;
        RunExeExecuteAction action;
        EXPECT_EQ(c.loads, LoadAction(action, context, c.json)) << c.json;
    }
}

TEST(RunExeExecuteAction, ParametersCarryTheValueAsOneArgument) {
    RcmdEntryCfgMgr context;
    RunExeExecuteAction action;
    // The command text mixes the one place-holder with "%d" and "%%" to show what else the
    // formatting touches.
    ASSERT_TRUE(LoadAction(action, context,
                           L"{\"exe_path\":\"%exedir%tool.exe\",\"cmd\":\"/tab:%s /n %d%%\","
                           L"\"cmd_replace_hold_value\":{\"type\":\"memory_built_in_value\",\"value_name\":\"v\","
                           L"\"value_type\":\"string\",\"op\":\"*\"}}"));
    EXPECT_STREQ((GetExeDir() + L"tool.exe").GetString(), action.ProgramPath().GetString());
    // No value: the parameters as written, "%s" included.
    EXPECT_STREQ(L"/tab:%s /n %d%%", action.BuildParameters().GetString());
    // The value holds a space, a quote and a trailing backslash, the characters that could split
    // or end a quoted argument.
    context.SetContextValue(L"v", L"a b\" /evil \\");
    // The value is wrapped in quotes, its own quote is escaped, and its last backslash is doubled
    // so that it does not escape the closing quote. Now that a value is filled in, "%%" becomes
    // "%", while "%d" stays as written.
    EXPECT_STREQ(L"/tab:\"a b\\\" /evil \\\\\" /n %d%", action.BuildParameters().GetString());
    // Splitting the line the way Windows does proves the quoting: the value comes back unchanged,
    // still attached to "/tab:", and "/evil" is not an argument of its own.
    const std::vector<std::wstring> args = SplitCommandLine(L"tool.exe " + std::wstring(action.BuildParameters().GetString()));
    EXPECT_EQ((std::vector<std::wstring>{L"tool.exe", L"/tab:a b\" /evil \\", L"/n", L"%d%"}), args);
}

TEST(RunExeExecuteAction, StartsTheProgramWithTheIniValueAsOneArgument) {
    ProgramFolder programs({L"nyxsuggest.exe"});
    RcmdFolder folder;
    // Pasted in without escaping, this value would close its quotes early and pass "/evil" as a
    // separate switch.
    const std::string value = "x\" /evil \"y\\";
    ASSERT_TRUE(folder.WriteIni(L"v.ini", "[main]\r\nname=" + value + "\r\n"));
    const std::string program = JsonPath(programs.File(L"nyxsuggest.exe"));
    RcmdEntryCfgMgr manager;
    // The value now comes from an INI file instead of the context. The entries are defined as run,
    // missing, capitals, but the scene lists missing, capitals, run, and the indexes below follow
    // the scene.
    folder.Load(manager,
                "{\"entrys\":[{\"id\":\"run\",\"text_list\":{\"t\":[{\"context\":\"x\"}]},\"action\":{\"type\":\"run_exe\","
                "\"exe_path\":\"" + program + "\",\"cmd\":\"/tab:%s /from:quit\",\"cmd_replace_hold_value\":{\"type\":"
                "\"ini_file\",\"filepath\":\"$DIR$\\\\v.ini\",\"section\":\"main\",\"key\":\"name\",\"value_type\":"
                "\"string\",\"op\":\"*\"}}},"
                "{\"id\":\"missing\",\"text_list\":{\"t\":[{\"context\":\"x\"}]},\"action\":{\"type\":\"run_exe\","
                "\"exe_path\":\"$DIR$\\\\missing.exe\"}},"
                "{\"id\":\"capitals\",\"text_list\":{\"t\":[{\"context\":\"x\"}]},\"action\":{\"type\":\"RUN_EXE\","
                "\"exe_path\":\"" + program + "\"}}],"
                "\"scenes\":{\"s\":[\"missing\",\"capitals\",\"run\"]}}");
    const auto entries = manager.GetSceneEntrys(L"s");
    // Fatal on a wrong count, because the lines below index all three entries.
    ASSERT_EQ(3u, entries.size());
    EXPECT_FALSE(entries[0]->Execute());  // the program file does not exist
    EXPECT_FALSE(entries[1]->Execute());  // no action: the type is matched exactly
    EXPECT_FALSE(entries[1]->HasAction());
    // This is the one start that succeeds, so exactly one record is expected below; the two
    // refused entries must not add any.
    ASSERT_TRUE(entries[2]->Execute());

    // The program runs in a process of its own, so its record is waited for, not read at once.
    const auto records = StandinLog::WaitFor(programs.Path(), L"nyxsuggest", 1);
    ASSERT_EQ(1u, records.size());
    // The second field of a record is the command line as the started program received it.
    ASSERT_EQ(2u, records[0].size());
    const std::vector<std::wstring> args = SplitCommandLine(records[0][1]);
    // Three arguments are the program, the tab switch with its value, and "/from:quit". A broken
    // quote would change this number, so the received line is printed on failure.
    ASSERT_EQ(3u, args.size()) << records[0][1];
    EXPECT_EQ(L"/tab:x\" /evil \"y\\", args[1]);
    EXPECT_EQ(L"/from:quit", args[2]);
}
