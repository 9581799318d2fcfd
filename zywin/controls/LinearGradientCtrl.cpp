/*
 * Fills the element's rectangle with a two-colour GDI+ gradient each time a paint message arrives.
 * Attributes only store numbers in the fields; colours, opacities and corner sizes are combined at
 * paint time, so a changed attribute shows at the next paint.
 */
#include "zywin/controls/LinearGradientCtrl.h"

#include <cstring>

#include "zywin/controls/ZyArgbText.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyGdiplus.h"

// Until a layout says otherwise the gradient runs from white to black, so a control
// without colours still shows where it lies.
LinearGradientCtrl::LinearGradientCtrl()
    : startColor_(RGB(255, 255, 255)),
      stopColor_(RGB(0, 0, 0)),
      alpha_(255),
      alphaEnd_(-1),
      angle_(0),
      roundWidth_(0),
      roundHeight_(0) {}

CZyWindow* LinearGradientCtrl::NewIfTag(const char* tag) {
    return tag && std::strcmp(tag, "lineargradient") == 0 ? new LinearGradientCtrl : nullptr;
}

HRESULT LinearGradientCtrl::SetAttribute(const char* name, const char* value, BOOL loading) {
    // The base class gets each attribute first, and only a name it refuses with a negative result
    // reaches the table below.
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<LinearGradientCtrl>;
    static const A::Entry kTable[] = {
        {"startcolor", A::Color<&LinearGradientCtrl::startColor_, 0>},
        {"stopcolor", A::Color<&LinearGradientCtrl::stopColor_, 0>},
        {"alpha", A::Decimal<&LinearGradientCtrl::alpha_, 0>},
        {"alpha_end", A::Decimal<&LinearGradientCtrl::alphaEnd_, 0>},
        {"angle", A::Decimal<&LinearGradientCtrl::angle_, 0>},
        {"rndwidth", A::Decimal<&LinearGradientCtrl::roundWidth_, 0>},
        // The misspelt name is what older layouts use.
        {"rndwidht", A::Decimal<&LinearGradientCtrl::roundWidth_, 0>},
        {"rndheight", A::Decimal<&LinearGradientCtrl::roundHeight_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL LinearGradientCtrl::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        // The paint message brings the device context in wParam, so there is no BeginPaint here.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

DWORD LinearGradientCtrl::StartColor() const { return ZyArgbText::FromColor(alpha_, startColor_); }

// An end opacity of -1 follows the start: alpha 128 with no alpha_end gives both ends 0x80. Other
// values are clamped to 0..255.
DWORD LinearGradientCtrl::EndColor() const { return ZyArgbText::FromColor(alphaEnd_ == -1 ? alpha_ : alphaEnd_, stopColor_); }

void LinearGradientCtrl::OnPaint(HDC dc) {
    // GDI+ cannot build a gradient brush on an empty rectangle.
    if (!dc || IsRectEmpty(&rect_)) return;
    const Gdiplus::Rect area(rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top);
    Gdiplus::LinearGradientBrush brush(area, Gdiplus::Color(StartColor()), Gdiplus::Color(EndColor()),
                                       static_cast<Gdiplus::REAL>(angle_), FALSE);
    brush.SetWrapMode(Gdiplus::WrapModeTile);
    Gdiplus::Graphics graphics(dc);
    if (roundWidth_ > 0 && roundHeight_ > 0) {
        // The region call wants the full width and height of the corner ellipse, hence twice the
        // radius: a scaled radius of 4 is passed as 8. Corners stay square unless both radii are
        // positive.
        HRGN round = CreateRoundRectRgn(rect_.left, rect_.top, rect_.right, rect_.bottom, 2 * ScaleByDpi(roundWidth_),
                                        2 * ScaleByDpi(roundHeight_));
        Gdiplus::Region clip(round);
        graphics.SetClip(&clip, Gdiplus::CombineModeIntersect);
        // The GDI+ region holds its own copy of the shape, so the GDI handle must be freed here or
        // each paint would leak one.
        DeleteObject(round);
    }
    graphics.FillRectangle(&brush, area);
}
