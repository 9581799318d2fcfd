// The process log is set up once per process, so every case that writes runs in a child:
// a copy of this test program in a private folder, whose log lands in that folder's "log".
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "CString.h"
#include "Log.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"

namespace {

// Both the name of the copied program and the name of its log derive from this, so the two always
// match.
std::wstring SelfName() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return PathFindFileNameW(self);
}

// For common_tests.exe this gives log\common_tests.common_tests.exe.log: the name without its
// extension, then the full name. The path is relative to the program's folder.
std::wstring LogFileName() {
    std::wstring exe = SelfName();
    return L"log\\" + exe.substr(0, exe.rfind(L'.')) + L"." + exe + L".log";
}

// A copy of this program in its own folder; children started from it log into that folder.
class LogFolder {
public:
    LogFolder() : folder_({SelfName()}) {}

    // Starts the copy without waiting, so that several children can run at once. The caller gets
    // the process handle, or null when the start failed, and passes it on to ChildProcess::Wait.
    HANDLE Start(const std::string& body, const std::vector<std::wstring>& args = {}) const {
        std::wstring exe = folder_.File(SelfName());
        // The body's name is widened byte by byte, which is right for ASCII names only.
        std::wstring cmd = L"\"" + exe + L"\" --qv-child=" + std::wstring(body.begin(), body.end());
        // Arguments are wrapped in quotes but not escaped, so they must contain no quote and not
        // end in a backslash.
        for (const std::wstring& a : args) cmd += L" \"" + a + L"\"";
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        // CreateProcessW may write into its command line, so it gets the string's own buffer
        // rather than a constant.
        if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return nullptr;
        CloseHandle(pi.hThread);
        return pi.hProcess;
    }
    int Run(const std::string& body, const std::vector<std::wstring>& args = {}) const {
        return ChildProcess::Wait(Start(body, args));
    }
    std::string Log() const { return folder_.Read(LogFileName()); }
    bool WriteLog(const std::string& bytes) const { return folder_.Write(LogFileName(), bytes); }

private:
    ProgramFolder folder_;
};

// A registry key of this test only, so other programs reading the product's key are untouched.
class LevelKey {
public:
    explicit LevelKey(const std::wstring& name) : path_(L"Software\\QuorvexTests\\" + name) {
        // Clears what an interrupted earlier run may have left, so that a case without a value
        // really starts without one.
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, path_.c_str());
    }
    ~LevelKey() { RegDeleteKeyW(HKEY_LOCAL_MACHINE, path_.c_str()); }
    // Takes any type and size, because the cases also store values that are not a DWORD. The key
    // comes into being only here; a test that never calls Set leaves it absent.
    bool Set(DWORD type, const void* data, DWORD size) const {
        HKEY key = nullptr;
        // The registry functions answer 0 for success, so any other result ends here.
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr))
            return false;
        LONG rc = RegSetValueExW(key, L"LogLevel", 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS;
    }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

// Splits at CR LF only: "a\r\nb" gives a and b, and "a\r\n" gives just a. A lone LF stays inside
// its line, where a pattern for the whole line will fail on it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));  // an unterminated tail
    return lines;
}

// Counts how often a stream expression really ran. Each child body has its own process, so the
// count starts at 0.
int g_evaluations = 0;
int Evaluated() { return ++g_evaluations; }

}  // namespace

QV_CHILD(log_levels) {
    // Must come before the first log statement, since the log is set up once per process.
    LogSetLevelKeyForTest(ChildProcess::Args().at(0).c_str());
    LOG_DEBUG << "level-DEBUG " << Evaluated();
    LOG_INFO << "level-INFO " << Evaluated();
    LOG_WARNING << "level-WARNING " << Evaluated();
    LOG_ERROR << "level-ERROR " << Evaluated();
    // Filtered statements evaluate nothing of their stream expression.
    int written = 0;
    // Counts the levels that pass the filter. With a minimum of 3 only the error level does, so
    // Evaluated must have run exactly once.
    for (int level = kLogDebug; level <= kLogError; ++level) written += level >= LogMinLevel;
    // A mismatch answers 10 plus the count, so four evaluations would give 14; the result is never
    // 0 by accident.
    return g_evaluations == written ? 0 : 10 + g_evaluations;
}

