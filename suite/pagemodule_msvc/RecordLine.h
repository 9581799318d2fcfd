#pragma once
// One record of the stand-in's log, built without a C runtime: the same file and line
// format as the other stand-ins ("log\standin_<who>.log" in the module's folder, UTF-8,
// the operation then each argument separated by TAB, CR LF), so the tests read it with
// the same reader. Text beyond the buffer is cut.
#include "SystemCalls.h"

class RecordLine {
public:
    explicit RecordLine(const wchar_t* operation);

    RecordLine& Arg(const wchar_t* text);
    RecordLine& Arg(long long value);
    // "key=value" in one argument.
    RecordLine& Pair(const wchar_t* key, const wchar_t* value);
    RecordLine& Pair(const wchar_t* key, long long value);

    // Appends the line to the log of `who`, and with `who` as first argument to the
    // shared log "pages", as the MinGW page stand-in does.
    void Write(const wchar_t* who) const;

    // The module's folder, without the trailing backslash.
    static void Folder(wchar_t* folder, int size);

private:
    void Put(wchar_t c);
    void Text(const wchar_t* text);
    void Number(long long value);
    static void Append(const wchar_t* folder, const wchar_t* who, const wchar_t* line);

    wchar_t text_[600];
    int length_ = 0;
};
