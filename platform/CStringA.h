#pragma once
// Narrow (byte) string of the project. Binary-safe: lengths are explicit, so resource
// data such as PNG images with embedded zeros survive; GetString() stays terminated.
// Conversion from wide text writes UTF-8.
#include <cstdarg>

#include "StringBase.h"

class CString;

class CStringA : public StringBase<char, CStringA> {
public:
    using StringBase::StringBase;
    using StringBase::operator=;
    CStringA() = default;
    CStringA(const CStringA&) = default;
    CStringA(CStringA&&) = default;
    CStringA& operator=(const CStringA&) = default;
    CStringA& operator=(CStringA&&) = default;

    // Bytes of any kind, `length` of them (construct with CStringA(data, length)).
    CStringA& AppendBytes(const void* bytes, size_t length);

    // Wide text becomes UTF-8.
    CStringA(const wchar_t* text);
    CStringA(const wchar_t* text, int length);
    CStringA(const CString& text);
    CStringA& operator=(const wchar_t* text);
    CStringA& operator=(const CString& text);

    // Narrow format: "%s" is narrow text, "%S" wide, "%I64d"/"%lld" 64-bit.
    template <class... Args>
    void Format(const char* format, const Args&... args) {
        FormatRaw(format, qv_string::VaArg(args)...);
    }
    template <class... Args>
    void AppendFormat(const char* format, const Args&... args) {
        AppendFormatRaw(format, qv_string::VaArg(args)...);
    }
    void FormatV(const char* format, va_list args);
    void AppendFormatV(const char* format, va_list args);

private:
    void FormatRaw(const char* format, ...);
    void AppendFormatRaw(const char* format, ...);
};
