/*
 * Paints a button face from plain colours, with no image behind it. SetAttribute overwrites the
 * constructor's default colours by name, and Draw reads the members at every call. Draw works in
 * layers whose order matters: the background over the whole rectangle, the gradient for the
 * current state, then the border line on top.
 */
#include "zywin/core/CZySkinButton.h"

#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyGradient.h"

CZySkinButton::CZySkinButton()
    : bg_(RGB(0xEE, 0xEE, 0xEE)),
      border_(RGB(0x70, 0x70, 0x70)),
      up_(RGB(0xEE, 0xEE, 0xEE)),
      down_(RGB(0xD6, 0xD6, 0xD6)),
      upHover_(RGB(0xEE, 0xEE, 0xEE)),
      downHover_(RGB(0xE0, 0xE0, 0xE0)),
      upPush_(RGB(0xCE, 0xCE, 0xCE)),
      downPush_(RGB(0xC0, 0xC0, 0xC0)),
      useBorder_(1) {}

HRESULT CZySkinButton::SetAttribute(const char* name, const char* value, BOOL loading) {
    using A = ZyAttrTable<CZySkinButton>;
    static const A::Entry kTable[] = {
        {"bg", A::Color<&CZySkinButton::bg_, 0>},
        {"border", A::Color<&CZySkinButton::border_, 0>},
        {"bgup", A::Color<&CZySkinButton::up_, 0>},
        {"bgdown", A::Color<&CZySkinButton::down_, 0>},
        {"bguphover", A::Color<&CZySkinButton::upHover_, 0>},
        {"bgdownhover", A::Color<&CZySkinButton::downHover_, 0>},
        {"bguppush", A::Color<&CZySkinButton::upPush_, 0>},
        {"bgdownpush", A::Color<&CZySkinButton::downPush_, 0>},
        {"useborder", A::Decimal<&CZySkinButton::useBorder_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

void CZySkinButton::Draw(HDC dc, int left, int top, int right, int bottom, int state) {
    const RECT rect = {left, top, right, bottom};
    HBRUSH background = CreateSolidBrush(bg_);
    if (background) {
        FillRect(dc, &rect, background);
        DeleteObject(background);
    }
    RECT face = rect;
    // The inset leaves a one-pixel ring of background between border and gradient: with left 0 and
    // right 100 the pen covers columns 0 and 99, and the face runs from 2 to 98.
    if (useBorder_) InflateRect(&face, -2, -2);
    const DWORD bits = static_cast<DWORD>(state);
    // The order of the tests sets the priority: 0x3 (hover and pushed) takes the push colours,
    // while 0x10 leaves the background fill showing.
    if (!(bits & CZyWindow::kStateDisabled)) {
        if (bits & CZyWindow::kStatePushed) FillVerticalGradient(dc, face, upPush_, downPush_);
        else if (bits & CZyWindow::kStateHover) FillVerticalGradient(dc, face, upHover_, downHover_);
        else FillVerticalGradient(dc, face, up_, down_);
    }
    if (!useBorder_) return;
    HPEN pen = CreatePen(PS_SOLID, 1, border_);
    if (!pen) return;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // A hollow brush keeps Rectangle from filling its inside and covering the gradient.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, left, top, right, bottom);
    SelectObject(dc, oldBrush);
    // The pen has to leave the DC before DeleteObject, which fails on a selected pen.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}
