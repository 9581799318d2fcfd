#pragma once
// Line colours of the extension controls are written as hexadecimal alpha-red-green-
// blue; layouts often leave the alpha out, which must mean opaque, not transparent.
#include <windows.h>

#include <cstring>

#include "zywin/core/CZyObject.h"

namespace ZyArgbText {

// 0xAARRGGBB; a text shorter than 8 digits is taken as opaque.
inline DWORD Parse(const char* text) {
    if (!text) return 0;
    const DWORD value = CZyObject::ParseHex(text, 8);
    return std::strlen(text) < 8 ? (value | 0xFF000000u) : value;
}

// 0xAARRGGBB of a colour with an alpha clamped to 0..255.
inline DWORD FromColor(int alpha, COLORREF color) {
    const DWORD a = static_cast<DWORD>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
    return (a << 24) | (static_cast<DWORD>(GetRValue(color)) << 16) | (static_cast<DWORD>(GetGValue(color)) << 8) |
           GetBValue(color);
}

}  // namespace ZyArgbText
