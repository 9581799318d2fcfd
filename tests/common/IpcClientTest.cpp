// The IPC client against the stand-in "nyxpipe.dll". Each case runs a copy of this test
// program in its own program folder, since the client looks for the DLL beside the
// executable, and reads what the stand-in recorded there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "IpcClient.h"
#include "IpcDllLoader.h"
#include "PathHelpers.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"
#include "support/StandinLog.h"

namespace {

typedef std::vector<std::wstring> Entry;

// Sets "exe" and "cmd" from the arguments and answers RunProcess's result + 10.
QV_CHILD(ipc_run_process) {
    const std::vector<std::wstring>& args = ChildProcess::Args();
    if (args.size() < 2) return 1;
    IpcClient client;
    client.SetParam(L"exe", args[0].c_str());
    client.SetParam(L"cmd", args[1].c_str());
    int result = client.RunProcess() + 10;
    // The next request starts from an empty input set.
    if (args.size() > 2 && client.RunProcess() != 3) return 2;
    return result;
}

// Loads the IPC DLL with the program's directory given as the argument (none: the
// directory could not be found); answers 1 when usable, plus 2 when the DLL is loaded.
QV_CHILD(ipc_loader_with_program_dir) {
    const std::vector<std::wstring>& args = ChildProcess::Args();
    CString dir;
    if (!args.empty()) {
        dir = args[0].c_str();
        AddTrailingSlash(dir);  // a trailing backslash would escape the command line's quote
    }
    IpcDllLoader loader(dir);
    return (loader.IsUsable() ? 1 : 0) + (GetModuleHandleW(kIpcDllName) ? 2 : 0);
}

std::wstring ThisProgramName() {
    wchar_t self[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    std::wstring p(self);
    return p.substr(p.find_last_of(L"\\/") + 1);
}

// Runs a child body in a copy of this program placed in the folder; its exit code or -1.
int RunChildIn(const ProgramFolder& folder, const char* body, const std::vector<std::wstring>& args) {
    std::wstring exe = folder.File(ThisProgramName());
    if (!folder.Copy(ThisProgramName())) return -1;
    std::wstring cmd = L"\"" + exe + L"\" --qv-child=" + std::wstring(body, body + strlen(body));
    for (const std::wstring& a : args) cmd += L" \"" + a + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.Path().c_str(), &si, &pi))
        return -1;
    CloseHandle(pi.hThread);
    return ChildProcess::Wait(pi.hProcess, 60000);
}

std::wstring Show(const std::vector<Entry>& entries) {
    std::wstring out;
    for (const Entry& e : entries) {
        for (size_t i = 0; i < e.size(); ++i) out += (i ? L" | " : L"") + e[i];
        out += L"\n";
    }
    return out;
}

int IndexOf(const std::vector<Entry>& entries, const Entry& wanted, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < entries.size(); ++i) {
        if (entries[i] == wanted) return static_cast<int>(i);
    }
    return -1;
}

// A bare name would find the DLL through the search order (here: beside the program).
TEST(IpcDllLoader, LoadsOnlyFromTheProgramsDirectoryAndNeverByBareName) {
    ProgramFolder folder({L"nyxpipe.dll"});
    EXPECT_EQ(0, RunChildIn(folder, "ipc_loader_with_program_dir", {}));
    EXPECT_EQ(3, RunChildIn(folder, "ipc_loader_with_program_dir", {folder.Path()}));
}

TEST(IpcClient, WithoutTheDllAnywhereRunProcessAnswersMinusOne) {
    ProgramFolder folder;
    EXPECT_EQ(-1 + 10, RunChildIn(folder, "ipc_run_process", {L"nyxtray.exe", L""}));
}