// Streams one value of each kind so that a single line shows how they are printed: 4000000000 must
// stay unsigned, while E_FAIL comes out as the signed number -2147467259.
QV_CHILD(log_one) {
    LOG_INFO << L"one record " << 5 << L" ünïcödé " << std::wstring(L"wide") << ' ' << -7LL << L" "
             << CString(L"project string") << L" " << static_cast<DWORD>(4000000000u) << L" " << E_FAIL;
    return 0;
}

QV_CHILD(log_last_error) {
    // Set before the first statement, because opening the log makes system calls that could change
    // it. Each failed step answers its own number.
    SetLastError(1234);
    LOG_INFO << L"first statement sets the log up";  // initialisation and a write
    if (GetLastError() != 1234) return 1;
    SetLastError(ERROR_FILE_NOT_FOUND);
    // The error is also read inside the statement, as real callers do, and must still be there
    // afterwards.
    LOG_INFO << L"second " << GetLastError();
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return 2;
    SetLastError(ERROR_ACCESS_DENIED);
    // A statement below the minimum level writes nothing, and it must leave the error alone as
    // well.
    LOG_DEBUG << L"filtered";
    if (GetLastError() != ERROR_ACCESS_DENIED) return 3;
    return 0;
}

// The first look-up of the log's path fails; the record is still written once it is
// known. Answers 0 when the cross-process lock named after the file exists.
QV_CHILD(log_lock_after_late_path) {
    LogFailPathForTest(1);
    LOG_INFO << L"written once the path is known";
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe);
    path = path.substr(0, path.find_last_of(L'\\') + 1) + LogFileName();
    std::wstring name = L"Global\\";
    // A backslash separates the namespace in a kernel object name and may not appear in the rest,
    // so C:\t\log\a.log becomes Global\C:/t/log/a.log.
    for (wchar_t c : path) name += c == L'\\' ? L'/' : c;
    // Opening, unlike creating, fails when no such lock exists. The check runs inside the child
    // because the lock disappears with its last handle.
    HANDLE lock = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
    if (!lock) return 1;
    CloseHandle(lock);
    return 0;
}

// A thread writing many long records tagged with the text it is given.
static DWORD WINAPI WriteBurst(LPVOID param) {
    // The string belongs to the caller's frame, which has to outlive the thread; log_burst ensures
    // that by waiting for both threads.
    const std::wstring& t = *static_cast<const std::wstring*>(param);
    for (int i = 0; i < 150; ++i) LOG_INFO << t << L" " << i << L" " << std::wstring(300, L'x') << L" end";
    return 0;
}

// Waits at a shared gate, then writes many long records from two threads.
QV_CHILD(log_burst) {
    const std::wstring gate = ChildProcess::Args().at(0);
    const std::wstring tag = ChildProcess::Args().at(1);
    HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, gate.c_str());
    // The time limit keeps a child from hanging for ever when the gate is never opened.
    if (!event || WaitForSingleObject(event, 30000) != WAIT_OBJECT_0) return 1;
    CloseHandle(event);
    // Gives each thread its own tag, such as p1a and p1b, so the reader of the log can follow each
    // writer separately.
    const std::wstring tags[2] = {tag + L"a", tag + L"b"};
    HANDLE threads[2];
    for (int i = 0; i < 2; ++i)
        threads[i] = CreateThread(nullptr, 0, WriteBurst, const_cast<std::wstring*>(&tags[i]), 0, nullptr);
    WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    for (HANDLE t : threads) CloseHandle(t);
    return 0;
}

