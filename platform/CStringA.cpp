#include "CStringA.h"

#include "CString.h"
#include "TextCodec.h"
#include "TextFormat.h"

CStringA& CStringA::AppendBytes(const void* bytes, size_t length) {
    if (bytes && length > 0) m_s.append(static_cast<const char*>(bytes), length);
    return *this;
}

CStringA::CStringA(const wchar_t* text) : CStringA(text, static_cast<int>(qv_string::Length(text))) {}

CStringA::CStringA(const wchar_t* text, int length) {
    if (text && length > 0) m_s = TextCodec::WideToUtf8(text, static_cast<size_t>(length));
}

CStringA::CStringA(const CString& text) : CStringA(text.GetString(), text.GetLength()) {}

CStringA& CStringA::operator=(const wchar_t* text) { return *this = CStringA(text); }

CStringA& CStringA::operator=(const CString& text) { return *this = CStringA(text); }

void CStringA::FormatV(const char* format, va_list args) {
    TextFormat::FormatV(m_s, format, args);
}

void CStringA::AppendFormatV(const char* format, va_list args) {
    std::string more;
    TextFormat::FormatV(more, format, args);
    m_s += more;
}

void CStringA::FormatRaw(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CStringA::AppendFormatRaw(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}
