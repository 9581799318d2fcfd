#pragma once
// GDI+ images of "png" resources and of their DPI variants, decoded once per id and
// kept until Clear (the skin manager's reload). Resource images are drawn scaled to the
// DPI and are limited as drawn so. A variant stands in for the resource image at its
// factor and is drawn at its own size: it must be the resource image's size times the
// factor (each side rounded down or up), and a variant refused, unreadable or not
// decoding counts as absent, so the resource image is drawn.
#include <windows.h>

#include <unordered_map>

#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyImageMap.h"

namespace Gdiplus {
class Image;
}

class ZyPngPool {
public:
    static ZyPngPool& Instance();

    // The image of the resource, or null when there is none (not cached then).
    Gdiplus::Image* GetPng(UINT id);
    // The DPI-variant image with its factor (`factor` may be null), or null when no
    // variant file fits, or none is usable, or there is no resource image it stands in
    // for; only found variants are remembered (unusable files by ZyImageFile).
    Gdiplus::Image* GetDpiPng(UINT id, double* factor = nullptr);

    // Decoding without the cache; the caller owns the result. `refused` (may be null) is
    // set when the bytes were found but refused for their decoded size.
    static Gdiplus::Image* LoadPng(UINT id, bool* refused = nullptr);
    // The variant file's image within the limits of a variant of the resource image.
    static Gdiplus::Image* LoadDpiPng(UINT id, double* factor);

    void Clear();

private:
    ZyPngPool() = default;
    ~ZyPngPool();

    ZyGdiplusToken gdiplus_;
    ZyImageMap images_;
    ZyImageMap dpiImages_;
    std::unordered_map<UINT, double> dpiFactors_;
};
