#pragma once
// Images decoded from files (skin files beside the program, DPI images, paths a layout or
// rich text names): read whole and decoded from memory like resource images, so the same
// decoded-size bound (ZyImageStream) covers them. A file whose bytes gave no image is
// remembered by its path, size and time of writing: it is read, refused and logged once,
// and tried again only once it changes.
#include <windows.h>

#include "CStringA.h"

namespace Gdiplus {
class Image;
}

class ZyImageFile {
public:
    // The whole file; false (and empty bytes) when it is missing, empty or not read whole.
    static bool ReadBytes(const wchar_t* path, CStringA& bytes);
    // An image of a size that owns its memory (the caller deletes it), or null.
    static Gdiplus::Image* Decode(const wchar_t* path);
};
