/*
 * Tiles a skin over the element's rectangle and reports a fixed size from its attributes to the
 * layout. Measuring and painting are independent: the size holds even if no skin is found or fill
 * is zero.
 */
#include "zywin/controls/CZyImageBg.h"

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"

// Reduces any nonzero result of the base to 1.
int CZyImageBg::Load(const TiXmlElement* element) { return CZyWindow::Load(element) ? 1 : 0; }

LRESULT CZyImageBg::MeasureFixed(CZyWindow& element, WPARAM wParam, SIZE* size, int cx, int cy) {
    // The element's own measure still runs and supplies the return value; just the size it wrote
    // is replaced, even by 0 by 0.
    const LRESULT result = element.MeasureSize(wParam, size);
    if (size) *size = SIZE{cx, cy};
    return result;
}

HRESULT CZyImageBg::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyImageBg>;
    static const A::Entry kTable[] = {
        {"skin", A::Name<&CZyImageBg::skin_, 0>},
        {"fill", A::Decimal<&CZyImageBg::fill_, 1>},
        {"cx", A::Decimal<&CZyImageBg::cx_, 1>},
        {"cy", A::Decimal<&CZyImageBg::cy_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

LRESULT CZyImageBg::MeasureImage(WPARAM wParam, SIZE* size) {
    return MeasureFixed(*this, wParam, size, cx_, cy_);
}

void CZyImageBg::OnPaint(HDC dc) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    if (skin && fill_ && dc) skin->TileRect(dc, rect_);
}
