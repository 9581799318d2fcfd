#include "CString.h"

#include "CStringA.h"
#include "TextCodec.h"
#include "TextFormat.h"

CString::CString(const char* utf8) : CString(utf8, static_cast<int>(qv_string::Length(utf8))) {}

CString::CString(const char* utf8, int length) {
    if (utf8 && length > 0) m_s = TextCodec::Utf8ToWide(utf8, static_cast<size_t>(length));
}

CString::CString(const CStringA& utf8) : CString(utf8.GetString(), utf8.GetLength()) {}

CString& CString::operator=(const char* utf8) { return *this = CString(utf8); }

CString& CString::operator=(const CStringA& utf8) { return *this = CString(utf8); }

void CString::FormatV(const wchar_t* format, va_list args) {
    TextFormat::FormatV(m_s, format, args);
}

void CString::AppendFormatV(const wchar_t* format, va_list args) {
    std::wstring more;
    TextFormat::FormatV(more, format, args);
    m_s += more;
}

void CString::FormatRaw(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormatRaw(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}
