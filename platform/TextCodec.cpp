/*
 * Converts between UTF-8 and wide text, with one of two implementations picked at compile time. On
 * Windows, each direction calls the system converter twice, first to measure and then to fill.
 * Elsewhere, a loop decodes one code point at a time and re-encodes it; the decoder moves the
 * shared index, so it alone decides how much input a character uses. Lengths are explicit
 * throughout, so zeros inside the text are converted like other characters, and null input gives
 * an empty string.
 */
#include "TextCodec.h"

#include <climits>

#ifdef _WIN32
#include <windows.h>

namespace {
// The Win32 converters count in int; longer texts are cut rather than overflowing.
int ClampLength(size_t length) { return length > INT_MAX / 4 ? INT_MAX / 4 : static_cast<int>(length); }
}  // namespace

std::wstring TextCodec::Utf8ToWide(const char* text, size_t length) {
    std::wstring out;
    if (!text || length == 0) return out;
    int n = ClampLength(length);
    // An explicit length means no terminator is counted, so the result is exactly the text; a
    // failed call returns 0 and leaves it empty.
    int needed = MultiByteToWideChar(CP_UTF8, 0, text, n, nullptr, 0);
    if (needed <= 0) return out;
    out.resize(static_cast<size_t>(needed));
    MultiByteToWideChar(CP_UTF8, 0, text, n, &out[0], needed);
    return out;
}

std::string TextCodec::WideToUtf8(const wchar_t* text, size_t length) {
    std::string out;
    if (!text || length == 0) return out;
    int n = ClampLength(length);
    // For CP_UTF8 the last two arguments must be null, or the call fails.
    int needed = WideCharToMultiByte(CP_UTF8, 0, text, n, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return out;
    out.resize(static_cast<size_t>(needed));
    WideCharToMultiByte(CP_UTF8, 0, text, n, &out[0], needed, nullptr, nullptr);
    return out;
}

#else  // portable implementation for the native build

namespace {
const char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; malformed input yields U+FFFD and
// consumes one byte so decoding resynchronises at the next lead byte.
char32_t DecodeOne(const unsigned char* s, size_t length, size_t& i) {
    unsigned char b = s[i++];
    if (b < 0x80) return b;
    int extra;
    char32_t cp, min;
    if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; min = 0x10000; }
    else return kReplacement;
    // Kept so that a failure gives back all but the lead byte: E2 82 41 yields U+FFFD for E2,
    // another for the stray 82, then a normal A.
    size_t start = i;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= length || (s[i] & 0xC0) != 0x80) { i = start; return kReplacement; }
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // min rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { i = start; return kReplacement; }
    return cp;
}

void AppendWide(std::wstring& out, char32_t cp) {
    // U+1F600 less 0x10000 is 0xF600, whose top bits 0x3D and low bits 0x200 give D83D DE00.
    if (sizeof(wchar_t) == 2 && cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(cp));
    }
}

// Reads one code point from wide text (joining surrogate pairs where wchar_t is 16 bits).
char32_t ReadWide(const wchar_t* s, size_t length, size_t& i) {
    char32_t c = static_cast<char32_t>(s[i++]);
    if (sizeof(wchar_t) == 2) c &= 0xFFFF;
    if (c >= 0xD800 && c <= 0xDBFF && i < length) {
        char32_t d = static_cast<char32_t>(s[i]) & 0xFFFF;
        if (d >= 0xDC00 && d <= 0xDFFF) {
            ++i;
            return 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
        }
    }
    // An unpaired surrogate or out-of-range value becomes U+FFFD, so AppendUtf8 never needs more
    // than four bytes.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return kReplacement;
    return c;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

std::wstring TextCodec::Utf8ToWide(const char* text, size_t length) {
    std::wstring out;
    if (!text) return out;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < length;) AppendWide(out, DecodeOne(s, length, i));
    return out;
}

std::string TextCodec::WideToUtf8(const wchar_t* text, size_t length) {
    std::string out;
    if (!text) return out;
    for (size_t i = 0; i < length;) AppendUtf8(out, ReadWide(text, length, i));
    return out;
}

#endif
