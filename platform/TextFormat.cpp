/*
 * Formats printf-style text so that string and character conversions keep their Windows meaning on
 * either runtime. The format is first rewritten with length modifiers the target runtime
 * understands, then passed with the caller's argument list to the C library. Narrow output, and
 * wide output on Windows, is measured and then printed at its exact size; wide output elsewhere is
 * retried in growing buffers. When FormatV returns false, the output string is empty.
 */
#include "TextFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

template <class Ch>
bool IsOneOf(Ch c, const char* set) {
    for (; *set; ++set)
        if (c == static_cast<Ch>(*set)) return true;
    return false;
}

template <class Ch>
void Put(std::basic_string<Ch>& out, const char* ascii) {
    for (; *ascii; ++ascii) out.push_back(static_cast<Ch>(*ascii));
}

// Length modifier of one conversion, spelled the platform's way or the C99 way.
enum class Size { None, Char, Short, Long, LongLong, Int32, Int64, PtrSize, SizeT, MaxT, PtrDiff, LongDouble, Wide };

template <class Ch>
Size ReadSize(const Ch*& p) {
    // Advances p only on a full match, and stops comparing at the first difference, so it does not
    // read past the format's terminator.
    auto at = [&p](const char* s) {
        size_t n = std::strlen(s);
        for (size_t i = 0; i < n; ++i)
            if (p[i] != static_cast<Ch>(s[i])) return false;
        p += n;
        return true;
    };
    // Longer spellings must be tried before their prefixes: if "I" came first, %I64d would leave 6
    // as the conversion letter.
    if (at("I64")) return Size::Int64;
    if (at("I32")) return Size::Int32;
    if (at("I")) return Size::PtrSize;
    if (at("hh")) return Size::Char;
    if (at("h")) return Size::Short;
    if (at("ll")) return Size::LongLong;
    if (at("l")) return Size::Long;
    if (at("L")) return Size::LongDouble;
    if (at("w")) return Size::Wide;
    if (at("z")) return Size::SizeT;
    if (at("j")) return Size::MaxT;
    if (at("t")) return Size::PtrDiff;
    return Size::None;
}

// Respells an integer modifier for the target: %I64d becomes %lld outside Msvcrt, and %zu becomes
// %Iu on it. Sizes that mean nothing for integers give no modifier.
const char* IntegerSize(Size size, TextFormat::Runtime rt) {
    bool ms = rt == TextFormat::Runtime::Msvcrt;
    switch (size) {
    case Size::Char: return "hh";
    case Size::Short: return "h";
    case Size::Long: return "l";
    case Size::LongLong:
    case Size::Int64:
    case Size::MaxT: return ms ? "I64" : "ll";
    case Size::Int32: return ms ? "I32" : "";
    case Size::PtrSize:
    case Size::SizeT:
    case Size::PtrDiff: return ms ? "I" : "z";
    default: return "";
    }
}

// Whether a string/character conversion takes wide text, by the platform's rules.
template <class Ch>
bool TakesWide(Ch conv, Size size) {
    // An explicit modifier outranks the letter's case. Without one, lower case follows the
    // format's own width and upper case takes the opposite.
    if (size == Size::Short) return false;
    if (size == Size::Long || size == Size::Wide) return true;
    bool upper = conv == Ch('S') || conv == Ch('C');
    bool wideFormat = sizeof(Ch) == sizeof(wchar_t);
    return wideFormat != upper;
}

