/*
 * Moves an index through the text and shrinks the remaining count by the same amount, which lets
 * lookahead past the end read as 0. The value kinds build their grammar from these steps and share
 * one error slot. Only the first failure is kept, so a caller can report a general error without
 * hiding the precise one.
 */
#include "ZyJsonExReader.h"

#include <climits>
#include <cwchar>

namespace ZyJsonEx {

Reader::Reader(const wchar_t* text) : text_(text ? text : L"") {
    size_t length = std::wcslen(text_);
    remaining_ = length > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

void Reader::Advance(int count) {
    if (count > remaining_) count = remaining_;
    index_ += count;
    remaining_ -= count;
}

bool Reader::Match(const wchar_t* word) {
    int n = 0;
    for (; word[n]; ++n) {
        // Nothing is consumed until the whole word has matched, so another word can be tried from
        // the same place.
        if (Peek(n) != word[n]) return false;
    }
    Advance(n);
    return true;
}

void Reader::SkipBlanks() {
    for (wchar_t c = Peek(); !AtEnd() && (c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'); c = Peek()) Advance();
}

bool Reader::Expect(wchar_t c) {
    SkipBlanks();
    if (AtEnd() || Peek() != c) return false;
    Advance();
    return true;
}

bool Reader::SeparatorOrClose(wchar_t close) {
    SkipBlanks();
    const wchar_t c = Peek();
    if (AtEnd() || (c != close && c != L',')) return Fail(kErrorSeparator);
    Advance();
    return c == close;
}

bool Reader::FailAt(int code, int index) {
    if (HasError()) return false;
    int line = 1;
    int lineStart = 0;
    for (int i = 0; i < index; ++i) {
        if (text_[i] == L'\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    error_ = Error(code, line, index - lineStart + 1);
    return false;
}

bool Reader::ReadInteger(long long minimum, long long maximum, long long* result) {
    const bool negative = Peek() == L'-';
    if (negative) {
        Advance();
        if (AtEnd()) return Fail(kErrorNumber);
    }
    // The magnitude is gathered unsigned and capped, so no digit run can overflow.
    const unsigned long long limit =
        negative ? 0ULL - static_cast<unsigned long long>(minimum) : static_cast<unsigned long long>(maximum);
    unsigned long long magnitude = 0;
    int digits = 0;
    for (wchar_t c = Peek(); c >= L'0' && c <= L'9'; c = Peek()) {
        const unsigned digit = static_cast<unsigned>(c - L'0');
        // For a limit of 2147483647 and magnitude 214748364, digit 7 gives (limit - 7) / 10 =
        // 214748364 and is added, while digit 8 gives 214748363 and saturates.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
        ++digits;
        Advance();
    }
    if (digits == 0) return false;
    // The magnitude of LLONG_MIN does not fit a signed 64-bit integer, so the limit case returns
    // minimum instead of negating.
    if (!negative) {
        *result = static_cast<long long>(magnitude);
    } else if (magnitude == limit) {
        *result = minimum;
    } else {
        *result = -static_cast<long long>(magnitude);
    }
    return true;
}

}  // namespace ZyJsonEx
