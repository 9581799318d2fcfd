/*
 * Decides whether an image of a given size may be held and drawn, and words the reason when it may
 * not. Allows tests the sides against their ranges, then the pixel count as stored, then the sides
 * and pixel count as scaled for drawing. Passed repeats these tests in the same order to name the
 * first that failed, so the two must be changed together.
 */
#include "zywin/core/ZyImageLimits.h"

#include <algorithm>
#include <utility>

#include "zywin/core/DpiScaleRules.h"

namespace {

// The 64-bit parameters keep the product of two 32-bit sides from wrapping.
unsigned long long Pixels(unsigned long long width, unsigned long long height) { return width * height; }

// A side as the bitmap it is drawn into has it; sides no bitmap holds stay as they are.
unsigned long long Drawn(unsigned side, float scale) {
    if (side <= static_cast<unsigned>(ZyImageLimits::kMaxBitmapSide))
        return static_cast<unsigned long long>(ZyImageLimits::ScaledSide(static_cast<int>(side), scale));
    // At a scale of 1 or more, as DrawnAt gives, such a side stays above the largest bitmap side
    // and FitsBitmap refuses it.
    return static_cast<unsigned long long>(static_cast<double>(side) * scale);
}

// A bound of 0 is open: 0 and 136 take any side up to 136, 0 and 0 take every side.
bool SideWithin(unsigned side, unsigned low, unsigned high) { return (!low || side >= low) && (!high || side <= high); }

bool SidesAllowed(const ZyImageLimits& limits, unsigned width, unsigned height) {
    return limits.AllowsWidth(width) && SideWithin(height, limits.minHeight, limits.maxHeight);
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

// The widths allowed: the range and the other widths, merged where they meet, in order
// ("132 or 134 to 136").
std::wstring Widths(const ZyImageLimits& limits) {
    // With both bounds open every width passes, so the other widths add nothing.
    if (limits.otherWidths.empty() || (!limits.minWidth && !limits.maxWidth))
        return Range(limits.minWidth, limits.maxWidth);
    std::vector<std::pair<unsigned, unsigned>> spans = {{limits.minWidth, limits.maxWidth}};
    for (unsigned width : limits.otherWidths) spans.push_back({width, width});
    // Sorted by lower end, each span need only be compared with the last one merged.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<unsigned, unsigned>> merged;
    for (const auto& span : spans) {
        // The + 1 joins neighbours too: 133 beside 134 to 136 becomes 133 to 136, while 132 stays
        // apart. The larger end is kept so that a span lying inside the last one, such as 135,
        // does not shorten it.
        if (!merged.empty() && span.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    std::wstring text;
    for (size_t i = 0; i < merged.size(); ++i) {
        if (i) text += i + 1 == merged.size() ? L" or " : L", ";
        text += Range(merged[i].first, merged[i].second);
    }
    return text;
}

std::wstring Factor(float scale) { return DpiScaleRules::RateText(static_cast<double>(scale)); }

}  // namespace

ZyImageLimits ZyImageLimits::DrawnAt(float scale) {
    ZyImageLimits limits;
    // A scale of 1 or less, or a NaN, counts as 1, so an image drawn smaller is still measured at
    // its full size.
    limits.scale = scale > 1.0f ? scale : 1.0f;
    return limits;
}

bool ZyImageLimits::AllowsWidth(unsigned width) const {
    if (SideWithin(width, minWidth, maxWidth)) return true;
    return std::find(otherWidths.begin(), otherWidths.end(), width) != otherWidths.end();
}

bool ZyImageLimits::Allows(unsigned width, unsigned height) const {
    // Zero is refused explicitly, since an open lower bound would let it through.
    if (width == 0 || height == 0 || !SidesAllowed(*this, width, height)) return false;
    if (Pixels(width, height) > maxHeldPixels) return false;
    const unsigned long long w = Drawn(width, scale), h = Drawn(height, scale);
    // The drawn pixels are multiplied only once both sides are known to fit a bitmap.
    return FitsBitmap(w, h) && Pixels(w, h) <= maxPixels;
}

// Meant for a size that Allows refused: one that passes every test falls through to the last line,
// which is right only for a side of 0.
std::wstring ZyImageLimits::Passed(unsigned width, unsigned height) const {
    if (!SidesAllowed(*this, width, height))
        return L"not " + Widths(*this) + L" x " + Range(minHeight, maxHeight) + L" (" + sidesBound + L")";
    if (Pixels(width, height) > maxHeldPixels)
        return L"more than " + std::to_wstring(maxHeldPixels) + L" pixels (" + heldBound + L")";
    const unsigned long long w = Drawn(width, scale), h = Drawn(height, scale);
    // The drawn size is named only when scaling changed a side; otherwise the reason speaks of the
    // image's own size.
    const std::wstring drawn = w == width && h == height ? std::wstring()
                                                         : L"drawn at " + Factor(scale) + L" as " + std::to_wstring(w) +
                                                               L" x " + std::to_wstring(h) + L", ";
    if (!FitsBitmap(w, h))
        return drawn + L"more than " + std::to_wstring(kMaxBitmapSide) + L" on a side (the largest bitmap)";
    if (Pixels(w, h) > maxPixels)
        return drawn + L"more than " + std::to_wstring(maxPixels) + L" pixels (" + pixelsBound + L")";
    return L"no pixels";
}
