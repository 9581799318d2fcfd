/*
 * Extends the sub-image control with a choice between stretching and drawing at natural size, and
 * with rows skipped at the top of the skin. Painting asks PaintRects for a matching source and
 * destination pair and blends one onto the other.
 */
#include "zywin/controls/CZyImageEx2.h"

#include <algorithm>
#include <cstring>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"

CZyWindow* CZyImageEx2::NewIfTag(const char* tag) {
    return tag && std::strcmp(tag, "imgex2") == 0 ? new CZyImageEx2 : nullptr;
}

HRESULT CZyImageEx2::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyImageEx::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyImageEx2>;
    static const A::Entry kTable[] = {
        {"stretch", A::Decimal<&CZyImageEx2::stretch_, 1>},
        {"topdraw", A::Decimal<&CZyImageEx2::topDraw_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

LRESULT CZyImageEx2::MeasureImage(WPARAM wParam, SIZE* size) {
    MeasureSize(wParam, size);
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    // An element with four positions keeps the size MeasureSize gave it; 1 is returned just when
    // the skin's size was taken.
    if (!skin || GetPosCount() == 4 || !size) return 0;
    ZyControlPaint::TakeSkinSize(skin, size);
    return 1;
}

void CZyImageEx2::PaintRects(SIZE skinSize, RECT* source, RECT* destination) const {
    const int w = skinSize.cx, h = skinSize.cy;
    // Held between 0 and the skin's height, so the source never starts above or below the
    // sub-image.
    const int top = std::max(0, std::min(topDraw_, h));
    *source = RECT{sub_ * w, top, sub_ * w + w, h};
    *destination = rect_;
    if (stretch_) return;
    // Both rectangles get the same size, so nothing is scaled. A 50 by 40 skin with top 10 in a 30
    // by 100 element draws 30 by 30 pixels at the top left.
    const int width = std::min(static_cast<int>(rect_.right - rect_.left), w);
    const int height = std::min(static_cast<int>(rect_.bottom - rect_.top), h - top);
    destination->right = destination->left + width;
    destination->bottom = destination->top + height;
    source->right = source->left + width;
    source->bottom = source->top + height;
}

void CZyImageEx2::OnPaint(HDC dc) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    if (!skin || !dc) return;
    RECT source, destination;
    PaintRects(skin->GetSkinSize(), &source, &destination);
    skin->AlphaBlendRect(dc, destination, source, static_cast<BYTE>(alpha_));
}
