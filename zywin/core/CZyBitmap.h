#pragma once
// A 32-bit bottom-up DIB section with premultiplied alpha (bytes blue, green, red,
// alpha), the form AlphaBlend composes; plus the alpha, nine-grid and plain blits that
// skins, shadows, lists and the dialog painter draw with.
#include <windows.h>

#include "zywin/core/ZyImageLimits.h"

namespace Gdiplus {
class Image;
}

class CZyBitmap {
public:
    CZyBitmap();
    virtual ~CZyBitmap();
    CZyBitmap(const CZyBitmap&) = delete;
    CZyBitmap& operator=(const CZyBitmap&) = delete;

    // The longest side a bitmap may have (ZyImageLimits::kMaxBitmapSide). The last guard
    // of every path that sizes a bitmap from what it reads (layouts, scaling); images
    // within their limits never reach it.
    static const int kMaxSide = ZyImageLimits::kMaxBitmapSide;

    // Replaces any bitmap by a new, fully transparent one; false for a size <= 0 or a
    // side longer than kMaxSide, or when the system gives none (no memory, the GDI quota).
    bool CreateDib(int width, int height);
    // Whether the last CreateDib (also through CreateFromImage and CreateFromImageScaled)
    // failed for its size: no later call of that size gives a bitmap. A failure of
    // another kind may pass.
    bool SizeRefused() const { return sizeRefused_; }
    void Destroy();
    // Exchanges the bitmaps (and what is known of them) of the two.
    void Swap(CZyBitmap& other);
    // Every pixel to 0 (transparent black).
    void Clear();

    // (x, y) counted from the top; 0 outside or without bits. SetPixel ignores outside.
    DWORD GetPixel(int x, int y) const;
    void SetPixel(int x, int y, DWORD value);

    // The image drawn at its natural size into a new bitmap of its size. Without an
    // image only tells whether a bitmap exists. False, with no bitmap, when the bitmap or
    // the device context to draw into it cannot be had.
    bool CreateFromImage(Gdiplus::Image* image);
    // The image scaled by the factor; a non-zero frame width scales each frame of a
    // horizontal strip on its own so frames do not bleed into each other. The bitmap is
    // ZyImageLimits::ScaledSide of each side: the strip's width is rounded to whole
    // frames, down where rounding up would pass kMaxSide.
    bool CreateFromImageScaled(float factor, Gdiplus::Image* image, int frameWidth);

    // How DIB sections are made, in CreateDIBSection's form (null: CreateDIBSection), so
    // tests can fail them as the system may.
    using SectionMaker = HBITMAP(WINAPI*)(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                          DWORD offset);
    static void SetSectionMaker(SectionMaker make);

    // Blends the source's (0, 0, sourceWidth, sourceHeight) onto this bitmap's
    // (0, 0, width, height); onto a fresh bitmap this reproduces the source pixels.
    void CopyFrom(int width, int height, HBITMAP source, int sourceWidth, int sourceHeight);

    // Pixels inside the region (bitmap coordinates) become 0; all others keep their value.
    void ClearRegion(HRGN region);

    // Copies the whole bitmap to (0, 0) of the device context.
    bool BlitTo(HDC dc) const;

    // Presents the bitmap as the per-pixel-alpha picture of a layered window at the
    // window's screen rectangle; false without window or when the system refuses.
    bool UpdateLayeredWindow(HWND window, HDC destination, BYTE constantAlpha) const;

    HBITMAP GetBitmap() const { return bitmap_; }
    operator HBITMAP() const { return bitmap_; }
    bool IsNull() const { return bitmap_ == nullptr; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    DWORD* GetBits() const { return bits_; }

private:
    HBITMAP bitmap_;
    int width_;
    int height_;
    DWORD* bits_;
    bool sizeRefused_;
};

// AlphaBlend (source-over, constant alpha, per-pixel alpha) of the bitmap's source
// rectangle onto the destination. A source running past the bitmap is cut (and then
// stretched over the unchanged destination); nothing left to draw is still true.
bool AlphaBlendBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, BYTE constantAlpha);

// Nine-patch: corners at natural size, edges stretched one way, the centre both ways.
// Cells with no source or destination area are skipped, and so is the centre when
// `drawCentre` is false (a caller that knows it would change nothing).
bool AlphaBlendNineGrid(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source,
                        int left, int top, int right, int bottom, BYTE constantAlpha, bool drawCentre = true);

// UpdateLayeredWindow with the bitmap as source at (0, 0): destination point and size
// from the rectangle (screen coordinates), source-over with per-pixel alpha and the
// constant alpha. `destination` may be null. False without bitmap or window.
bool UpdateLayeredWindowFromBitmap(HBITMAP bitmap, HWND window, const RECT& rect, HDC destination,
                                   BYTE constantAlpha);

// Plain copy (SRCCOPY) of the bitmap's (0, 0) to (x, y, width, height) of the DC.
bool BitBltBitmap(int x, int y, HDC dc, int width, int height, HBITMAP bitmap);
