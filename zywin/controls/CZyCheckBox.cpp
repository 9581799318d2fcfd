/*
 * Combines a box skin with text beside it and toggles the checked bit when the left button is
 * released inside the element. Attributes set the skins, box size and spacing, which painting and
 * measuring then share. Both settle the box height before using it, so a box given only a width
 * comes out square.
 */
#include "zywin/controls/CZyCheckBox.h"

#include "zywin/core/ZyAttrTable.h"

CZyCheckBox::CZyCheckBox()
    : check_(0),
      skin_("cmn_checkbox"),
      skinCheck_("cmn_checkbox_check"),
      boxWidth_(13),
      boxHeight_(0),
      spacing_(4),
      uniqueId_(0) {}

HRESULT CZyCheckBox::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyCheckBox>;
    static const A::Entry kTable[] = {
        {"check", A::Decimal<&CZyCheckBox::check_, 1>},
        {"skin", A::Name<&CZyCheckBox::skin_, 1>},
        {"skin_check", A::Name<&CZyCheckBox::skinCheck_, 1>},
        {"checkbox_size", A::Decimal<&CZyCheckBox::boxWidth_, 1>},
        {"checkbox_sizeH", A::Decimal<&CZyCheckBox::boxHeight_, 1>},
        {"text_spacing", A::Decimal<&CZyCheckBox::spacing_, 1>},
        {"unique_id", A::Decimal<&CZyCheckBox::uniqueId_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyCheckBox::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case kMsgMeasure:
        return Handled(result, MeasureSize(wParam, reinterpret_cast<SIZE*>(lParam)));
    case WM_LBUTTONUP: {
        // The casts to short keep the sign, so a release left of or above the window's origin
        // gives negative coordinates instead of large positive ones.
        const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&rect_, point)) {
            // ModifyState takes the bits to set first and the bits to clear second.
            if (state_ & kStateChecked) ModifyState(0, kStateChecked);
            else ModifyState(kStateChecked, 0);
        }
        return Handled(result, 0);
    }
    }
    return CZyBoxText::HandleMessage(window, message, wParam, lParam, result);
}

void CZyCheckBox::FixBoxHeight() {
    // The width is stored as the height on first use; a checkbox_size set after that leaves the
    // height as it is.
    if (boxHeight_ < 1) boxHeight_ = boxWidth_;
}

RECT CZyCheckBox::BoxRect() {
    FixBoxHeight();
    const int w = ScaleByDpi(boxWidth_), h = ScaleByDpi(boxHeight_);
    const int height = rect_.bottom - rect_.top;
    RECT box = {rect_.left, rect_.top, rect_.left + w, rect_.bottom};
    // A lower box is centred: 13 high in an element of 20 starts (20 - 13) / 2 = 3 below the top
    // and ends at 16. A box as high as the element or higher takes the element's full height.
    if (h < height) {
        box.top = rect_.top + (height - h) / 2;
        box.bottom = box.top + h;
    }
    return box;
}

void CZyCheckBox::OnPaint(HDC dc) {
    if (!dc) return;
    DrawBox(dc, BoxRect(), skin_, skinCheck_);
    PaintTextBeside(dc, spacing_ + boxWidth_);
}

LRESULT CZyCheckBox::MeasureSize(WPARAM wParam, SIZE* size) {
    FixBoxHeight();
    // The offset has to match the one in OnPaint. With the defaults it is 4 + 13 = 17 before
    // scaling.
    return MeasureBeside(wParam, size, spacing_ + boxWidth_, boxHeight_);
}
