/*
 * Blends one sub-image of a skin over the element, stretched to its rectangle. The skin is looked
 * up by name both for measuring and for painting, so a changed name takes effect at the next use
 * of either.
 */
#include "zywin/controls/CZyImageEx.h"

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"

// Sub-images count from zero: with a size of 32 by 32, sub 2 gives left 64 and right 96, at full
// height.
RECT CZyImageEx::SubImageRect(SIZE size, int sub) { return RECT{sub * size.cx, 0, sub * size.cx + size.cx, size.cy}; }

HRESULT CZyImageEx::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyImageEx>;
    static const A::Entry kTable[] = {
        {"alpha", A::Decimal<&CZyImageEx::alpha_, 1>},
        {"sub", A::Decimal<&CZyImageEx::sub_, 1>},
        {"skin", A::Name<&CZyImageEx::skin_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

LRESULT CZyImageEx::MeasureImage(WPARAM wParam, SIZE* size) {
    // The skin may be null here, as the lookup result is passed on unchecked.
    return ZyControlPaint::MeasureWithSkin(*this, wParam, size, ZyControlPaint::LookupSkin(skin_));
}

void CZyImageEx::OnPaint(HDC dc) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    if (!skin || !dc) return;
    // Held to the byte the blend takes, so 300 stays opaque instead of wrapping to 44.
    const BYTE alpha = static_cast<BYTE>(alpha_ < 0 ? 0 : (alpha_ > 255 ? 255 : alpha_));
    skin->AlphaBlendRect(dc, rect_, SubImageRect(skin->GetSkinSize(), sub_), alpha);
}
