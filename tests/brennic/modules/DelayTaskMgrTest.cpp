// The start-up tasks and the state file, in child processes that run from their own
// program folder (the siblings and the state file are found there).
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "HostUnderTest.h"
#include "ShellTestFolder.h"
#include "brennic/modules/AsRecord.h"
#include "brennic/modules/AsRecordLock.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"

namespace {

// Waits until the stand-in has `count` records; the milliseconds since `since`, or -1.
long WaitRecords(const wchar_t* who, size_t count, DWORD since, DWORD timeoutMs) {
    bool arrived = PollUntil([&]() { return ShellTestFolder::ChildLog(who).size() >= count; }, timeoutMs);
    return arrived ? static_cast<long>(GetTickCount() - since) : -1;
}

// The arguments each start of a sibling stand-in got (its command line after the quoted path).
std::vector<std::wstring> StartArgs(const ShellTestFolder& folder, const wchar_t* who) {
    std::vector<std::wstring> args;
    std::wstring prefix = L"\"" + folder.File(std::wstring(who) + L".exe") + L"\" ";
    for (const StandinLog::Entry& e : folder.Log(who)) {
        if (e.size() < 2 || e[0] != L"start") continue;
        args.push_back(e[1].compare(0, prefix.size(), prefix) == 0 ? e[1].substr(prefix.size()) : L"?" + e[1]);
    }
    return args;
}

// Waits for the sibling stand-in to have recorded `count` starts.
std::vector<std::wstring> WaitStarts(const ShellTestFolder& folder, const wchar_t* who, size_t count) {
    StandinLog::WaitFor(folder.Path(), who, count, 20000);
    return StartArgs(folder, who);
}

const char kOtherProgramsState[] =
    "\xEF\xBB\xBF[background_scan]\r\nlast_scan_time=1700000000\r\n[other_program]\r\nvalue=kept\r\n";

}  // namespace

// One whole run: the start-up tasks after their delays, and the data program at exit.
QV_CHILD(delay_full_run) {
    const long long before = _time64(nullptr);
    const DWORD start = GetTickCount();
    HostUnderTest t;

    long tray = WaitRecords(L"nyxtray", 1, start, 15000);
    CHILD_CHECK(tray >= 2050);
    CHILD_CHECK(PollUntil([]() { return !ShellTestFolder::ChildStateValue("common", "main_page_show_time").empty(); }));
    CHILD_CHECK(GetTickCount() - start >= 2550);
    long long shown = _atoi64(ShellTestFolder::ChildStateValue("common", "main_page_show_time").c_str());
    CHILD_CHECK(shown >= before && shown <= _time64(nullptr));
    long firstScan = WaitRecords(L"nyxdata", 1, start, 25000);
    CHILD_CHECK(firstScan >= 10050);
    long dataProgram = WaitRecords(L"nyxdata", 2, start, 50000);
    CHILD_CHECK(dataProgram >= 30050);
    t.host.Uninit();
    CHILD_CHECK(WaitRecords(L"nyxdata", 3, start, 80000) > 0);
    return 0;
}

TEST(DelayTaskMgrTest, StartUpTasksRunAfterTheirDelaysWithTheirCommandLines) {
    ShellTestFolder folder({L"nyxtray.exe", L"nyxdata.exe"});
    ASSERT_EQ(0, folder.Run("delay_full_run", {}, 120000));
    EXPECT_EQ(std::vector<std::wstring>{L""}, StartArgs(folder, L"nyxtray"));
    EXPECT_EQ((std::vector<std::wstring>{L"/type:4 /bg_scan_action:0", L"/type:1", L"/type:1"}),
              StartArgs(folder, L"nyxdata"));
    // The show time is the only value written.
    std::string state = folder.StateFile();
    EXPECT_EQ(0u, state.find("\xEF\xBB\xBF[common]\r\nmain_page_show_time="));
    EXPECT_EQ(std::string::npos, state.find("forground_ui_progress"));
}

// The first-scan test, then a data-program start that marks the end of the case.
QV_CHILD(delay_first_scan) {
    DelayTaskMgr tasks;
    tasks.OnTaskFirstRunBackgroundScan();
    tasks.OnTaskLaunchDataProcess();
    return 0;
}