TEST(IpcClient, AsksTheServerToRunTheProgramAndClearsTheInputAfterEveryCall) {
    ProgramFolder folder({L"nyxpipe.dll", L"nyxtray.exe"});
    ASSERT_EQ(0 + 10, RunChildIn(folder, "ipc_run_process", {L"nyxtray.exe", L"/about", L"again"}));
    std::vector<Entry> log = StandinLog::Read(folder.Path(), L"nyxpipe");
    std::wstring path = folder.File(L"nyxtray.exe");
    const std::vector<Entry> expected = {
        {L"DllQueryInterface", L"params", L"#1"},
        {L"DllQueryInterface", L"params", L"#2"},
        {L"DllQueryInterface", L"client"},
        {L"client.Connect", L"IRavelinIpcServer"},
        {L"params.SetString", L"#1", L"exe", L"nyxtray.exe"},
        {L"params.SetString", L"#1", L"cmd", L"/about"},
        {L"params.Clear", L"#2"},
        {L"client.Call", L"IRavelinIpcServer", L"RunProcess", L"#1", L"#2", L"cmd=/about", L"exe=nyxtray.exe"},
        {L"RunProcess.started", path, L"/about"},
        {L"params.Clear", L"#1"},
        // The second request finds the input empty.
        {L"params.Clear", L"#2"},
        {L"client.Call", L"IRavelinIpcServer", L"RunProcess", L"#1", L"#2"},
        {L"RunProcess.refused", L""},
        {L"params.Clear", L"#1"},
        {L"client.Close", L"IRavelinIpcServer"},
        {L"client.Release"},
        {L"params.Release", L"#2"},
        {L"params.Release", L"#1"},
    };
    EXPECT_EQ(expected, log) << Show(log);

    std::vector<Entry> started = StandinLog::WaitFor(folder.Path(), L"nyxtray", 1);
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ((Entry{L"start", L"\"" + path + L"\" /about"}), started[0]);
}

TEST(IpcClient, FailurePathsAnswerNonZeroAndStillClearTheInput) {
    struct Case {
        const char* name;
        const wchar_t* sideFile;
        const char* sideText;
        const wchar_t* exe;
        int result;
        bool called;        // the server method was called
        bool inputCleared;  // the input set was cleared after the request
    };
    const Case cases[] = {
        {"service refuses", L"nyxpipe.refuse", "", L"nyxtray.exe", 2, true, true},
        {"no client object", L"nyxpipe.noobject", "client", L"nyxtray.exe", -1, false, true},
        {"no output set", L"nyxpipe.noobject", "params2", L"nyxtray.exe", -1, false, true},
        {"no parameter sets", L"nyxpipe.noobject", "params", L"nyxtray.exe", -1, false, false},
        {"program with a path", nullptr, "", L"..\\nyxtray.exe", 3, true, true},
        {"program not in the folder", nullptr, "", L"cmd.exe", 3, true, true},
    };
    for (const Case& c : cases) {
        ProgramFolder folder({L"nyxpipe.dll", L"nyxtray.exe"});
        if (c.sideFile) folder.Write(c.sideFile, c.sideText);
        EXPECT_EQ(c.result + 10, RunChildIn(folder, "ipc_run_process", {c.exe, L"/x"})) << c.name;
        std::vector<Entry> log = StandinLog::Read(folder.Path(), L"nyxpipe");
        int call = -1;
        for (size_t i = 0; i < log.size(); ++i) {
            if (!log[i].empty() && log[i][0] == L"client.Call") call = static_cast<int>(i);
        }
        EXPECT_EQ(c.called, call >= 0) << c.name << "\n" << Show(log);
        int cleared = IndexOf(log, {L"params.Clear", L"#1"}, call + 1);
        EXPECT_EQ(c.inputCleared, cleared >= 0) << c.name << "\n" << Show(log);
        if (c.inputCleared) {
            EXPECT_LT(cleared, IndexOf(log, {L"params.Release", L"#1"})) << c.name;
        }
        EXPECT_TRUE(StandinLog::Read(folder.Path(), L"nyxtray").empty()) << c.name;
    }
}

}  // namespace
