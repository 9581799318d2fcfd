/*
 * Draws one sub-image of a skin into the element rectangle, turned by a whole number of degrees;
 * painting looks the skin up by name on each call, cuts out the sub-image, then picks the plain or
 * the rotating draw by the angle.
 */
#include "zywin/controls/CZyImageRotale.h"

#include "zywin/controls/CZyImageEx.h"
#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZyPngSkin.h"
#include "zywin/core/ZyAttrTable.h"

HRESULT CZyImageRotale::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyImageRotale>;
    static const A::Entry kTable[] = {
        {"angle", A::Decimal<&CZyImageRotale::angle_, 1>},
        {"sub", A::Decimal<&CZyImageRotale::sub_, 1>},
        {"skin", A::Name<&CZyImageRotale::skin_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

LRESULT CZyImageRotale::MeasureImage(WPARAM wParam, SIZE* size) {
    return ZyControlPaint::MeasureWithSkin(*this, wParam, size, ZyControlPaint::LookupSkin(skin_));
}

void CZyImageRotale::OnPaint(HDC dc) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    if (!skin || !dc) return;
    const RECT source = CZyImageEx::SubImageRect(skin->GetSkinSize(), sub_);
    // Any non-zero angle, 360 included, takes the rotating path below, where a skin of another
    // kind draws nothing.
    if (angle_ == 0) {
        skin->DrawRect(dc, rect_, source);
        return;
    }
    // Only the PNG kind can turn its picture.
    if (CZyPngSkin* png = dynamic_cast<CZyPngSkin*>(skin))
        png->DrawRotated(dc, rect_, source, static_cast<float>(angle_));
}
