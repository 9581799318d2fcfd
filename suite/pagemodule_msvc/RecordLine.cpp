/*
 * Builds one log line in a fixed buffer and appends it to two files using system calls alone. The
 * constructor puts the operation in, Arg and Pair each add a TAB and a value and return the record
 * for chaining, and Write sends the line to the module's own log, then a variant with the DLL's
 * name to the shared one. The buffer stays null-terminated after each step, so Write may follow
 * any of them.
 */
#include "RecordLine.h"

namespace {

const int kPathMax = 520;

// Appends the text at `at` within a buffer of `size` units; answers the new length.
int Copy(wchar_t* buffer, int at, int size, const wchar_t* text) {
    while (text && *text && at < size - 1) buffer[at++] = *text++;
    buffer[at] = 0;
    return at;
}

// UTF-8 of the line; answers the byte count (a line is short, the buffer takes it whole).
int ToUtf8(const wchar_t* text, char* out, int size) {
    int n = 0;
    // Four bytes are kept free, the longest sequence, so the output ends between characters and
    // never inside one.
    for (; *text && n < size - 4; ++text) {
        unsigned c = static_cast<unsigned short>(*text);
        if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000) {
            // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<unsigned short>(*++text) - 0xDC00);
        }
        if (c < 0x80) {
            out[n++] = static_cast<char>(c);
        } else if (c < 0x800) {
            out[n++] = static_cast<char>(0xC0 | (c >> 6));
            out[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out[n++] = static_cast<char>(0xE0 | (c >> 12));
            out[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out[n++] = static_cast<char>(0xF0 | (c >> 18));
            out[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return n;
}

}  // namespace

RecordLine::RecordLine(const wchar_t* operation) {
    text_[0] = 0;
    Text(operation);
}

void RecordLine::Put(wchar_t c) {
    // The last unit is kept for the terminator; characters past it are dropped.
    if (length_ < static_cast<int>(sizeof(text_) / sizeof(text_[0])) - 1) text_[length_++] = c;
    text_[length_] = 0;
}

void RecordLine::Text(const wchar_t* text) {
    while (text && *text) Put(*text++);
}

// By subtracting powers of ten: 64-bit division would need runtime helpers on i686.
void RecordLine::Number(long long value) {
    // Negated as unsigned, because the lowest long long has no positive counterpart.
    unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    if (value < 0) Put(L'-');
    unsigned long long power = 1;
    int digits = 1;
    // Finds the highest power of ten within the value: 205 gives power 100 and 3 digits. Zero
    // keeps power 1 and one digit, so it prints "0".
    while (digits < 20 && power * 10 <= v) {
        power *= 10;
        ++digits;
    }
    for (; digits > 0; --digits) {
        wchar_t digit = L'0';
        while (v >= power) {
            v -= power;
            ++digit;
        }
        Put(digit);
        // The next lower power is multiplied up anew, which avoids dividing. For 205 the powers
        // are 100, 10 and 1, and the digits 2, 0 and 5.
        unsigned long long next = 1;
        for (int i = 1; i < digits - 1; ++i) next *= 10;
        power = next;
    }
}

RecordLine& RecordLine::Arg(const wchar_t* text) {
    // The TAB comes before the argument, so a line without arguments has no separator at its end.
    Put(L'\t');
    Text(text ? text : L"(null)");
    return *this;
}

RecordLine& RecordLine::Arg(long long value) {
    Put(L'\t');
    Number(value);
    return *this;
}

RecordLine& RecordLine::Pair(const wchar_t* key, const wchar_t* value) {
    Put(L'\t');
    Text(key);
    Put(L'=');
    Text(value ? value : L"(null)");
    return *this;
}

RecordLine& RecordLine::Pair(const wchar_t* key, long long value) {
    Put(L'\t');
    Text(key);
    Put(L'=');
    Number(value);
    return *this;
}

void RecordLine::Folder(wchar_t* folder, int size) {
    DWORD n = GetModuleFileNameW(sys::ThisModule(), folder, static_cast<DWORD>(size));
    while (n > 0 && folder[n - 1] != L'\\' && folder[n - 1] != L'/') --n;
    // Cuts at the last separator: "C:\app\page.dll" becomes "C:\app". A path without one, or a
    // failed call, gives an empty folder.
    folder[n > 0 ? n - 1 : 0] = 0;
}

void RecordLine::Append(const wchar_t* folder, const wchar_t* who, const wchar_t* line) {
    wchar_t path[kPathMax];
    int at = Copy(path, 0, kPathMax, folder);
    at = Copy(path, at, kPathMax, L"\\log");
    // Called for each record; if the folder is already there the call fails and changes nothing.
    CreateDirectoryW(path, nullptr);
    at = Copy(path, at, kPathMax, L"\\standin_");
    at = Copy(path, at, kPathMax, who);
    Copy(path, at, kPathMax, L".log");
    HANDLE file = CreateFileW(path, sys::kFileAppendData, sys::kShareAll, nullptr, sys::kOpenAlways,
                              sys::kAttributeNormal, nullptr);
    // A log that cannot be opened loses this record, and the caller is not told.
    if (!sys::IsValid(file)) return;
    char bytes[1200];
    // Two bytes are held back for the CR LF, so that text and line end go out in a single write.
    int n = ToUtf8(line, bytes, static_cast<int>(sizeof(bytes)) - 2);
    bytes[n++] = '\r';
    bytes[n++] = '\n';
    DWORD written = 0;
    WriteFile(file, bytes, static_cast<DWORD>(n), &written, nullptr);
    CloseHandle(file);
}

void RecordLine::Write(const wchar_t* who) const {
    wchar_t folder[kPathMax];
    Folder(folder, kPathMax);
    Append(folder, who, text_);
    // In the shared log the DLL's name follows the operation.
    wchar_t shared[sizeof(text_) / sizeof(text_[0]) + 64];
    int op = 0;
    while (text_[op] && text_[op] != L'\t') ++op;
    int at = 0;
    // Splits at the first TAB and puts the name between: "Show", TAB, "1" becomes "Show", TAB,
    // name, TAB, "1". The rest brings its own TAB, or is empty when there are no arguments.
    for (int i = 0; i < op; ++i) shared[at++] = text_[i];
    shared[at++] = L'\t';
    at = Copy(shared, at, static_cast<int>(sizeof(shared) / sizeof(shared[0])), who);
    Copy(shared, at, static_cast<int>(sizeof(shared) / sizeof(shared[0])), text_ + op);
    Append(folder, L"pages", shared);
}
