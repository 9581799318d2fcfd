/*
 * Shows a part of a skin as large as the element, picked by a scroll position; measuring uses a
 * fixed size from the attributes, while painting works out the source rectangle afresh from the
 * element's current size.
 */
#include "zywin/controls/CZyImageScroll.h"

#include "zywin/controls/CZyImageBg.h"
#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"

int CZyImageScroll::Load(const TiXmlElement* element) { return CZyWindow::Load(element) ? 1 : 0; }

HRESULT CZyImageScroll::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyImageScroll>;
    static const A::Entry kTable[] = {
        {"skin", A::Name<&CZyImageScroll::skin_, 0>},
        {"hscroll", A::Decimal<&CZyImageScroll::hscroll_, 1>},
        {"vscroll", A::Decimal<&CZyImageScroll::vscroll_, 1>},
        {"cx", A::Decimal<&CZyImageScroll::cx_, 1>},
        {"cy", A::Decimal<&CZyImageScroll::cy_, 1>},
        {"hpos", A::Decimal<&CZyImageScroll::hpos_, 1>},
        {"vpos", A::Decimal<&CZyImageScroll::vpos_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

LRESULT CZyImageScroll::MeasureImage(WPARAM wParam, SIZE* size) {
    return CZyImageBg::MeasureFixed(*this, wParam, size, cx_, cy_);
}

RECT CZyImageScroll::SourceRect(SIZE skinSize) const {
    const int w = rect_.right - rect_.left, h = rect_.bottom - rect_.top;
    // Horizontal wins when both flags are set.
    if (hscroll_) return RECT{hpos_, 0, hpos_ + w, h};
    // The position counts up from the skin's bottom edge: with a skin 200 high, an element 50 high
    // and vpos_ 40, rows 110 to 160 show; vpos_ 0 shows the lowest 50.
    if (vscroll_) return RECT{0, skinSize.cy - vpos_ - h, w, skinSize.cy - vpos_};
    return RECT{0, 0, 0, 0};
}

void CZyImageScroll::OnPaint(HDC dc) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    if (!skin || !dc) return;
    skin->DrawRect(dc, rect_, SourceRect(skin->GetSkinSize()));
}
