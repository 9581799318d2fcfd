#include "rcmdentry/TextSubstitution.h"

namespace opt_rcmdentry {

namespace {

// Appends `value` so that a command-line parser reads back exactly its characters.
// Backslashes count only before a double quote: 2n+1 of them give n and a literal
// quote, 2n give n and end the quoted run. `closingQuoteFollows` tells whether the
// next character after the value is a double quote that ends the quoted run.
void AppendEscaped(CString& out, const CString& value, bool closingQuoteFollows) {
    const int length = value.GetLength();
    int backslashes = 0;
    for (int i = 0; i < length; ++i) {
        const wchar_t c = value[i];
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        const int copies = (c == L'"') ? backslashes * 2 + 1 : backslashes;
        for (int k = 0; k < copies; ++k) out += L'\\';
        out += c;
        backslashes = 0;
    }
    const int copies = closingQuoteFollows ? backslashes * 2 : backslashes;
    for (int k = 0; k < copies; ++k) out += L'\\';
}

// Whether position `end` of a command-line text lies inside a quoted run.
bool InsideQuotes(const CString& text, int end) {
    bool quoted = false;
    int backslashes = 0;
    for (int i = 0; i < end; ++i) {
        const wchar_t c = text[i];
        if (c == L'"' && backslashes % 2 == 0) quoted = !quoted;
        backslashes = (c == L'\\') ? backslashes + 1 : 0;
    }
    return quoted;
}

enum class Slot { Text, Argument };

CString Substitute(const CString& format, const CString& value, Slot slot) {
    CString out;
    bool used = false;
    const int length = format.GetLength();
    for (int i = 0; i < length; ++i) {
        const wchar_t c = format[i];
        const wchar_t next = (i + 1 < length) ? format[i + 1] : L'\0';
        if (c == L'%' && next == L'%') {
            out += L'%';
            ++i;
            continue;
        }
        if (c == L'%' && next == L's' && !used) {
            used = true;
            ++i;
            if (slot == Slot::Text) {
                out += value;
            } else if (InsideQuotes(format, i - 1)) {
                const bool closes = (i + 1 < length) && format[i + 1] == L'"';
                AppendEscaped(out, value, closes);
            } else {
                out += L'"';
                AppendEscaped(out, value, true);
                out += L'"';
            }
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

CString SubstituteText(const CString& format, const CString& value) {
    return Substitute(format, value, Slot::Text);
}

CString SubstituteArgument(const CString& format, const CString& value) {
    return Substitute(format, value, Slot::Argument);
}

}  // namespace opt_rcmdentry
