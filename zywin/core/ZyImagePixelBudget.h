#pragma once
// One bound on the decoded pixels the image pools hold together, so that many images,
// each within its own bound, cannot take the process to gigabytes. The pools charge what
// they keep and refund it when they clear; a decoding for a pool is limited to what is
// left.
#include "zywin/core/ZyImageLimits.h"

namespace Gdiplus {
class Image;
}

class ZyImagePixelBudget {
public:
    // Twice the largest single image (128 MiB at 4 bytes a pixel): one image at its bound
    // never leaves the rest of the skin without room, and it is about sixty times the
    // main window's area, far beyond what the skins of every window draw.
    static constexpr unsigned long long kMaxPooledPixels = 2 * ZyImageLimits::kMaxPixels;

    static ZyImagePixelBudget& Instance();

    // The limits of one more pooled image drawn at `scale`: those of an image drawn so
    // (ZyImageLimits::DrawnAt), within what is left.
    ZyImageLimits Limits(float scale = 1.0f) const;
    // The pixels of an image (none for an image of no size), charged or refunded.
    static unsigned long long PixelsOf(Gdiplus::Image* image);
    // False, charging nothing, when the pixels are more than what is left.
    bool Charge(unsigned long long pixels);
    void Refund(unsigned long long pixels);
    unsigned long long Held() const;

private:
    ZyImagePixelBudget() = default;

    unsigned long long held_ = 0;
};
