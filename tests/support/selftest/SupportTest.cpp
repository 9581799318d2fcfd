// Checks the test support itself: child processes and a private program folder with a
// stand-in that records its command line.
#include <gtest/gtest.h>

#include "support/ChildProcess.h"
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