TEST(DelayTaskMgrTest, FirstScanIsAskedForOnlyWhenNoScanWasEverMade) {
    struct Case {
        const char* state;  // null: no state file
        bool asksForScan;
    };
    const Case cases[] = {
        {nullptr, true},
        {"[background_scan]\r\nlast_scan_time=0\r\n", true},
        {"[background_scan]\r\nlast_scan_time=\r\n", true},
        {"[common]\r\nmain_page_show_time=5\r\n", true},
        {"[background_scan]\r\nlast_scan_time=soon\r\n", true},
        {"[background_scan]\r\nlast_scan_time=1700000000\r\n", false},
        {"[background_scan]\r\nlast_scan_time=-5\r\n", false},
    };
    ShellTestFolder folder({L"nyxdata.exe"});
    // The two starts of one case may record in either order: count them.
    size_t scans = 0, marks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state ? c.state : "(no file)");
        if (c.state) folder.WriteStateFile(c.state);
        else DeleteFileW(folder.File(L"data\\asrecord.dat").c_str());
        ASSERT_EQ(0, folder.Run("delay_first_scan"));
        scans += c.asksForScan;
        ++marks;
        std::vector<std::wstring> starts = WaitStarts(folder, L"nyxdata", scans + marks);
        EXPECT_EQ(scans, size_t(std::count(starts.begin(), starts.end(), L"/type:4 /bg_scan_action:0")));
        EXPECT_EQ(marks, size_t(std::count(starts.begin(), starts.end(), L"/type:1")));
    }
}

QV_CHILD(delay_show_time) {
    DelayTaskMgr tasks;
    DWORD start = GetTickCount();
    tasks.OnTaskRecordShowTime();
    DWORD took = GetTickCount() - start;
    std::wstring expect = ChildProcess::Args().empty() ? L"" : ChildProcess::Args()[0];
    // A held lock costs its 200 ms wait and no more.
    if (expect == L"locked") CHILD_CHECK(took >= 190 && took < 3000);
    return 0;
}

TEST(DelayTaskMgrTest, StateFileIsNeitherReadNorWrittenWithoutItsLock) {
    ShellTestFolder folder({L"nyxdata.exe"});
    folder.WriteStateFile(kOtherProgramsState);
    HANDLE held = CreateMutexW(nullptr, TRUE, AsRecordLock::Name());
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(0, folder.Run("delay_show_time", {L"locked"}));
    EXPECT_EQ(kOtherProgramsState, folder.StateFile());
    // Without the value the first scan is not asked for (only the marker start follows).
    EXPECT_EQ(0, folder.Run("delay_first_scan"));
    EXPECT_EQ(std::vector<std::wstring>{L"/type:1"}, WaitStarts(folder, L"nyxdata", 1));
    ReleaseMutex(held);
    CloseHandle(held);

    EXPECT_EQ(0, folder.Run("delay_show_time"));
    std::string state = folder.StateFile();
    EXPECT_FALSE(ShellTestFolder::IniValue(state, "common", "main_page_show_time").empty());
    EXPECT_EQ("1700000000", ShellTestFolder::IniValue(state, "background_scan", "last_scan_time"));
    EXPECT_EQ("kept", ShellTestFolder::IniValue(state, "other_program", "value"));
}

TEST(DelayTaskMgrTest, StateFileTooLargeToReadWholeIsNotOverwritten) {
    ShellTestFolder folder;
    std::string big = "[other_program]\r\n";
    while (big.size() <= 0x200000) big += "padding_key_of_another_program=some value that must survive\r\n";
    folder.WriteStateFile(big);
    EXPECT_EQ(0, folder.Run("delay_show_time"));
    EXPECT_EQ(big, folder.StateFile());
}

// A lock wait no busy machine runs out of: what is checked is that held locks serialise
// the two writers. The shell's 200 ms wait ran out with every core busy elsewhere, and a
// skipped update is what the lock is meant to give there.
const DWORD kUnderLoadWaitMs = 30000;

// Many updates of the state file, each in its own section of this child.
QV_CHILD(asrecord_updates) {
    const std::wstring section = L"updates_" + ChildProcess::Args().at(0);
    int skipped = 0;
    for (int i = 0; i < 150; ++i) {
        AsRecord record(kUnderLoadWaitMs);
        if (!record.HasLock()) ++skipped;
        record.SetInt64(section.c_str(), (L"k" + std::to_wstring(i)).c_str(), i);
    }
    return skipped;
}

TEST(DelayTaskMgrTest, TwoProcessesUpdatingTheStateFileLoseNothing) {
    ShellTestFolder folder;
    folder.WriteStateFile(kOtherProgramsState);
    HANDLE a = folder.Start("asrecord_updates", {L"a"});
    HANDLE b = folder.Start("asrecord_updates", {L"b"});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(0, ChildProcess::Wait(a, 120000));
    EXPECT_EQ(0, ChildProcess::Wait(b, 120000));
    std::string state = folder.StateFile();
    for (const char* tag : {"a", "b"})
        for (int i = 0; i < 150; ++i)
            EXPECT_EQ(std::to_string(i), ShellTestFolder::IniValue(state, std::string("updates_") + tag, "k" + std::to_string(i)))
                << tag << i;
    EXPECT_EQ("1700000000", ShellTestFolder::IniValue(state, "background_scan", "last_scan_time"));
    EXPECT_EQ("kept", ShellTestFolder::IniValue(state, "other_program", "value"));
}
