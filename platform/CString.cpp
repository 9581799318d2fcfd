/*
 * Builds wide strings from UTF-8, each overload ending in the constructor that takes a length.
 */
#include "CString.h"

#include "CStringA.h"
#include "TextCodec.h"

CString::CString(const char* utf8) : CString(utf8, static_cast<int>(qv_string::Length(utf8))) {}

CString::CString(const char* utf8, int length) {
    // Null text or a length of zero or less leaves the string empty.
    if (utf8 && length > 0) m_s = TextCodec::Utf8ToWide(utf8, static_cast<size_t>(length));
}

CString::CString(const CStringA& utf8) : CString(utf8.GetString(), utf8.GetLength()) {}

CString& CString::operator=(const char* utf8) { return *this = CString(utf8); }

CString& CString::operator=(const CStringA& utf8) { return *this = CString(utf8); }
