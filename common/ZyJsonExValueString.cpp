/*
 * Converts between plain strings and quoted text with backslash escapes. When reading, ReadQuoted
 * takes code units from the shared Reader and hands what follows a backslash to ReadEscape, which
 * on success leaves the reader just past the escape. WriteQuoted goes the other way, and the
 * escapes it writes are ones ReadEscape accepts.
 */
#include "ZyJsonExValueString.h"

#include "ZyJsonExReader.h"

namespace ZyJsonEx {

namespace {

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// The code unit after a backslash (at the reader's position) and what follows it;
// false for an escape that is not allowed.
bool ReadEscape(Reader& reader, wchar_t* unit) {
    switch (reader.Peek()) {
    case L'"': *unit = L'"'; break;
    case L'/': *unit = L'/'; break;
    case L'\\': *unit = L'\\'; break;
    case L'b': *unit = 8; break;
    case L'f': *unit = 12; break;
    case L'n': *unit = 10; break;
    case L'r': *unit = 13; break;
    case L't': *unit = 9; break;
    case L'u': {
        // Peek(i) looks past the u without moving the reader. For 0041 the value goes 0, 0, 4,
        // then 4 * 16 + 1 = 65, the letter A.
        unsigned value = 0;
        for (int i = 1; i <= 4; ++i) {
            int digit = HexDigit(reader.Peek(i));
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        if (value == 0) return false;  // a zero unit would end the text early
        *unit = static_cast<wchar_t>(value);
        // This reaches the last digit; the shared Advance below steps past it, as it does past a
        // one-letter escape.
        reader.Advance(4);
        break;
    }
    default: return false;
    }
    reader.Advance();
    return true;
}

}  // namespace

bool ValueString::ReadQuoted(Reader& reader, CString& out) {
    if (!reader.Expect(L'"')) return reader.Fail(kErrorStringStart);
    // Collected apart from out, so a failed read leaves out unchanged.
    CString text;
    while (!reader.AtEnd()) {
        const wchar_t c = reader.Peek();
        reader.Advance();
        if (c == L'"') {
            out = text;
            return true;
        }
        if (c != L'\\') {
            text += c;
            continue;
        }
        wchar_t unit = 0;
        // Taken before ReadEscape, so the error points at the unit right after the backslash.
        const int escapeAt = reader.Index();
        if (!ReadEscape(reader, &unit)) return reader.FailAt(kErrorEscape, escapeAt);
        text += unit;
    }
    return reader.Fail(kErrorStringEnd);
}

bool ValueString::Parse(Reader& reader) { return ReadQuoted(reader, value_); }

void ValueString::WriteQuoted(CString& text, const CString& value) {
    text += L'"';
    for (int i = 0; i < value.GetLength(); ++i) {
        const wchar_t c = value[i];
        switch (c) {
        case 8: text += L"\\b"; break;
        case 9: text += L"\\t"; break;
        case 10: text += L"\\n"; break;
        case 12: text += L"\\f"; break;
        case 13: text += L"\\r"; break;
        case L'"': text += L"\\\""; break;
        case L'/': text += L"\\/"; break;
        case L'\\': text += L"\\\\"; break;
        default:
            if ((c >= 1 && c <= 31) || (c >= 127 && c <= 255)) {
                text.AppendFormat(L"\\u%04x", static_cast<unsigned>(c));
            } else {
                text += c;
            }
        }
    }
    text += L'"';
}

bool ValueString::Write(CString& text, bool, int, int) const {
    WriteQuoted(text, value_);
    return true;
}

}  // namespace ZyJsonEx
