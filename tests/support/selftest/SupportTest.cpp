// Checks the test support itself: child processes and a private program folder with a
// stand-in that records its command line, and a desktop of a test's own.
#include <gtest/gtest.h>

#include <thread>

#include "support/ChildProcess.h"
#include "support/CommandPageReader.h"
#include "support/HandOverOracle.h"
#include "support/HungProcessReport.h"
#include "support/MessagePump.h"
#include "support/PrivateDesktop.h"
#include "support/ProgramFolder.h"
#include "support/StandinLog.h"

QV_CHILD(exit_with_arg) { return ChildProcess::Args().empty() ? 1 : _wtoi(ChildProcess::Args()[0].c_str()); }

TEST(ChildProcessTest, RunsNamedBodyAndReturnsItsExitCode) {
    EXPECT_EQ(42, ChildProcess::Run("exit_with_arg", {L"42"}));
    EXPECT_EQ(97, ChildProcess::Run("no_such_body"));
}

TEST(ProgramFolderTest, StandinRecordsItsCommandLine) {
    ProgramFolder folder({L"nyxtray.exe"});
    std::wstring exe = folder.File(L"nyxtray.exe");
    std::wstring cmd = L"\"" + exe + L"\" /about";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    WaitForSingleObject(pi.hProcess, 30000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    auto entries = StandinLog::Read(folder.Path(), L"nyxtray");
    ASSERT_EQ(1u, entries.size());
    ASSERT_EQ(2u, entries[0].size());
    EXPECT_EQ(L"start", entries[0][0]);
    EXPECT_EQ(cmd, entries[0][1]);
}

namespace {

HWND ShowPopup() {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 10, 10, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
}

}  // namespace

TEST(PrivateDesktopTest, WindowsElsewhereDoNotTakeItsActivation) {
    bool ran = false;
    ASSERT_TRUE(RunOnPrivateDesktop([&ran] {
        ran = true;
        HWND mine = ShowPopup();
        ASSERT_EQ(mine, GetActiveWindow());
        // A thread of the default desktop shows a window, as another program would, and
        // keeps it while this one looks.
        HANDLE shown = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE looked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread other([shown, looked] {
            HWND theirs = ShowPopup();
            SetEvent(shown);
            WaitForSingleObject(looked, 10000);
            DestroyWindow(theirs);
        });
        WaitForSingleObject(shown, 10000);
        PumpMessagesFor(300);
        EXPECT_EQ(mine, GetActiveWindow());
        EXPECT_EQ(mine, GetForegroundWindow());
        SetEvent(looked);
        other.join();
        CloseHandle(shown);
        CloseHandle(looked);
        DestroyWindow(mine);
    }));
    EXPECT_TRUE(ran);
}

// The tests' own reading of a command line is their expectation of the shell's: each case
// is the value of one switch, or no page asked for where the action is anything else.
TEST(CommandPageReaderTest, ReadsTheSwitchesAsTheCommandGrammarHasThem) {
    struct Case {
        const wchar_t* text;
        const wchar_t* name;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L" /action:select_page /page_id:PageModuleId_SysSlim /from:30", L"page_id", L"PageModuleId_SysSlim"},
        {L"/page_id:A /page_id:B", L"page_id", L"A"},                          // the first counts
        {L"/x:\"a /page_id:A\" /page_id=B", L"page_id", L"B"},              // a quoted value holds no switch
        {L"/x:\"a /page_id:A", L"page_id", L""},                              // an open quote runs to the end
        {L"-page_id:A", L"page_id", L"A"},                                    // "-" begins a switch too
        {L"abc-page_id:A", L"page_id", L"A"},                                 // anywhere in the text
        {L"/Page_Id:A", L"page_id", L""},                                     // names keep their case
        {L"/page_id", L"page_id", L""},                                       // a name at the end
        {L"/page_id /from:3", L"from", L"3"},                                 // a name without a value
        {L"/page_id: /from:3", L"from", L"3"},                                // an empty value
        {L"/:A /page_id:B", L"page_id", L"B"},                                // no name: its value is skipped
        {L"/a/page_id:A", L"a/page_id", L"A"},                                // a name runs to ":"
        {L"/page_id:A:B=C", L"page_id", L"A:B=C"},                            // a value runs to a blank
        {L"/", L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, CommandPageReader(c.text).Value(c.name)) << c.text;

    EXPECT_TRUE(CommandPageReader(L"/action:SELECT_Page /page_id:P").SelectsPage());
    EXPECT_EQ(L"P", CommandPageReader(L"/action:SELECT_Page /page_id:P").Page());
    const wchar_t* noPage[] = {L"/action:select_pages /page_id:P", L"/page_id:P", L"/action:\"select_page \"",
                               L"/Action:select_page"};
    for (const wchar_t* text : noPage) EXPECT_FALSE(CommandPageReader(text).SelectsPage()) << text;
}

// The tests' own reading of a hand-over message is their expectation of the shell's: whole
// two-byte units of the count, up to the first NUL, never a byte past the count.
TEST(HandOverOracleTest, ReadsWholeUnitsOfTheCountUpToTheFirstNul) {
    // "ab", NUL, "c", then a guard unit "X" past every count below.
    const unsigned char bytes[] = {'a', 0, 'b', 0, 0, 0, 'c', 0, 'X', 0};
    struct Case {
        uintptr_t id;
        size_t count;
        bool taken;
        const wchar_t* text;
    };
    const Case cases[] = {
        {153, 4, true, L"ab"},  {153, 3, true, L"a"},  {153, 5, true, L"ab"}, {153, 8, true, L"ab"},
        {153, 1, true, L""},    {153, 0, true, L""},   {154, 4, false, L""},
    };
    for (const Case& c : cases) {
        std::wstring text = L"stale";
        EXPECT_EQ(c.taken, HandOverOracle::Text(c.id, bytes, c.count, text)) << c.count;
        EXPECT_EQ(c.text, text) << c.count;
    }
    std::wstring text;
    EXPECT_TRUE(HandOverOracle::Text(153, "a\0b\0", 4, text));
    EXPECT_EQ(L"ab", text);  // no NUL within the count: the whole count
    EXPECT_FALSE(HandOverOracle::Text(153, nullptr, 2, text));
    EXPECT_FALSE(HandOverOracle::Text(153, bytes, HandOverOracle::kMaxUnits * 2 + 1, text));
}

TEST(HandOverOracleTest, NamesEachPagesOwnDll) {
    const HandOverOracle::Page* trash = HandOverOracle::Find(L"PageModuleId_TrashClean");
    ASSERT_NE(nullptr, trash);
    EXPECT_TRUE(HandOverOracle::IsPageDll(*trash, L"nyxrubbish.dll"));
    EXPECT_TRUE(HandOverOracle::IsPageDll(*trash, L"NyxRubbish.DLL"));  // the system finds it in any case
    for (const wchar_t* other : {L"nyxadgui.dll", L"nyxrubbish", L"nyxrubbish.dll2", L""})
        EXPECT_FALSE(HandOverOracle::IsPageDll(*trash, other)) << other;
    EXPECT_EQ(nullptr, HandOverOracle::Find(L"PageModuleId_SoftUninstall"));  // a tab without a DLL
}

// A child that never ends: it says it is waiting, then waits for good.
QV_CHILD(wait_forever) {
    HANDLE waiting = OpenEventW(EVENT_MODIFY_STATE, FALSE, ChildProcess::Args().at(0).c_str());
    if (!waiting) return 1;
    SetEvent(waiting);
    Sleep(INFINITE);
    return 0;
}

// A hang found once under load must say where the child was: its threads' stacks.
TEST(ChildProcessTest, AHungChildsReportShowsItsThreadsWaiting) {
    wchar_t name[64];
    swprintf(name, 64, L"qv_wait_forever_%lu", GetCurrentProcessId());
    HANDLE waiting = CreateEventW(nullptr, TRUE, FALSE, name);
    ASSERT_NE(nullptr, waiting);
    HANDLE child = ChildProcess::Start("wait_forever", {name});
    ASSERT_NE(nullptr, child);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(waiting, 60000));
    const std::string report = HungProcessReport::Text(child);
    TerminateProcess(child, 0);
    WaitForSingleObject(child, 5000);
    CloseHandle(child);
    CloseHandle(waiting);
    // Each of its threads with its stack, the waiting one's wait named.
    EXPECT_EQ(0u, report.find("thread ")) << report;
    EXPECT_NE(std::string::npos, report.find("Backtrace:")) << report;
    EXPECT_NE(std::string::npos, report.find("Sleep")) << report;
}
