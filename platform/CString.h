#pragma once
// UTF-16 text string of the project (wide text of the platform), with the operations
// the code base expects of it. Conversion from narrow text reads UTF-8.
#include <cstdarg>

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

    // Wide format: "%s" is wide text, "%S" narrow, "%I64d"/"%lld" 64-bit. CString
    // arguments may be passed directly (they pass their text).
    template <class... Args>
    void Format(const wchar_t* format, const Args&... args) {
        FormatRaw(format, qv_string::VaArg(args)...);
    }
    template <class... Args>
    void AppendFormat(const wchar_t* format, const Args&... args) {
        AppendFormatRaw(format, qv_string::VaArg(args)...);
    }
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormatV(const wchar_t* format, va_list args);

private:
    void FormatRaw(const wchar_t* format, ...);
    void AppendFormatRaw(const wchar_t* format, ...);
};
