#pragma once
// The operations CString (UTF-16) and CStringA (bytes) share, written once for both
// character types. Self is the concrete string class, so results keep their type.
// Lengths are explicit: a string may hold embedded zeros (CStringA holds PNG data).
// Nothing here calls Win32; conversion and formatting live behind TextCodec/TextFormat.
#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <type_traits>

#include "TextFormat.h"

namespace qv_string {

inline size_t Length(const char* s) { return s ? std::strlen(s) : 0; }
inline size_t Length(const wchar_t* s) { return s ? std::wcslen(s) : 0; }

// Bytes use the classic "C" classification, so UTF-8 lead bytes never count as space.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }
// Case mapping is that of the runtime's "C" locale, where only A-Z and a-z change; the
// same on every platform, so ordering and case-blind matches never depend on a locale.
template <class Ch>
Ch ToLower(Ch c) { return (c >= Ch('A') && c <= Ch('Z')) ? static_cast<Ch>(c + 32) : c; }
template <class Ch>
Ch ToUpper(Ch c) { return (c >= Ch('a') && c <= Ch('z')) ? static_cast<Ch>(c - 32) : c; }

// Code units compared as unsigned, so ordering is the same on every platform.
inline unsigned Unit(char c) { return static_cast<unsigned char>(c); }
inline unsigned Unit(wchar_t c) { return static_cast<unsigned>(c); }

template <class Ch>
bool Contains(const Ch* set, Ch c) {
    for (; set && *set; ++set)
        if (*set == c) return true;
    return false;
}

// Turns a formatting argument into what a C variadic call can carry: our strings pass
// their text pointer; any other class type is refused at compile time, since it would
// otherwise reach the format as an object address.
template <class T>
auto VaArg(const T& v) {
    if constexpr (std::is_class_v<T>) {
        return v.GetString();
    } else {
        return v;
    }
}

}  // namespace qv_string

template <class Ch, class Self>
class StringBase {
public:
    using XCHAR = Ch;
    using PCXSTR = const Ch*;
    using PXSTR = Ch*;

    StringBase() = default;
    StringBase(const Ch* s) { if (s) m_s.assign(s); }
    // The first `length` units, zeros included; any integer type (sizeof results too).
    template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
    StringBase(const Ch* s, I length) {
        if (s && length > 0) m_s.assign(s, static_cast<size_t>(length));
    }
    explicit StringBase(Ch c, int repeat = 1) { if (repeat > 0) m_s.assign(static_cast<size_t>(repeat), c); }

    // --- Access ---------------------------------------------------------------------
    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    const Ch* GetString() const { return m_s.c_str(); }
    operator const Ch*() const { return m_s.c_str(); }
    Ch GetAt(int i) const { return InRange(i) ? m_s[static_cast<size_t>(i)] : Ch(0); }
    void SetAt(int i, Ch c) { if (InRange(i)) m_s[static_cast<size_t>(i)] = c; }
    // A template so an index of any integer type beats the built-in subscript that the
    // pointer conversion would otherwise offer.
    template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
    Ch operator[](I i) const { return GetAt(static_cast<int>(i)); }

