/*
 * Draws a button from two skins with one state index, so both show the same state; the size is
 * measured with the outer skin alone, and either skin may be absent without stopping the other
 * from being drawn.
 */
#include "zywin/controls/CZyImgbtnsized.h"

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"

HRESULT CZyImgbtnsized::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyImgbtnsized>;
    static const A::Entry kTable[] = {
        {"skin", A::Name<&CZyImgbtnsized::skin_, 0>},
        {"skinmid", A::Name<&CZyImgbtnsized::skinMid_, 0>},
        {"left", A::Decimal<&CZyImgbtnsized::inset_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

LRESULT CZyImgbtnsized::MeasureImage(WPARAM wParam, SIZE* size) {
    return ZyControlPaint::MeasureWithSkin(*this, wParam, size, ZyControlPaint::LookupSkin(skin_));
}

void CZyImgbtnsized::OnPaint(HDC dc) {
    if (!dc) return;
    const int state = ZyControlPaint::StateIndex(state_, false);
    if (CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_))
        skin->Draw(dc, rect_.left, rect_.top, rect_.right, rect_.bottom, state);
    // Drawn second, so it lies over the outer skin. With the element from 100 to 200 and an inset
    // of 8, it spans 108 to 192.
    if (CZySkinBase* middle = ZyControlPaint::LookupSkin(skinMid_))
        middle->Draw(dc, rect_.left + inset_, rect_.top, rect_.right - inset_, rect_.bottom, state);
}
