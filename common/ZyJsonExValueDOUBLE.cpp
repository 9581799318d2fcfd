/*
 * Gathers the digits and dots in a narrow buffer, converts them and applies the sign last;
 * printing keeps six decimals, so 0.1234567 is written as 0.123457.
 */
#include "ZyJsonExValueDOUBLE.h"

#include <charconv>

#include "ZyJsonExReader.h"

namespace ZyJsonEx {

namespace {

const int kMaxRun = 260;

}  // namespace

bool ValueDOUBLE::Parse(Reader& reader) {
    const bool negative = reader.Peek() == L'-';
    if (negative) {
        reader.Advance();
        if (reader.AtEnd()) return reader.Fail(kErrorNumber);
    }
    char run[kMaxRun + 1] = {};
    int length = 0;
    int dots = 0;
    for (wchar_t c = reader.Peek(); (c >= L'0' && c <= L'9') || c == L'.'; c = reader.Peek()) {
        if (c == L'.') ++dots;
        // A longer run is still consumed and counted but not stored, which keeps the write inside
        // the buffer until the length check refuses it.
        if (length < kMaxRun) run[length] = static_cast<char>(c);
        ++length;
        reader.Advance();
    }
    if (length == 0) return false;
    if (dots > 1 || length > kMaxRun) return reader.Fail(kErrorNumber);
    // Independent of the process locale, as the "C" locale reads it; a lone "." is 0.
    double number = 0.0;
    if (std::from_chars(run, run + length, number).ec != std::errc()) number = 0.0;
    value_ = negative ? -number : number;
    return true;
}

bool ValueDOUBLE::Write(CString& text, bool, int, int) const {
    text.AppendFormat(L"%lf", value_);
    return true;
}

}  // namespace ZyJsonEx
