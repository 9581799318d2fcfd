#pragma once
// Conversion between UTF-8 bytes and the platform's wide text (UTF-16 on Windows; the
// native Linux build, used for fuzzing, has 32-bit wchar_t and holds code points).
// The only place the string layer touches the system for text conversion.
#include <cstddef>
#include <string>

class TextCodec {
public:
    // Invalid sequences become U+FFFD; embedded zeros are kept.
    static std::wstring Utf8ToWide(const char* text, size_t length);
    static std::string WideToUtf8(const wchar_t* text, size_t length);
};