    // --- Buffer access for APIs that write into the string ---------------------------
    // The buffer holds at least minLength units plus a terminator; the text so far stays.
    Ch* GetBuffer(int minLength = 0) {
        if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength), Ch(0));
        return &m_s[0];
    }
    Ch* GetBufferSetLength(int length) {
        m_s.resize(static_cast<size_t>(length < 0 ? 0 : length), Ch(0));
        return &m_s[0];
    }
    // length < 0: the text ends at the first zero written into the buffer.
    void ReleaseBuffer(int length = -1) {
        size_t n = length < 0 ? std::char_traits<Ch>::length(m_s.c_str()) : static_cast<size_t>(length);
        if (n < m_s.size()) m_s.resize(n);
    }
    void ReleaseBufferSetLength(int length) { ReleaseBuffer(length < 0 ? 0 : length); }
    void Preallocate(int length) { if (length > 0) m_s.reserve(static_cast<size_t>(length)); }
    void Truncate(int length) { if (length >= 0 && length < GetLength()) m_s.resize(static_cast<size_t>(length)); }

    // --- Building ---------------------------------------------------------------------
    Self& Append(const Ch* s) { if (s) m_s.append(s); return self(); }
    Self& Append(const Ch* s, int length) { if (s && length > 0) m_s.append(s, static_cast<size_t>(length)); return self(); }
    Self& Append(const Self& s) { m_s.append(s.m_s); return self(); }
    Self& AppendChar(Ch c) { m_s.push_back(c); return self(); }
    Self& SetString(const Ch* s) { m_s.assign(s ? s : EmptyText()); return self(); }
    Self& SetString(const Ch* s, int length) { Empty(); return Append(s, length); }

    Self& operator=(const Ch* s) { return SetString(s); }
    Self& operator=(Ch c) { m_s.assign(1, c); return self(); }
    Self& operator+=(const Self& s) { return Append(s); }
    Self& operator+=(const Ch* s) { return Append(s); }
    Self& operator+=(Ch c) { return AppendChar(c); }

    // Returns the new length; the index is clamped into the string.
    int Insert(int index, Ch c) { return Insert(index, Self(c)); }
    int Insert(int index, const Ch* s) {
        m_s.insert(Clamp(index), s ? s : EmptyText());
        return GetLength();
    }
    int Delete(int index, int count = 1) {
        if (index < 0) index = 0;
        if (count > 0 && index < GetLength()) m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
        return GetLength();
    }

    // --- Searching ----------------------------------------------------------------------
    int Find(Ch c, int start = 0) const {
        if (start < 0 || start >= GetLength()) return -1;
        return ToIndex(m_s.find(c, static_cast<size_t>(start)));
    }
    int Find(const Ch* sub, int start = 0) const {
        if (!sub || start < 0 || start > GetLength()) return -1;
        return ToIndex(m_s.find(sub, static_cast<size_t>(start)));
    }
    int FindOneOf(const Ch* set) const {
        if (!set || !*set) return -1;
        return ToIndex(m_s.find_first_of(set));
    }
    int ReverseFind(Ch c) const { return ToIndex(m_s.rfind(c)); }

    // --- Extraction (all clamp their arguments, as callers rely on) --------------------
    Self Mid(int first) const { return Mid(first, GetLength()); }
    Self Mid(int first, int count) const {
        if (first < 0) first = 0;
        if (count < 0 || first >= GetLength()) return Self();
        if (count > GetLength() - first) count = GetLength() - first;
        return Self(m_s.data() + first, count);
    }
    Self Left(int count) const { return Mid(0, count); }
    Self Right(int count) const {
        if (count < 0) count = 0;
        if (count > GetLength()) count = GetLength();
        return Mid(GetLength() - count, count);
    }
    Self SpanIncluding(const Ch* set) const { return Left(SpanLength(0, set, true)); }
    Self SpanExcluding(const Ch* set) const { return Left(SpanLength(0, set, false)); }

    // Next token after `start`, skipping leading delimiters; start becomes -1 when none is left.
    Self Tokenize(const Ch* delimiters, int& start) const {
        if (start < 0) return Self();
        if (!delimiters || !*delimiters) {
            if (start < GetLength()) return Mid(start);
        } else if (start < GetLength()) {
            int from = start + SpanLength(start, delimiters, true);
            if (from < GetLength()) {
                int count = SpanLength(from, delimiters, false);
                start = from + count + 1;
                return Mid(from, count);
            }
        }
        start = -1;
        return Self();
    }

    // --- Editing in place ---------------------------------------------------------------
    Self& Trim() { return TrimRight().TrimLeft(); }
    Self& Trim(Ch c) { return TrimRight(c).TrimLeft(c); }
    Self& Trim(const Ch* set) { return TrimRight(set).TrimLeft(set); }
    Self& TrimLeft() { return TrimLeftIf([](Ch c) { return qv_string::IsSpace(c); }); }
    Self& TrimLeft(Ch c) { return TrimLeftIf([c](Ch x) { return x == c; }); }
    Self& TrimLeft(const Ch* set) { return TrimLeftIf([set](Ch x) { return qv_string::Contains(set, x); }); }
    Self& TrimRight() { return TrimRightIf([](Ch c) { return qv_string::IsSpace(c); }); }
    Self& TrimRight(Ch c) { return TrimRightIf([c](Ch x) { return x == c; }); }
    Self& TrimRight(const Ch* set) { return TrimRightIf([set](Ch x) { return qv_string::Contains(set, x); }); }

    // Returns the number of replacements; an empty pattern replaces nothing.
    int Replace(Ch from, Ch to) {
        int n = 0;
        for (Ch& c : m_s)
            if (c == from) { c = to; ++n; }
        return n;
    }
    int Replace(const Ch* from, const Ch* to) {
        size_t fromLen = qv_string::Length(from);
        if (fromLen == 0) return 0;
        const Ch* with = to ? to : EmptyText();
        size_t withLen = qv_string::Length(with);
        int n = 0;
        for (size_t pos = m_s.find(from, 0, fromLen); pos != std::basic_string<Ch>::npos;
             pos = m_s.find(from, pos + withLen, fromLen)) {
            m_s.replace(pos, fromLen, with, withLen);
            ++n;
        }
        return n;
    }
    int Remove(Ch c) {
        size_t before = m_s.size();
        size_t out = 0;
        for (size_t i = 0; i < before; ++i)
            if (m_s[i] != c) m_s[out++] = m_s[i];
        m_s.resize(out);
        return static_cast<int>(before - out);
    }
    Self& MakeLower() { for (Ch& c : m_s) c = qv_string::ToLower(c); return self(); }
    Self& MakeUpper() { for (Ch& c : m_s) c = qv_string::ToUpper(c); return self(); }
    Self& MakeReverse() { std::reverse(m_s.begin(), m_s.end()); return self(); }

    // --- Formatting (printf-style, with the platform's meaning; see TextFormat) ----------
    // Our string arguments may be passed directly (they pass their text). A format the
    // runtime refuses leaves an empty result.
    template <class... Args>
    void Format(const Ch* format, const Args&... args) {
        FormatRaw(format, qv_string::VaArg(args)...);
    }
    template <class... Args>
    void AppendFormat(const Ch* format, const Args&... args) {
        AppendFormatRaw(format, qv_string::VaArg(args)...);
    }
    void FormatV(const Ch* format, va_list args) { TextFormat::FormatV(m_s, format, args); }
    void AppendFormatV(const Ch* format, va_list args) {
        std::basic_string<Ch> more;
        TextFormat::FormatV(more, format, args);
        m_s += more;
    }

    // --- Comparison (ordinal, code units as unsigned; <0, 0, >0) ------------------------
    int Compare(const Ch* s) const { return CompareUnits(s, false); }
    int CompareNoCase(const Ch* s) const { return CompareUnits(s, true); }
    int Compare(const Self& s) const { return CompareWith(s, false); }
    int CompareNoCase(const Self& s) const { return CompareWith(s, true); }

    friend bool operator==(const Self& a, const Self& b) { return a.m_s == b.m_s; }
    friend bool operator==(const Self& a, const Ch* b) { return a.Compare(b) == 0; }
    friend bool operator==(const Ch* a, const Self& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const Self& a, const Self& b) { return !(a == b); }
    friend bool operator!=(const Self& a, const Ch* b) { return !(a == b); }
    friend bool operator!=(const Ch* a, const Self& b) { return !(a == b); }
    friend bool operator<(const Self& a, const Self& b) { return a.Compare(b) < 0; }
    friend bool operator>(const Self& a, const Self& b) { return a.Compare(b) > 0; }
    friend bool operator<=(const Self& a, const Self& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const Self& a, const Self& b) { return a.Compare(b) >= 0; }

    friend Self operator+(const Self& a, const Self& b) { Self r(a); r += b; return r; }
    friend Self operator+(const Self& a, const Ch* b) { Self r(a); r += b; return r; }
    friend Self operator+(const Ch* a, const Self& b) { Self r(a); r += b; return r; }
    friend Self operator+(const Self& a, Ch b) { Self r(a); r += b; return r; }
    friend Self operator+(Ch a, const Self& b) { Self r(a); r += b; return r; }

