/*
 * Draws a whole skin into the element rectangle, in its own colours or in grey, and measures with
 * that same skin, which is looked up by name for each measure and each paint.
 */
#include "zywin/controls/CZyImgGray.h"

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"

HRESULT CZyImgGray::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyImgGray>;
    static const A::Entry kTable[] = {
        {"skin", A::Name<&CZyImgGray::skin_, 0>},
        {"gray", A::Decimal<&CZyImgGray::gray_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

LRESULT CZyImgGray::MeasureImage(WPARAM wParam, SIZE* size) {
    return ZyControlPaint::MeasureWithSkin(*this, wParam, size, ZyControlPaint::LookupSkin(skin_));
}

void CZyImgGray::OnPaint(HDC dc) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    if (!skin || !dc) return;
    const SIZE size = skin->GetSkinSize();
    const RECT source = {0, 0, size.cx, size.cy};
    // Any non-zero value selects grey; source and destination are the same in both cases.
    if (gray_) skin->DrawGray(dc, rect_, source);
    else skin->DrawRect(dc, rect_, source);
}
