// A start without administrator rights releases the mutex, makes no window and asks
// the IPC service to start the program again with the same arguments; when the service
// refuses, Windows is asked ("runas"). The rights test and the elevated start go through
// the replaceable ElevationApi (the test runner reports every user as an administrator).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StartupTestSupport.h"
#include "brennic/CorvaneApp.h"
#include "brennic/ElevationApi.h"
#include "brennic/InstanceNames.h"
#include "brennic/RestartAsAdmin.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"
#include "support/StandinLog.h"

namespace {

const wchar_t kArgs[] = L" --qv-child=relaunch_no_admin /action:select_page /page_id:PageModuleId_TrashClean";

bool NeverAdmin() { return false; }

bool RecordRunElevated(const wchar_t* file, const wchar_t* params) {
    std::wstring record = std::wstring(file) + L"\n" + (params ? params : L"(null)");
    return WriteFileBytes(OwnFolder() + L"\\runas.bin", record.data(), record.size() * sizeof(wchar_t));
}

bool HasEntry(const std::vector<StandinLog::Entry>& entries, const StandinLog::Entry& wanted) {
    return std::find(entries.begin(), entries.end(), wanted) != entries.end();
}

// The "RunProcess" call with its parameters, as the stand-in recorded it.
bool RunProcessAsked(const std::vector<StandinLog::Entry>& entries, const std::wstring& exe,
                     const std::wstring& cmd) {
    for (const StandinLog::Entry& e : entries) {
        if (e.size() < 3 || e[0] != L"client.Call" || e[2] != L"RunProcess") continue;
        bool exeOk = std::find(e.begin(), e.end(), L"exe=" + exe) != e.end();
        bool cmdOk = std::find(e.begin(), e.end(), L"cmd=" + cmd) != e.end();
        if (exeOk && cmdOk) return true;
    }
    return false;
}

std::wstring WithoutLeadingBlanks(const std::wstring& text) {
    size_t first = text.find_first_not_of(L' ');
    return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

// The program file may still be in use for a moment after the relaunched start wrote
// its record; the folder is removed only once it is free.
void WaitUntilFree(const std::wstring& file) {
    DWORD start = GetTickCount();
    while (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES && !DeleteFileW(file.c_str()) &&
           GetTickCount() - start < 20000)
        Sleep(50);
}

}  // namespace

// Runs twice in the same folder: the first start takes the path without rights; the
// start the service makes (marked by the first one's file) only records its arguments.
QV_CHILD(relaunch_no_admin) {
    const std::wstring dir = OwnFolder();
    CorvaneApp app;
    app.ParseCommandLine();
    if (FileExists(dir + L"\\first_ran")) {
        const CString& args = app.GetArgs();
        return WriteFileBytes(dir + L"\\relaunched.bin", args.GetString(), args.GetLength() * sizeof(wchar_t)) ? 0 : 5;
    }
    WriteFileBytes(dir + L"\\first_ran", "", 0);
    ElevationApi::Replace(&NeverAdmin, &RecordRunElevated);
    app.CreateSingleInstance();
    if (app.CheckInstance() != kInstanceFirstNoAdmin) return 2;
    // Released for the elevated start; no window to hand over to.
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, InstanceMutexName());
    if (mutex) {
        CloseHandle(mutex);
        return 3;
    }
    if (FindWindowExW(HWND_MESSAGE, nullptr, InstanceWindowClassName(), nullptr)) return 4;
    const char* result = RestartAsAdmin(app.GetArgs()) == kRelaunchStarted ? "1" : "0";
    WriteFileBytes(dir + L"\\restart_result.txt", result, 1);
    return 0;
}

// A first start without rights in a program folder of its own, with the IPC stand-in.
class RelaunchTest : public testing::Test {
protected:
    RelaunchTest() : folder_({L"brennic_tests.exe", L"nyxpipe.dll"}), exe_(folder_.File(L"brennic_tests.exe")) {}

    // Runs the first start; the stand-in's record of it.
    std::vector<StandinLog::Entry> RunStartWithoutRights() {
        EXPECT_EQ(0, RunProgram(exe_, L"\"" + exe_ + L"\"" + kArgs));
        EXPECT_EQ("1", WaitForFileBytes(folder_, L"restart_result.txt"));
        std::vector<StandinLog::Entry> calls = StandinLog::Read(folder_.Path(), L"nyxpipe");
        EXPECT_TRUE(RunProcessAsked(calls, L"brennic_tests.exe", kArgs));
        return calls;
    }

    ScopedInstanceNames names_;
    ProgramFolder folder_;
    std::wstring exe_;
};

TEST_F(RelaunchTest, ServiceStartsTheProgramWithTheSameArguments) {
    std::vector<StandinLog::Entry> calls = RunStartWithoutRights();
    EXPECT_TRUE(HasEntry(calls, {L"client.Connect", L"IRavelinIpcServer"}));
    // The service's start got the same arguments (its command line adds a blank).
    std::wstring relaunched = WideFromBytes(WaitForFileBytes(folder_, L"relaunched.bin"));
    EXPECT_EQ(WithoutLeadingBlanks(kArgs), WithoutLeadingBlanks(relaunched));
    EXPECT_FALSE(FileExists(folder_.File(L"runas.bin")));
    WaitUntilFree(exe_);
}

TEST_F(RelaunchTest, RefusedByTheServiceAsksForElevation) {
    ASSERT_TRUE(folder_.Write(L"nyxpipe.refuse", ""));
    std::vector<StandinLog::Entry> calls = RunStartWithoutRights();
    EXPECT_TRUE(HasEntry(calls, {L"RunProcess.refused", L"side file"}));
    EXPECT_EQ(exe_ + L"\n" + kArgs, WideFromBytes(WaitForFileBytes(folder_, L"runas.bin")));
    EXPECT_FALSE(FileExists(folder_.File(L"relaunched.bin")));
}
