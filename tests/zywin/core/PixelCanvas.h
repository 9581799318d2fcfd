#pragma once
// Test helpers for pixel checks on memory DIBs: a CZyBitmap selected into a memory DC,
// solid blocks, and GDI+ images built from blocks of colour.
#include <memory>
#include <string>
#include <vector>

#include "zywin/core/CZyBitmap.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyMemDc.h"

// Starts GDI+ once for the test program (never shut down, like the pools do).
void EnsureGdiplus();

// 0xAARRGGBB as stored in a 32-bit DIB (bytes blue, green, red, alpha).
constexpr DWORD Argb(DWORD a, DWORD r, DWORD g, DWORD b) { return (a << 24) | (r << 16) | (g << 8) | b; }

void FillBlock(CZyBitmap& bitmap, int left, int top, int right, int bottom, DWORD value);

// Empty string when every pixel of [left, right) x [top, bottom) is `value`, else the
// first mismatch described.
std::string CheckBlock(const CZyBitmap& bitmap, int left, int top, int right, int bottom, DWORD value);

// Same, allowing each channel to differ by `tolerance`.
std::string CheckBlockNear(const CZyBitmap& bitmap, int left, int top, int right, int bottom, DWORD value,
                           int tolerance);

// Same, comparing colour channels only (GDI raster operations do not keep alpha).
std::string CheckBlockRgb(const CZyBitmap& bitmap, int left, int top, int right, int bottom, DWORD value);

// A bitmap with a memory DC it is selected into, for drawing onto.
class PixelCanvas {
public:
    PixelCanvas(int width, int height, DWORD fill = 0);
    CZyBitmap& Bitmap() { return bitmap_; }
    HDC Dc() { return *dc_; }
    DWORD At(int x, int y) const { return bitmap_.GetPixel(x, y); }

private:
    CZyBitmap bitmap_;
    std::unique_ptr<ZyMemDc> dc_;
};

// A GDI+ 32-bit ARGB bitmap with vertical stripes: stripe k is `width` wide and has
// colour colours[k] (0xAARRGGBB, not premultiplied).
Gdiplus::Bitmap* MakeStripImage(const std::vector<DWORD>& colours, int width, int height);

// GDI+'s own decoding of image bytes (the program decodes through the imaging component),
// for comparison; null when GDI+ makes no image of them.
std::unique_ptr<Gdiplus::Image> GdiplusDecoded(const std::string& bytes);
