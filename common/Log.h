#pragma once
// The process log: one UTF-8 line per record, appended to "log\<exe>.<module>.log" beside
// the executable. Use it as a statement:
//
//   LOG_INFO << L"loaded " << count << L" modules";
//
// Nothing after LOG_xxx is evaluated unless the log is ready and the level is at least
// LogMinLevel (read once from the registry). A statement never changes GetLastError().
#include <windows.h>

#include <sstream>
#include <string>
#include <type_traits>

enum LogLevelCode {
    kLogDebug = 0,
    kLogInfo = 1,
    kLogWarning = 2,
    kLogError = 3,
    kLogFatal = 4,
};

// Minimum level of a written record; changed only while the log sets itself up.
extern int LogMinLevel;

// Sets the log up on the first call of the process; true when it is ready.
bool LogInitOnce();

// Text sink of one record: texts as they are, numbers in decimal. Narrow texts are UTF-8.
class LogStream {
public:
    LogStream& operator<<(const wchar_t* text);
    LogStream& operator<<(const char* text);
    LogStream& operator<<(const std::wstring& text) { return *this << text.c_str(); }
    LogStream& operator<<(const std::string& text) { return *this << text.c_str(); }
    LogStream& operator<<(wchar_t c);
    LogStream& operator<<(char c);
    LogStream& operator<<(bool value);
    LogStream& operator<<(const void* pointer);

    template <class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type>
    LogStream& operator<<(T number) {
        out_ << number;
        return *this;
    }

    std::wstring Text() const { return out_.str(); }

private:
    std::wostringstream out_;
};

// One record under construction; written when it is destroyed at the end of the statement.
class LogMessage {
public:
    LogMessage(const char* sourceFile, int line, int level);
    ~LogMessage();
    LogMessage(const LogMessage&) = delete;
    LogMessage& operator=(const LogMessage&) = delete;

    LogStream& Stream() { return stream_; }

    // "[tid  |yyyy-mm-dd hh:mm:ss|  LEVEL|file:line] " for the given facts.
    static std::wstring FormatPrefix(DWORD threadId, const SYSTEMTIME& time, int level,
                                     const char* sourceFile, int line);
    // "DEBUG" .. "FATAL", "UNKNOWN" for any other number.
    static const wchar_t* LevelName(int level);

private:
    void WritePrefix();

    int level_;
    const char* sourceFile_;
    int line_;
    DWORD savedError_;
    LogStream stream_;
};

// Turns the stream expression into void so the statement fits the conditional below.
struct LogVoidify {
    void operator&(LogStream&) {}
};

// What was written reaches the disk now: the process may be ended without notice next
// (the session's end), and the machine may then go down.
void LogFlush();

// Test seam: read the level from another HKLM key than the product's, so tests can set it
// without touching what other processes read. Call before the first statement.
void LogSetLevelKeyForTest(const wchar_t* subKey);
// Test seam: the next `times` look-ups of the log file's path fail, as when the program's
// folder cannot be found or the log folder cannot be made.
void LogFailPathForTest(int times);

#define QV_LOG_AT(level)                                        \
    !(LogInitOnce() && (level) >= LogMinLevel) ? (void)0        \
                                               : LogVoidify() & \
                                                     LogMessage(__FILE__, __LINE__, (level)).Stream()

#define LOG_DEBUG QV_LOG_AT(kLogDebug)
#define LOG_INFO QV_LOG_AT(kLogInfo)
#define LOG_WARNING QV_LOG_AT(kLogWarning)
#define LOG_ERROR QV_LOG_AT(kLogError)
