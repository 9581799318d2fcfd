/*
 * Draws a radio box with its text and keeps the element registered in a named group. The registry
 * holds the group: Load adds the element, a left button release asks the registry to select it,
 * and the destructor takes it out. Painting and measuring both go through the inherited
 * box-and-text helpers with the same text offset.
 */
#include "zywin/controls/CZyRadioBox.h"

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyWindowRegistry.h"

CZyRadioBox::CZyRadioBox() : check_(0), skin_("cmn_radio"), skinCheck_("cmn_radio_check"), boxSize_(12), spacing_(2) {}

// Runs even if Load failed or was never called, so the removal may be asked for an element that
// was not added.
CZyRadioBox::~CZyRadioBox() { ZyWindowRegistry::Instance().RemoveFromGroup(this, group_.GetString()); }

int CZyRadioBox::Load(const TiXmlElement* element) {
    if (!CZyWindow::Load(element)) return 0;
    // Registers only after the base load succeeded, under the name group_ holds at that moment.
    ZyWindowRegistry::Instance().AddToGroup(this, group_.GetString());
    return 1;
}

HRESULT CZyRadioBox::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyRadioBox>;
    static const A::Entry kTable[] = {
        {"check", A::Decimal<&CZyRadioBox::check_, 1>},
        {"group", A::Name<&CZyRadioBox::group_, 1>},
        {"skin", A::Name<&CZyRadioBox::skin_, 1>},
        {"skin_check", A::Name<&CZyRadioBox::skinCheck_, 1>},
        {"radiobox_size", A::Decimal<&CZyRadioBox::boxSize_, 1>},
        {"text_spacing", A::Decimal<&CZyRadioBox::spacing_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyRadioBox::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case kMsgMeasure:
        return Handled(result, MeasureSize(wParam, reinterpret_cast<SIZE*>(lParam)));
    case WM_LBUTTONUP:
        // check_ is not touched here; the change of selection is left entirely to the registry.
        ZyWindowRegistry::Instance().SelectInGroup(this, group_.GetString());
        return Handled(result, 0);
    }
    return CZyBoxText::HandleMessage(window, message, wParam, lParam, result);
}

int CZyRadioBox::FaceOffset() { return ZyFontPool::Instance().IsYaHeiFace() ? 1 : 0; }

RECT CZyRadioBox::BoxRect() {
    const int s = ScaleByDpi(boxSize_);
    // Centres the box vertically, then adds the face offset, which moves it down: in a 20 pixel
    // high element a 12 pixel box starts 4 below the top, or 5 with the YaHei face.
    const int top = rect_.top + (rect_.bottom - rect_.top - s) / 2 + FaceOffset();
    return RECT{rect_.left, top, rect_.left + s, top + s};
}

void CZyRadioBox::OnPaint(HDC dc) {
    if (!dc) return;
    DrawBox(dc, BoxRect(), skin_, skinCheck_);
    // The offset is unscaled, 2 + 12 = 14 by default, and must match the one in MeasureSize, or
    // the text would no longer fit the measured width.
    PaintTextBeside(dc, spacing_ + boxSize_);
}

LRESULT CZyRadioBox::MeasureSize(WPARAM wParam, SIZE* size) {
    return MeasureBeside(wParam, size, spacing_ + boxSize_, boxSize_);
}
