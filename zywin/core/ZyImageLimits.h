#pragma once
// How large an image may be, checked before any of its pixels are allocated, once, for
// every bound that could refuse it later: the image is drawn into a bitmap of its size
// times the factor it is drawn at (CZyBitmap), whose sides and pixels are bounded; the
// image pools hold only so many pixels together; and an image that stands in for another
// has that image's size at its factor. An image these limits admit can be drawn.
#include <string>
#include <vector>

struct ZyImageLimits {
    // A few bytes of PNG may declare a 16384 x 16384 image, a gigabyte once decoded.
    // 4096 x 4096 is far beyond any skin image (the window itself is at most 8192 wide).
    static constexpr unsigned long long kMaxPixels = 4096ull * 4096ull;
    // The longest side of a bitmap (CZyBitmap::kMaxSide): the largest window
    // (ZyLayerAttributes::kMaxWindowLength) with room for its shadow and frame.
    static constexpr int kMaxBitmapSide = 8192 + 1024;

    // The factor the image is drawn at (at least 1): the bitmap it becomes is that much
    // larger each way (ScaledSide), and its sides and pixels are bounded so.
    float scale = 1.0f;
    unsigned long long maxPixels = kMaxPixels;            // of the image as drawn
    std::wstring pixelsBound = L"the bound of an image";  // what maxPixels is, for the log
    unsigned long long maxHeldPixels = ~0ull;             // of the image as decoded: what the pools have left
    std::wstring heldBound;                               // what maxHeldPixels is, for the log
    // The sides an image standing in for another must have, each from min to max (0: any).
    unsigned minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    // Widths such an image may have besides minWidth to maxWidth: those of a strip drawn
    // state by state, each state's width rounded alike (the height as above).
    std::vector<unsigned> otherWidths;
    std::wstring sidesBound;  // what they are, for the log

    // Limits of an image drawn at `scale` (below 1 counts as 1).
    static ZyImageLimits DrawnAt(float scale);
    // A side of an image drawn at the scale: the side of the bitmap it is drawn into
    // (CZyBitmap::CreateFromImageScaled).
    static int ScaledSide(int side, float scale) { return static_cast<int>(side * scale); }

    // Whether the width is one an image standing in for another may have (minWidth to
    // maxWidth, or one of otherWidths).
    bool AllowsWidth(unsigned width) const;
    // Whether an image of this size (both sides non-zero) is within the limits.
    bool Allows(unsigned width, unsigned height) const;
    // The bound an image of this size passes, for the log: "more than 9216 on a side (...)",
    // led by the size it is drawn at when that is another; for the sides "not 132 or 134 to
    // 136 x 33 to 34 (...)", the widths allowed in order.
    std::wstring Passed(unsigned width, unsigned height) const;
};