// Thread numbers are padded on the right to 5 places and levels on the left to 7; a longer number
// such as 1234567 is written in full. The file name starts after the last separator of either
// kind, so "dir\\" leaves it empty. Levels outside the known range, 9 and -1 here, print as
// UNKNOWN.
TEST(LogPrefixTest, FormatsFieldsAsOneLinePrefix) {
    SYSTEMTIME t = {};
    t.wYear = 2024;
    t.wMonth = 3;
    t.wDay = 5;
    t.wHour = 7;
    t.wMinute = 8;
    t.wSecond = 9;
    struct Case {
        DWORD thread;
        int level;
        const char* file;
        int line;
        const wchar_t* expected;
    } cases[] = {
        {7, kLogInfo, "c:\\src\\common\\Log.cpp", 42, L"[7    |2024-03-05 07:08:09|   INFO|Log.cpp:42] "},
        {12345, kLogDebug, "/work/src/a.cpp", 1, L"[12345|2024-03-05 07:08:09|  DEBUG|a.cpp:1] "},
        {1234567, kLogWarning, "x/y\\z.cpp", 10, L"[1234567|2024-03-05 07:08:09|WARNING|z.cpp:10] "},
        {88, kLogError, "c:\\a/b\\c/mixed.h", 7, L"[88   |2024-03-05 07:08:09|  ERROR|mixed.h:7] "},
        {1, kLogFatal, "plain.cpp", 3, L"[1    |2024-03-05 07:08:09|  FATAL|plain.cpp:3] "},
        {1, 9, "dir\\", 3, L"[1    |2024-03-05 07:08:09|UNKNOWN|:3] "},
        {1, -1, "a.cpp", 3, L"[1    |2024-03-05 07:08:09|UNKNOWN|a.cpp:3] "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, LogMessage::FormatPrefix(c.thread, t, c.level, c.file, c.line)) << c.expected;
    }
}

TEST(LogTest, MinimumLevelComesFromRegistryValue) {
    const DWORD zero = 0, one = 1, three = 3, four = 4, seven = 7, big = 0xFFFFFFFFu;
    // Eight zero bytes: if the size were not checked, the first four would read as level 0 and let
    // DEBUG through.
    const ULONGLONG wide = 0;
    struct Case {
        const char* name;
        DWORD type;
        const void* data;
        DWORD size;
        const char* written;  // levels expected in the file, in order
    } cases[] = {
        {"no value", REG_NONE, nullptr, 0, "INFO WARNING ERROR"},
        {"0", REG_DWORD, &zero, 4, "DEBUG INFO WARNING ERROR"},
        {"1", REG_DWORD, &one, 4, "INFO WARNING ERROR"},
        {"3", REG_DWORD, &three, 4, "ERROR"},
        {"4 means errors", REG_DWORD, &four, 4, "ERROR"},
        {"7 means info", REG_DWORD, &seven, 4, "INFO WARNING ERROR"},
        {"above 4 unsigned", REG_DWORD, &big, 4, "INFO WARNING ERROR"},
        {"any type of 4 bytes", REG_BINARY, &zero, 4, "DEBUG INFO WARNING ERROR"},
        {"another size", REG_QWORD, &wide, 8, "INFO WARNING ERROR"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process number and the counter keep keys apart between cases and between test runs
        // at the same time.
        LevelKey key(L"log_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(n++));
        // The first case has no data, so its key is never created and the default level applies.
        if (c.data) {
            ASSERT_TRUE(key.Set(c.type, c.data, c.size));
        }
        LogFolder folder;
        ASSERT_EQ(0, folder.Run("log_levels", {key.Path()}));
        std::string found;
        for (const std::string& line : Lines(folder.Log())) {
            std::smatch m;
            ASSERT_TRUE(std::regex_search(line, m, std::regex("level-(\\w+) ")));
            // Joins the levels in file order, for example "INFO WARNING ERROR", so one comparison
            // covers missing, extra and misplaced records.
            found += (found.empty() ? "" : " ") + m[1].str();
        }
        EXPECT_EQ(c.written, found);
    }
}

TEST(LogTest, WritesOneUtf8LinePerRecordAndAppends) {
    LogFolder folder;
    // Written before the first run, so its survival proves that opening the log appends.
    ASSERT_TRUE(folder.WriteLog("earlier run\r\n"));
    ASSERT_EQ(0, folder.Run("log_one"));
    ASSERT_EQ(0, folder.Run("log_one"));
    std::vector<std::string> lines = Lines(folder.Log());
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("earlier run", lines[0]);
    // The letters c and d are written as \x63 and \x64, because a hex escape takes every hex digit
    // that follows and would swallow them.
    const std::regex record(
        "\\[\\d+ *\\|\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\|   INFO\\|LogTest\\.cpp:\\d+\\] "
        "one record 5 \xC3\xBCn\xC3\xAF\x63\xC3\xB6\x64\xC3\xA9 wide -7 project string 4000000000 -2147467259");
    EXPECT_TRUE(std::regex_match(lines[1], record)) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], record)) << lines[2];
    EXPECT_EQ("\r\n", folder.Log().substr(folder.Log().size() - 2));
}

