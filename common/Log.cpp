/*
 * Writes log records as UTF-8 text to a file in a "log" folder beside the executable. A LogMessage
 * collects its text in a stream, and its destructor writes the whole record: it takes g_lock, then
 * the named mutex, opens the file if needed and appends. Path, mutex and file are made on first
 * need and kept in globals; what failed is tried again with the next record, while the record at
 * hand is dropped if the file cannot be opened. LogInitOnce reads the level and opens the file
 * ahead of that.
 */
#include "Log.h"

#include <shlwapi.h>

#include <atomic>
#include <cstring>
#include <iomanip>
#include <mutex>

int LogMinLevel = kLogInfo;

namespace {

const wchar_t kLevelKey[] = L"Software\\Dunmore\\antivirus\\sysopt";
const wchar_t kLevelValue[] = L"LogLevel";
// A file above this size is emptied when a process opens it (never while writing).
const LONGLONG kLogSizeLimit = 10LL * 1024 * 1024;

enum InitState { kNotDone = 0, kRunning = 1, kDone = 2 };

std::atomic<int> g_initState(kNotDone);
HANDLE g_mutex = nullptr;
HANDLE g_file = nullptr;
// Test seam: the number of coming path look-ups made to fail.
int g_pathFailuresForTest = 0;
wchar_t g_path[MAX_PATH] = {};
const wchar_t* g_levelKey = kLevelKey;
// Guards the state above among this process's threads, also when the named mutex is missing.
std::mutex g_lock;

// Keeps the caller's last-error code across the log's own system calls.
class LastErrorKeeper {
public:
    LastErrorKeeper() : saved_(GetLastError()) {}
    ~LastErrorKeeper() { SetLastError(saved_); }

private:
    DWORD saved_;
};

void LogReadLevelSetting() {
    HKEY key = nullptr;
    // Every early return leaves LogMinLevel at the kLogInfo that LogInit has just set.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, g_levelKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    DWORD value = 0;
    DWORD size = sizeof(value);
    LONG rc = RegQueryValueExW(key, kLevelValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || size != sizeof(value)) return;
    // A setting of 2 is used as it stands, 4 is lowered to kLogError, and 5 or more falls back to
    // kLogInfo.
    if (value > 4) {
        LogMinLevel = kLogInfo;
    } else if (value == 4) {
        LogMinLevel = kLogError;
    } else {
        LogMinLevel = static_cast<int>(value);
    }
}

// Full path of a module and its file-name part; false when the path has none.
bool GetModulePathAndName(HMODULE module, wchar_t (&path)[MAX_PATH], const wchar_t** name) {
    DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut off, so it counts as a failure.
    if (n == 0 || n >= MAX_PATH) return false;
    *name = PathFindFileNameW(path);
    // PathFindFileNameW gives back its argument when it finds no separate name.
    return *name != path;
}

HMODULE LogCodeModule() {
    HMODULE module = nullptr;
    // Looks up the module by the address of this very function, so a DLL that contains this code
    // gets the DLL and not the executable. The reference count stays as it is, so there is nothing
    // to free.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&LogCodeModule), &module);
    return module;
}

// "<exe folder>\log\<exe name>.<module file name>.log"; "" on failure (tried again later).
const wchar_t* LogGetFilePath() {
    if (g_path[0]) return g_path;
    if (g_pathFailuresForTest > 0) {
        --g_pathFailuresForTest;
        return L"";
    }
    wchar_t exe[MAX_PATH] = {};
    const wchar_t* exeName = nullptr;
    wchar_t module[MAX_PATH] = {};
    const wchar_t* moduleName = nullptr;
    if (!GetModulePathAndName(nullptr, exe, &exeName)) return L"";
    if (!GetModulePathAndName(LogCodeModule(), module, &moduleName)) return L"";

    wchar_t path[MAX_PATH] = {};
    wcscpy(path, exe);
    if (!PathRemoveFileSpecW(path) || !PathAppendW(path, L"log")) return L"";
    if (!CreateDirectoryW(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return L"";
    if (!PathAppendW(path, exeName)) return L"";
    PathRemoveExtensionW(path);
    // Counts the dot, the module name and the four characters of ".log", but not the terminating
    // zero, hence the ">=" below. C:\App\log\tool (15) and core.dll (8) give 15 + 1 + 8 + 4 = 28.
    const size_t need = wcslen(path) + 1 + wcslen(moduleName) + 4;
    if (need >= MAX_PATH) return L"";
    wcscat(path, L".");
    wcscat(path, moduleName);
    wcscat(path, L".log");
    // Filled last: a failure on the way leaves g_path empty, which makes the next call start over.
    wcscpy(g_path, path);
    return g_path;
}

// Named after the file it guards, so every process writing that file shares it. Made only
// once the path is known (no file is written before): made under any other name, it
// would not keep those writers apart. Tried again with each record until it exists.
void LogEnsureMutex() {
    if (g_mutex) return;
    const wchar_t* path = LogGetFilePath();
    if (!*path) return;
    std::wstring name = L"Global\\";
    // A backslash is not allowed in an object name after the "Global\" prefix, so those of the
    // path become slashes.
    for (const wchar_t* p = path; *p; ++p) name += *p == L'\\' ? L'/' : *p;
    g_mutex = CreateMutexW(nullptr, FALSE, name.c_str());
}

void LogWaitMutex() {
    // The result needs no check for an abandoned mutex: the wait makes this thread the owner then
    // too. Without a mutex only g_lock keeps order, within this process.
    if (g_mutex) WaitForSingleObject(g_mutex, INFINITE);
}

void LogReleaseMutex() {
    if (g_mutex) ReleaseMutex(g_mutex);
}

bool LogOpenFile() {
    if (g_file) return true;
    const wchar_t* path = LogGetFilePath();
    if (!*path) return false;
    // Write sharing lets other processes keep the same log open, and OPEN_ALWAYS keeps what it
    // holds.
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    LARGE_INTEGER zero = {};
    if (GetFileSizeEx(file, &size) && size.QuadPart > kLogSizeLimit) {
        // SetEndOfFile cuts at the current position, so the pointer has to go to the start first.
        SetFilePointerEx(file, zero, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
    } else {
        SetFilePointerEx(file, zero, nullptr, FILE_END);
    }
    g_file = file;
    return true;
}

void LogCloseFile() {
    if (!g_file) return;
    CloseHandle(g_file);
    g_file = nullptr;
}

bool LogInit() {
    LogMinLevel = kLogInfo;
    LogReadLevelSetting();
    std::lock_guard<std::mutex> lock(g_lock);
    LogEnsureMutex();
    // Held across the opening, because that may empty the file while another process wants to
    // write.
    LogWaitMutex();
    // A record may have opened the file earlier; closing it makes LogOpenFile go through its size
    // check again.
    LogCloseFile();
    bool opened = LogOpenFile();
    LogReleaseMutex();
    return opened;
}

// Keeps the record where a debugger looking at this frame can read it.
void LogDebugBreak(const std::string& utf8) {
    char record[1024] = {};
    memcpy(record, utf8.data(), utf8.size() < sizeof(record) ? utf8.size() : sizeof(record));
    // The volatile read makes the array count as used, so it is not simply optimised away.
    volatile char first = record[0];
    (void)first;
    DebugBreak();
}

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    // The first call only measures; the second one fills a string of that size.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring FromUtf8(const char* text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    // The length counts the terminating zero: 0 is a failure, 1 an empty text, and "abc" gives 4,
    // cut to 3 below.
    if (n <= 1) return std::wstring();
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, &out[0], n);
    out.resize(n - 1);
    return out;
}

}  // namespace

bool LogInitOnce() {
    if (g_initState.load() == kDone) return true;
    LastErrorKeeper keepError;
    int expected = kNotDone;
    // One caller moves the state from kNotDone to kRunning and does the work; the others wait
    // until it leaves kRunning. A failure puts kNotDone back, so a later call tries again.
    if (!g_initState.compare_exchange_strong(expected, kRunning)) {
        while (g_initState.load() == kRunning) Sleep(0);
        return g_initState.load() == kDone;
    }
    bool ready = LogInit();
    g_initState.store(ready ? kDone : kNotDone);
    return ready;
}

void LogFlush() {
    LastErrorKeeper keeper;
    std::lock_guard<std::mutex> lock(g_lock);
    // Under g_lock, so LogInit cannot close the handle during the flush.
    if (g_file) FlushFileBuffers(g_file);
}

// Null puts the usual key back. The key is read only in LogInit, so a change after a successful
// LogInitOnce has no effect.
void LogSetLevelKeyForTest(const wchar_t* subKey) { g_levelKey = subKey ? subKey : kLevelKey; }

void LogFailPathForTest(int times) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_pathFailuresForTest = times;
}

