#include "zywin/core/ZyImageLimits.h"

#include <cstdio>

namespace {

unsigned long long Pixels(unsigned long long width, unsigned long long height) { return width * height; }

// A side as the bitmap it is drawn into has it; sides no bitmap holds stay as they are.
unsigned long long Drawn(unsigned side, float scale) {
    if (side <= static_cast<unsigned>(ZyImageLimits::kMaxBitmapSide))
        return static_cast<unsigned long long>(ZyImageLimits::ScaledSide(static_cast<int>(side), scale));
    return static_cast<unsigned long long>(static_cast<double>(side) * scale);
}

bool SideWithin(unsigned side, unsigned low, unsigned high) { return (!low || side >= low) && (!high || side <= high); }

bool SidesAllowed(const ZyImageLimits& limits, unsigned width, unsigned height) {
    return SideWithin(width, limits.minWidth, limits.maxWidth) &&
           SideWithin(height, limits.minHeight, limits.maxHeight);
}

bool FitsBitmap(unsigned long long width, unsigned long long height) {
    const unsigned long long most = ZyImageLimits::kMaxBitmapSide;
    return width <= most && height <= most;
}

std::wstring Range(unsigned low, unsigned high) {
    if (low == high || !low) return std::to_wstring(high);
    if (!high) return std::to_wstring(low) + L" or more";
    return std::to_wstring(low) + L" to " + std::to_wstring(high);
}

std::wstring Factor(float scale) {
    wchar_t text[32] = {};
    std::swprintf(text, 32, L"%.1f", static_cast<double>(scale));
    return text;
}

}  // namespace

ZyImageLimits ZyImageLimits::DrawnAt(float scale) {
    ZyImageLimits limits;
    limits.scale = scale > 1.0f ? scale : 1.0f;
    return limits;
}

bool ZyImageLimits::Allows(unsigned width, unsigned height) const {
    if (width == 0 || height == 0 || !SidesAllowed(*this, width, height)) return false;
    if (Pixels(width, height) > maxHeldPixels) return false;
    const unsigned long long w = Drawn(width, scale), h = Drawn(height, scale);
    return FitsBitmap(w, h) && Pixels(w, h) <= maxPixels;
}

std::wstring ZyImageLimits::Passed(unsigned width, unsigned height) const {
    if (!SidesAllowed(*this, width, height))
        return L"not " + Range(minWidth, maxWidth) + L" x " + Range(minHeight, maxHeight) + L" (" + sidesBound + L")";
    if (Pixels(width, height) > maxHeldPixels)
        return L"more than " + std::to_wstring(maxHeldPixels) + L" pixels (" + heldBound + L")";
    const unsigned long long w = Drawn(width, scale), h = Drawn(height, scale);
    const std::wstring drawn = w == width && h == height ? std::wstring()
                                                         : L"drawn at " + Factor(scale) + L" as " + std::to_wstring(w) +
                                                               L" x " + std::to_wstring(h) + L", ";
    if (!FitsBitmap(w, h))
        return drawn + L"more than " + std::to_wstring(kMaxBitmapSide) + L" on a side (the largest bitmap)";
    if (Pixels(w, h) > maxPixels)
        return drawn + L"more than " + std::to_wstring(maxPixels) + L" pixels (" + pixelsBound + L")";
    return L"no pixels";
}
