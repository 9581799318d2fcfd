#include "zywin/core/ZyImageLimits.h"

namespace {

unsigned long long Pixels(unsigned width, unsigned height) { return static_cast<unsigned long long>(width) * height; }

bool SidesAllowed(const ZyImageLimits& limits, unsigned width, unsigned height) {
    return (!limits.maxWidth || width <= limits.maxWidth) && (!limits.maxHeight || height <= limits.maxHeight);
}

}  // namespace

bool ZyImageLimits::Allows(unsigned width, unsigned height) const {
    return width > 0 && height > 0 && Pixels(width, height) <= maxPixels && SidesAllowed(*this, width, height);
}

std::wstring ZyImageLimits::Passed(unsigned width, unsigned height) const {
    if (!SidesAllowed(*this, width, height))
        return L"more than " + std::to_wstring(maxWidth) + L" x " + std::to_wstring(maxHeight) + L" (" + sidesBound +
               L")";
    if (Pixels(width, height) > maxPixels)
        return L"more than " + std::to_wstring(maxPixels) + L" pixels (" + pixelsBound + L")";
    return L"no pixels";
}
