#pragma once
// Narrow (byte) string of the project. Binary-safe: lengths are explicit, so resource
// data such as PNG images with embedded zeros survive; GetString() stays terminated.
// Conversion from wide text writes UTF-8. In a Format string "%s" is narrow text, "%S"
// wide (converted the runtime's way) and "%I64d"/"%lld" 64-bit.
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
};
