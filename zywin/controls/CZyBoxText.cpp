/*
 * Supplies box-style controls with a skin chosen by checked state, text painted to the right of it
 * and a measure covering both; sizes are passed in unscaled and scaled here.
 */
#include "zywin/controls/CZyBoxText.h"

#include <algorithm>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyStyle.h"

void CZyBoxText::DrawBox(HDC dc, const RECT& box, const CStringA& skin, const CStringA& checkedSkin) {
    if (CZySkinBase* drawn = ZyControlPaint::LookupSkin(IsChecked() ? checkedSkin : skin))
        drawn->DrawEx(dc, box.left, box.top, box.right, box.bottom, ZyControlPaint::StateIndex(state_, true),
                      IsDpiScaled(), 255);
}

void CZyBoxText::PaintTextBeside(HDC dc, int offset) {
    const int shift = ScaleByDpi(offset);
    // PaintText is given only the context, so the shift goes through rect_ and is undone by the
    // same amount afterwards.
    rect_.left += shift;
    textMode_ = (GetStyle()->textMode & ~static_cast<UINT>(DT_BOTTOM)) | DT_VCENTER;
    PaintText(dc);
    rect_.left -= shift;
}

LRESULT CZyBoxText::MeasureBeside(WPARAM wParam, SIZE* size, int offset, int boxHeight) {
    const LRESULT result = MeasureSize(wParam, size);
    if (!size) return result;
    size->cx += ScaleByDpi(offset);
    size->cy = std::max<LONG>(size->cy, ScaleByDpi(boxHeight));
    return result;
}
