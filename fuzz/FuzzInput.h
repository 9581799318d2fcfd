#pragma once
// Turns fuzzer bytes into the texts the parsers receive.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "CString.h"

// The bytes read as UTF-8, the way files and narrow texts reach the program.
inline CString FuzzUtf8Text(const uint8_t* data, size_t size) {
    return CString(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// The bytes read as little-endian 16-bit code units, the way WM_COPYDATA delivers text
// (lone surrogates included); the text ends at a zero unit, as it would there.
inline CString FuzzUtf16Text(const uint8_t* data, size_t size) {
    CString text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const wchar_t unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) break;
        text += unit;
    }
    return text;
}

// A text in one line of a fault report: other characters than printable ASCII as \x{...}.
inline std::string FuzzPrintable(const std::wstring& text) {
    std::string out;
    char escaped[16];
    for (wchar_t c : text) {
        if (c >= L' ' && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            snprintf(escaped, sizeof(escaped), "\\x{%x}", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}