protected:
    std::basic_string<Ch> m_s;

private:
    void FormatRaw(const Ch* format, ...) {
        va_list args;
        va_start(args, format);
        FormatV(format, args);
        va_end(args);
    }
    void AppendFormatRaw(const Ch* format, ...) {
        va_list args;
        va_start(args, format);
        AppendFormatV(format, args);
        va_end(args);
    }

    Self& self() { return static_cast<Self&>(*this); }
    static const Ch* EmptyText() { static const Ch empty[1] = {Ch(0)}; return empty; }
    bool InRange(int i) const { return i >= 0 && i < GetLength(); }
    size_t Clamp(int i) const { return static_cast<size_t>(i < 0 ? 0 : (i > GetLength() ? GetLength() : i)); }
    static int ToIndex(size_t pos) { return pos == std::basic_string<Ch>::npos ? -1 : static_cast<int>(pos); }

    int SpanLength(int from, const Ch* set, bool including) const {
        int i = from;
        while (i < GetLength() && qv_string::Contains(set, m_s[static_cast<size_t>(i)]) == including) ++i;
        return i - from;
    }
    template <class Pred>
    Self& TrimLeftIf(Pred pred) {
        size_t i = 0;
        while (i < m_s.size() && pred(m_s[i])) ++i;
        m_s.erase(0, i);
        return self();
    }
    template <class Pred>
    Self& TrimRightIf(Pred pred) {
        size_t n = m_s.size();
        while (n > 0 && pred(m_s[n - 1])) --n;
        m_s.resize(n);
        return self();
    }

    static int CompareRange(const Ch* a, size_t an, const Ch* b, size_t bn, bool noCase) {
        size_t n = an < bn ? an : bn;
        for (size_t i = 0; i < n; ++i) {
            Ch x = noCase ? qv_string::ToLower(a[i]) : a[i];
            Ch y = noCase ? qv_string::ToLower(b[i]) : b[i];
            if (x != y) return qv_string::Unit(x) < qv_string::Unit(y) ? -1 : 1;
        }
        return an == bn ? 0 : (an < bn ? -1 : 1);
    }
    int CompareUnits(const Ch* s, bool noCase) const {
        return CompareRange(m_s.data(), m_s.size(), s ? s : EmptyText(), qv_string::Length(s), noCase);
    }
    int CompareWith(const Self& s, bool noCase) const {
        return CompareRange(m_s.data(), m_s.size(), s.m_s.data(), s.m_s.size(), noCase);
    }
};