LogStream& LogStream::operator<<(const wchar_t* text) {
    out_ << (text ? text : L"(null)");
    return *this;
}

LogStream& LogStream::operator<<(const char* text) {
    out_ << (text ? FromUtf8(text) : std::wstring(L"(null)"));
    return *this;
}

LogStream& LogStream::operator<<(wchar_t c) {
    out_ << c;
    return *this;
}

LogStream& LogStream::operator<<(char c) {
    // Widened through unsigned char: byte 0xE9 becomes 0x00E9, where a signed char would give
    // 0xFFE9.
    out_ << static_cast<wchar_t>(static_cast<unsigned char>(c));
    return *this;
}

LogStream& LogStream::operator<<(bool value) {
    out_ << (value ? L"true" : L"false");
    return *this;
}

LogStream& LogStream::operator<<(const void* pointer) {
    // The number base stays set in a stream, so without std::dec later integers would print in
    // hexadecimal.
    out_ << L"0x" << std::hex << reinterpret_cast<UINT_PTR>(pointer) << std::dec;
    return *this;
}

const wchar_t* LogMessage::LevelName(int level) {
    static const wchar_t* const kNames[] = {L"DEBUG", L"INFO", L"WARNING", L"ERROR", L"FATAL"};
    return level >= 0 && level <= kLogFatal ? kNames[level] : L"UNKNOWN";
}

