#pragma once
// GDI+ images of "png" resources and of their DPI variants, decoded once per id and
// kept until Clear (the skin manager's reload).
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
    // variant file fits; only found variants (and refused ones) are remembered.
    Gdiplus::Image* GetDpiPng(UINT id, double* factor = nullptr);

    // Decoding without the cache; the caller owns the result. `refused` (may be null) is
    // set when the bytes were found but refused for their decoded size.
    static Gdiplus::Image* LoadPng(UINT id, bool* refused = nullptr);
    static Gdiplus::Image* LoadDpiPng(UINT id, double* factor, bool* refused = nullptr);

    void Clear();

private:
    ZyPngPool() = default;
    ~ZyPngPool();

    ZyGdiplusToken gdiplus_;
    ZyImageMap images_;
    ZyImageMap dpiImages_;
    std::unordered_map<UINT, double> dpiFactors_;
};
