#pragma once
// UTF-16 text string of the project (wide text of the platform), with the operations
// the code base expects of it. Conversion from narrow text reads UTF-8. In a Format
// string "%s" is wide text, "%S" narrow and "%I64d"/"%lld" 64-bit.
#include "StringBase.h"

class CStringA;

class CString : public StringBase<wchar_t, CString> {
public:
    using StringBase::StringBase;
    using StringBase::operator=;
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) = default;

    // Narrow text is UTF-8.
    CString(const char* utf8);
    CString(const char* utf8, int length);
    CString(const CStringA& utf8);
    CString& operator=(const char* utf8);
    CString& operator=(const CStringA& utf8);
};
