// The crash monitor: the crash DLL, loaded from the program's directory only, gets
// (1, installation id, 21, 300) once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupTestSupport.h"
#include "brennic/CrashMonitor.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"
#include "support/StandinLog.h"

namespace {

const wchar_t kIdKey[] =
    L"CLSID\\{BF56FF80-3803-422B-80A0-9844629C810C}\\IMPLEMENTED CATEGORIES\\{C376DC05-16CC-4498-8BF3-1F0D8FF4013A}";
const wchar_t kIdValue[] = L"idex";

// The registry id for one test; the value is removed again at the end.
class ScopedRegistryId {
public:
    // If the key cannot be opened or created, key_ stays null and the destructor skips its
    // clean-up. Write access is enough, as values are only set and deleted here.
    ScopedRegistryId() { RegCreateKeyExW(HKEY_CLASSES_ROOT, kIdKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr); }
    ~ScopedRegistryId() {
        if (!key_) return;
        RegDeleteValueW(key_, kIdValue);
        RegCloseKey(key_);
    }
    // The size is in bytes and includes the closing null: 32 characters make 66 bytes.
    void SetText(const std::wstring& text) {
        RegSetValueExW(key_, kIdValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // Stores a value of the wrong type under the same name, to show that only text is taken as an
    // id.
    void SetNumber(DWORD n) { RegSetValueExW(key_, kIdValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof(n)); }
    void Remove() { RegDeleteValueW(key_, kIdValue); }

private:
    HKEY key_ = nullptr;
};

// The log entry expected for one call: the export's name, then its four arguments as text.
StandinLog::Entry MonitorCall(const std::wstring& id) { return {L"MerrowCrashOpenMonitor", L"1", id, L"21", L"300"}; }

}  // namespace

// Exit codes tell the failures apart: 2 means the monitor did not start, 3 that no call was logged
// in time.
QV_CHILD(crash_monitor_start) {
    if (!StartCrashMonitor()) return 2;
    // The call runs on the monitor's own thread: stay until it was made.
    return StandinLog::WaitFor(OwnFolder(), L"merrow_crash", 1).empty() ? 3 : 0;
}

// Succeeds only if the start is refused and the DLL is not in the process either; 3 means it was
// loaded all the same.
QV_CHILD(crash_monitor_absent) {
    if (StartCrashMonitor()) return 2;
    return GetModuleHandleW(L"merrow_crash.dll") ? 3 : 0;
}

// Calls the thread procedure directly on the test's thread, with the export's address as its
// parameter, so the call is already logged when it returns. An id of any length but 32, of another
// type or missing gives the default.
TEST(CrashMonitorTest, RegistryIdOfExactly32CharactersUpperCasedElseDefault) {
    const std::wstring lower32 = L"0123456789abcdef0123456789abcdef";
    const std::wstring def = DefaultInstallationId();
    ASSERT_EQ(32u, def.size());
    ScopedRegistryId reg;
    const struct {
        const char* what;
        const wchar_t* text;  // null: no text value
        bool number;
        std::wstring expected;
    } cases[] = {
        {"32 lower-case characters", lower32.c_str(), false, L"0123456789ABCDEF0123456789ABCDEF"},
        {"31 characters", L"0123456789abcdef0123456789abcde", false, def},
        {"33 characters", L"0123456789abcdef0123456789abcdef0", false, def},
        {"empty", L"", false, def},
        {"not a string", nullptr, true, def},
        {"missing", nullptr, false, def},
    };
    ProgramFolder folder({L"merrow_crash.dll"});
    HMODULE dll = LoadLibraryW(folder.File(L"merrow_crash.dll").c_str());
    ASSERT_NE(nullptr, dll);
    FARPROC openMonitor = GetProcAddress(dll, "MerrowCrashOpenMonitor");
    ASSERT_NE(nullptr, openMonitor);
    // The log keeps growing over the cases, so after case n it must hold exactly n entries, and
    // the last one belongs to the current case.
    size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The registry value outlives each case, so every case sets or removes it anew. The empty
        // text is not a null pointer: it writes an empty string, unlike the missing case.
        if (c.text) reg.SetText(c.text);
        else if (c.number) reg.SetNumber(0x1234);
        else reg.Remove();
        EXPECT_EQ(0u, CrashMonitorThreadProc(reinterpret_cast<void*>(openMonitor)));
        std::vector<StandinLog::Entry> calls = StandinLog::Read(folder.Path(), L"merrow_crash");
        ASSERT_EQ(++n, calls.size());
        EXPECT_EQ(MonitorCall(c.expected), calls.back());
    }
    FreeLibrary(dll);
}

// Takes the whole path in a child process: the copied test program finds the DLL beside itself,
// and the id from the registry arrives in upper case.
TEST(CrashMonitorTest, StartsFromTheProgramDirectory) {
    ScopedRegistryId reg;
    reg.SetText(L"fedcba9876543210fedcba9876543210");
    ProgramFolder folder({L"brennic_tests.exe", L"merrow_crash.dll"});
    const std::wstring exe = folder.File(L"brennic_tests.exe");
    EXPECT_EQ(0, RunProgram(exe, L"\"" + exe + L"\" --qv-child=crash_monitor_start"));
    std::vector<StandinLog::Entry> calls = StandinLog::Read(folder.Path(), L"merrow_crash");
    // Exactly one entry: a second call would fail here.
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(MonitorCall(L"FEDCBA9876543210FEDCBA9876543210"), calls[0]);
}

// The program runs elevated: a DLL of that name in the current directory (or anywhere
// else on the search path) must not be loaded.
TEST(CrashMonitorTest, NeverLoadedFromTheCurrentDirectory) {
    // The two folders separate the places: the program's own has no crash DLL, while the one
    // passed as the child's current directory does.
    ProgramFolder program({L"brennic_tests.exe"});
    ProgramFolder planted({L"merrow_crash.dll"});
    const std::wstring exe = program.File(L"brennic_tests.exe");
    EXPECT_EQ(0, RunProgram(exe, L"\"" + exe + L"\" --qv-child=crash_monitor_absent", planted.Path()));
    // An empty log shows that the DLL's monitor was not called, besides the child's own check that
    // it is not loaded.
    EXPECT_TRUE(StandinLog::Read(planted.Path(), L"merrow_crash").empty());
}
