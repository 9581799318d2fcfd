/*
 * Fills a rectangle with a blend between two colours along one axis. Draw first lays the end
 * colour over the whole area and then paints the gradient on top, so what a short gradient does
 * not reach keeps the end colour. DrawEx takes the same path and ignores scaling and alpha.
 */
#include "zywin/core/CZySkinGradation.h"

#include <cstring>

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyGradient.h"

namespace {
// Cannot collide with a real colour: RGB() leaves the top byte zero.
const COLORREF kNoColour = static_cast<COLORREF>(-1);
}  // namespace

CZySkinGradation::CZySkinGradation() : from_(kNoColour), to_(kNoColour), vertical_(false), size_(0) {}

// The match is case-sensitive; an unknown word fails and leaves the direction as it was.
HRESULT CZySkinGradation::ParseDirection(const char* value) {
    if (std::strcmp(value, "horz") == 0) vertical_ = false;
    else if (std::strcmp(value, "vert") == 0) vertical_ = true;
    else return E_FAIL;
    return 0;
}

HRESULT CZySkinGradation::SetAttribute(const char* name, const char* value, BOOL loading) {
    using A = ZyAttrTable<CZySkinGradation>;
    static const A::Entry kTable[] = {
        {"from", A::Color<&CZySkinGradation::from_, 0>},
        {"to", A::Color<&CZySkinGradation::to_, 0>},
        {"direction", [](CZySkinGradation& self, const char* v, BOOL) { return self.ParseDirection(v); }},
        {"size", A::Decimal<&CZySkinGradation::size_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

void CZySkinGradation::Draw(HDC dc, int left, int top, int right, int bottom, int) {
    RECT rect = {left, top, right, bottom};
    // An unset colour (-1) is no colour: nothing is filled with it.
    if (to_ != kNoColour) {
        // ETO_OPAQUE with no text fills the rectangle with the background colour, so no brush is
        // needed.
        const COLORREF old = SetBkColor(dc, to_);
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        SetBkColor(dc, old);
    }
    if (from_ == kNoColour || to_ == kNoColour) return;
    const int saved = SaveDC(dc);
    // The clip matters when size_ exceeds the rectangle: at width 50 and size 80 the blend is
    // spread over 80 pixels and its first 50 show.
    IntersectClipRect(dc, left, top, right, bottom);
    if (vertical_) {
        if (size_ > 0) rect.bottom = rect.top + size_;
        FillVerticalGradient(dc, rect, from_, to_);
    } else {
        if (size_ > 0) rect.right = rect.left + size_;
        GradientFillRectH(dc, rect, from_, rect.right - rect.left, to_);
    }
    if (saved) RestoreDC(dc, saved);
}

void CZySkinGradation::DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool, BYTE) {
    Draw(dc, left, top, right, bottom, state);
}