std::wstring LogMessage::FormatPrefix(DWORD threadId, const SYSTEMTIME& time, int level, const char* sourceFile,
                                      int line) {
    const char* name = sourceFile ? sourceFile : "";
    // Moves past each separator of either kind: "src\a/b.cpp" ends as "b.cpp".
    for (const char* p = name; *p; ++p) {
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    std::wostringstream out;
    // A width holds for the next item only, while fill and alignment stay until changed. Thread 42
    // gives "42   |", month 3 gives "03" and INFO gives "   INFO".
    out << L'[' << std::left << std::setfill(L' ') << std::setw(5) << threadId << L'|';
    out << std::right << std::setfill(L'0') << std::setw(4) << time.wYear << L'-' << std::setw(2) << time.wMonth
        << L'-' << std::setw(2) << time.wDay << L' ' << std::setw(2) << time.wHour << L':' << std::setw(2)
        << time.wMinute << L':' << std::setw(2) << time.wSecond << L'|';
    out << std::setfill(L' ') << std::setw(7) << LevelName(level) << L'|';
    out << FromUtf8(name) << L':' << line << L"] ";
    return out.str();
}

// The last error is saved before the prefix is built and put back by the destructor, so a log
// statement leaves the caller's code as it was.
LogMessage::LogMessage(const char* sourceFile, int line, int level)
    : level_(level), sourceFile_(sourceFile), line_(line), savedError_(GetLastError()) {
    WritePrefix();
}

void LogMessage::WritePrefix() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    stream_ << FormatPrefix(GetCurrentThreadId(), now, level_, sourceFile_, line_);
}

LogMessage::~LogMessage() {
    stream_ << L"\r\n";
    // Converted before the locks are taken, so other writers wait only for the file work.
    const std::string utf8 = ToUtf8(stream_.Text());
    {
        std::lock_guard<std::mutex> lock(g_lock);
        LogEnsureMutex();
        LogWaitMutex();
        if (LogOpenFile()) {
            LARGE_INTEGER zero = {};
            DWORD written = 0;
            // Moved to the end for each record, since another process may have lengthened the file
            // meanwhile.
            if (SetFilePointerEx(g_file, zero, nullptr, FILE_END))
                WriteFile(g_file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
        }
        LogReleaseMutex();
    }
    // Comes after the write and outside the locks, because without a debugger the break normally
    // ends the process.
    if (level_ == kLogFatal) LogDebugBreak(utf8);
    SetLastError(savedError_);
}
