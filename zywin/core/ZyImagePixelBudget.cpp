/*
 * Keeps one running total of pixels, held_, for the image pools: Limits tells a decoder what is
 * left, Charge takes it and Refund gives it back. Charge keeps held_ at or below kMaxPooledPixels,
 * so the unsigned subtractions here cannot wrap.
 */
#include "zywin/core/ZyImagePixelBudget.h"

#include <string>

#include "zywin/core/ZyGdiplus.h"

// The pools run on the UI thread only: no lock.
ZyImagePixelBudget& ZyImagePixelBudget::Instance() {
    // Never deleted, so it is still there for an image map cleared during static destruction.
    static ZyImagePixelBudget* instance = new ZyImagePixelBudget;
    return *instance;
}

ZyImageLimits ZyImagePixelBudget::Limits(float scale) const {
    ZyImageLimits limits = ZyImageLimits::DrawnAt(scale);
    limits.maxHeldPixels = kMaxPooledPixels - held_;
    limits.heldBound = L"what is left of the " + std::to_wstring(kMaxPooledPixels) + L" the image pools may hold";
    return limits;
}

unsigned long long ZyImagePixelBudget::PixelsOf(Gdiplus::Image* image) {
    return image ? static_cast<unsigned long long>(image->GetWidth()) * image->GetHeight() : 0;
}

bool ZyImagePixelBudget::Charge(unsigned long long pixels) {
    if (pixels > kMaxPooledPixels - held_) return false;
    held_ += pixels;
    return true;
}

// Stops at 0: refunding 500 with 300 held leaves 0, not a huge unsigned number.
void ZyImagePixelBudget::Refund(unsigned long long pixels) { held_ -= pixels < held_ ? pixels : held_; }

unsigned long long ZyImagePixelBudget::Held() const { return held_; }
