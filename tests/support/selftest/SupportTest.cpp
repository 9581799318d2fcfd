// Checks the test support itself: child processes and a private program folder with a
// stand-in that records its command line, and a desktop of a test's own.
#include <gtest/gtest.h>

#include <thread>

#include "support/ChildProcess.h"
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
