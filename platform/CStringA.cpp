/*
 * Appends raw bytes and builds UTF-8 from wide text, the wide overloads ending in the constructor
 * that takes a length.
 */
#include "CStringA.h"

#include "CString.h"
#include "TextCodec.h"

CStringA& CStringA::AppendBytes(const void* bytes, size_t length) {
    if (bytes && length > 0) m_s.append(static_cast<const char*>(bytes), length);
    return *this;
}

CStringA::CStringA(const wchar_t* text) : CStringA(text, static_cast<int>(qv_string::Length(text))) {}

CStringA::CStringA(const wchar_t* text, int length) {
    // The length counts wide units, not resulting bytes: one euro sign is one unit and three
    // bytes.
    if (text && length > 0) m_s = TextCodec::WideToUtf8(text, static_cast<size_t>(length));
}

CStringA::CStringA(const CString& text) : CStringA(text.GetString(), text.GetLength()) {}

CStringA& CStringA::operator=(const wchar_t* text) { return *this = CStringA(text); }

CStringA& CStringA::operator=(const CString& text) { return *this = CStringA(text); }