// Copies plain text and rebuilds each conversion from its parts. In a wide format, %-10s becomes
// %-10ls for both runtimes, while %S becomes %hs on Msvcrt and %s elsewhere.
template <class Ch>
std::basic_string<Ch> TranslateFormat(const Ch* format, TextFormat::Runtime rt) {
    std::basic_string<Ch> out;
    if (!format) return out;
    const Ch* p = format;
    while (*p) {
        if (*p != Ch('%')) { out.push_back(*p++); continue; }
        const Ch* start = p++;
        if (*p == Ch('%')) { Put(out, "%%"); ++p; continue; }
        // Flags, width and precision pass through unchanged.
        std::basic_string<Ch> spec(1, Ch('%'));
        while (*p && IsOneOf(*p, "-+ #0")) spec.push_back(*p++);
        while (*p && (IsOneOf(*p, "0123456789*") || *p == Ch('.'))) spec.push_back(*p++);
        Size size = ReadSize(p);
        Ch conv = *p;
        // The format ended inside a conversion: its raw tail is kept, and stopping here keeps p
        // from stepping over the terminator.
        if (!conv) { out.append(start, p); break; }
        ++p;
        // %n would store through its pointer argument; %.0s takes that pointer instead and prints
        // nothing.
        if (conv == Ch('n')) {
            Put(out, "%.0s");
        } else if (IsOneOf(conv, "sScC")) {
            bool wide = TakesWide(conv, size);
            char c = (conv == Ch('c') || conv == Ch('C')) ? 'c' : 's';
            out += spec;
            // Msvcrt reads a bare %s by the width of the format, so the width is always spelled
            // out; C99 reads it as bytes, so only wide text needs a mark.
            if (rt == TextFormat::Runtime::Msvcrt) {
                Put(out, wide ? "l" : "h");
            } else if (wide) {
                Put(out, "l");
            }
            out.push_back(static_cast<Ch>(c));
        } else if (IsOneOf(conv, "diouxX")) {
            out += spec;
            Put(out, IntegerSize(size, rt));
            out.push_back(conv);
        } else if (IsOneOf(conv, "eEfFgGaA")) {
            out += spec;
            if (size == Size::LongDouble) Put(out, "L");
            out.push_back(conv);
        } else {
            out += spec;
            out.push_back(conv);
        }
    }
    return out;
}

}  // namespace

std::wstring TextFormat::Translate(const wchar_t* format, Runtime runtime) {
    return TranslateFormat(format, runtime);
}

std::string TextFormat::Translate(const char* format, Runtime runtime) {
    return TranslateFormat(format, runtime);
}

namespace {

#ifdef _WIN32
// The Windows runtime's own functions, which give the platform's meaning.
int CountV(const wchar_t* format, va_list args) { return _vscwprintf(format, args); }
int CountV(const char* format, va_list args) { return _vscprintf(format, args); }
void PrintV(wchar_t* out, size_t size, const wchar_t* format, va_list args) { _vsnwprintf(out, size, format, args); }
void PrintV(char* out, size_t size, const char* format, va_list args) { _vsnprintf(out, size, format, args); }
#else
int CountV(const char* format, va_list args) { return std::vsnprintf(nullptr, 0, format, args); }
void PrintV(char* out, size_t size, const char* format, va_list args) { std::vsnprintf(out, size, format, args); }
#endif

// Measures, then prints into a string of exactly that length.
template <class Ch>
bool MeasureAndPrint(std::basic_string<Ch>& out, const Ch* format, va_list args) {
    out.clear();
    std::basic_string<Ch> fmt = TextFormat::Translate(format, TextFormat::kHost);
    va_list count;
    // Counting uses up an argument list, so it works on a copy and leaves args for the printing
    // pass.
    va_copy(count, args);
    int n = CountV(fmt.c_str(), count);
    va_end(count);
    if (n < 0) return false;
    out.resize(static_cast<size_t>(n));
    // The extra unit is for the terminator, which lands on the string's own closing zero.
    PrintV(&out[0], static_cast<size_t>(n) + 1, fmt.c_str(), args);
    return true;
}

}  // namespace

bool TextFormat::FormatV(std::string& out, const char* format, va_list args) {
    return MeasureAndPrint(out, format, args);
}

#ifdef _WIN32

bool TextFormat::FormatV(std::wstring& out, const wchar_t* format, va_list args) {
    return MeasureAndPrint(out, format, args);
}

#else

bool TextFormat::FormatV(std::wstring& out, const wchar_t* format, va_list args) {
    out.clear();
    std::wstring fmt = Translate(format, kHost);
    // vswprintf does not tell the needed size: grow until it fits, within a bound.
    for (size_t cap = 256; cap <= (size_t(1) << 22); cap *= 4) {
        // Capacities run 256, 1024, 4096 and so on up to 4194304, terminator included; longer text
        // fails.
        out.resize(cap);
        // Cleared so that the EILSEQ test below sees only this attempt's error. EILSEQ means a
        // character cannot be converted, which a larger buffer would not cure.
        errno = 0;
        va_list attempt;
        va_copy(attempt, args);
        int n = std::vswprintf(&out[0], cap, fmt.c_str(), attempt);
        va_end(attempt);
        if (n >= 0 && static_cast<size_t>(n) < cap) {
            out.resize(static_cast<size_t>(n));
            return true;
        }
        if (errno == EILSEQ) break;
    }
    out.clear();
    return false;
}

#endif