TEST(LogTest, FileAboveTenMebibytesIsEmptiedWhenOpened) {
    // 10 * 1024 * 1024 bytes; a file of exactly this size is still kept.
    const size_t limit = 10485760;
    struct Case {
        size_t size;
        bool kept;
    } cases[] = {{limit, true}, {limit + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        LogFolder folder;
        // The filler contains no "[", so the first one found marks the start of the new record.
        ASSERT_TRUE(folder.WriteLog(std::string(c.size, 'x')));
        ASSERT_EQ(0, folder.Run("log_one"));
        std::string log = folder.Log();
        size_t record = log.find('[');
        ASSERT_NE(std::string::npos, record);
        // The record starts right behind the old bytes when they were kept, and at 0 when the file
        // was emptied.
        EXPECT_EQ(c.kept ? c.size : 0u, record);
        EXPECT_EQ(log.size(), record + log.substr(record).size());
        EXPECT_EQ(1u, Lines(log.substr(record)).size());
    }
}

TEST(LogTest, StatementsKeepTheCallersLastError) {
    LogFolder folder;
    EXPECT_EQ(0, folder.Run("log_last_error"));
    // Two of the child's three statements pass the filter.
    EXPECT_EQ(2u, Lines(folder.Log()).size());
}

// A lock made while the path was unknown would carry a name no other writer of the file
// uses; it is made under the file's name once that is known.
TEST(LogTest, CrossProcessLockIsNamedAfterTheFileWhenThePathIsFoundLate) {
    LogFolder folder;
    EXPECT_EQ(0, folder.Run("log_lock_after_late_path"));
    EXPECT_NE(std::string::npos, folder.Log().find("written once the path is known"));
}

TEST(LogTest, ProcessesWritingAtOnceNeverInterleaveLines) {
    LogFolder folder;
    const std::wstring gate = L"qv_log_gate_" + std::to_wstring(GetCurrentProcessId());
    // A manual-reset event stays set after SetEvent, so it releases both children, including one
    // that reaches the gate late.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, gate.c_str());
    ASSERT_NE(nullptr, event);
    HANDLE first = folder.Start("log_burst", {gate, L"p1"});
    HANDLE second = folder.Start("log_burst", {gate, L"p2"});
    SetEvent(event);
    EXPECT_EQ(0, ChildProcess::Wait(first, 120000));
    EXPECT_EQ(0, ChildProcess::Wait(second, 120000));
    // Closed only after both children have ended. Were it closed earlier, the event could vanish
    // before a slow child opens it by name.
    CloseHandle(event);

    const std::string log = folder.Log();
    const std::regex record("\\[\\d+ *\\|[-0-9: ]{19}\\|   INFO\\|LogTest\\.cpp:\\d+\\] (p[12][ab]) (\\d+) x{300} end");
    std::map<std::string, int> next;
    std::vector<std::string> lines = Lines(log);
    // Two processes with two threads each and 150 records per thread make 600.
    EXPECT_EQ(600u, lines.size());
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, record)) << line.substr(0, 120);
        // A new tag starts at 0 in the map, so the numbers must run 0, 1, 2 and so on; a lost,
        // repeated or swapped record fails here.
        EXPECT_EQ(next[m[1].str()]++, std::stoi(m[2].str()));  // each writer's records in its order
    }
    EXPECT_EQ(4u, next.size());
}
