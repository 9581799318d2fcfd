/*
 * Draws one straight GDI+ line along the middle of the element, its thickness taken from the
 * element's other dimension. Attributes fill in the colours, caps, dash style and direction. At
 * paint time the element state picks the colour, and the same two flags that guard the state
 * colours also tell the owner whether a state change needs a redraw.
 */
#include "zywin/controls/CZyLineViewEx.h"

#include <cstring>

#include "zywin/controls/ZyArgbText.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyGdiplus.h"

CZyLineViewEx::CZyLineViewEx()
    : lineColor_(0xFF000000u),
      hoverColor_(0),
      pushColor_(0),
      hoverSet_(false),
      pushSet_(false),
      dashStyle_(0),
      startCap_(0),
      endCap_(0),
      vertical_(0),
      adjust_(1) {}

CZyWindow* CZyLineViewEx::NewIfTag(const char* tag) {
    return tag && std::strcmp(tag, "lineviewex") == 0 ? new CZyLineViewEx : nullptr;
}

HRESULT CZyLineViewEx::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    // The base class sees every attribute first; the table is tried only when it answers with a
    // failure code.
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyLineViewEx>;
    static const A::Entry kTable[] = {
        {"linecolor", [](CZyLineViewEx& self, const char* v, BOOL) -> HRESULT {
             self.lineColor_ = ZyArgbText::Parse(v);
             return 0;
         }},
        {"hover_linecolor", [](CZyLineViewEx& self, const char* v, BOOL) -> HRESULT {
             self.hoverColor_ = ZyArgbText::Parse(v);
             // A separate flag records that the colour was given, since 0 is itself a possible
             // colour value and could not mark it as missing.
             self.hoverSet_ = true;
             return 0;
         }},
        {"push_linecolor", [](CZyLineViewEx& self, const char* v, BOOL) -> HRESULT {
             self.pushColor_ = ZyArgbText::Parse(v);
             self.pushSet_ = true;
             return 0;
         }},
        {"dashstyle", A::Decimal<&CZyLineViewEx::dashStyle_, 1>},
        {"startcap", A::Decimal<&CZyLineViewEx::startCap_, 1>},
        {"endcap", A::Decimal<&CZyLineViewEx::endCap_, 1>},
        {"vertical", A::Decimal<&CZyLineViewEx::vertical_, 1>},
        {"adjust", A::Decimal<&CZyLineViewEx::adjust_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyLineViewEx::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

// Without a state colour the line looks alike in every state, so the answer is then the base
// class's; CZyListImpl::ModifyChildState skips the redraw when it is false.
bool CZyLineViewEx::NeedsStateRedraw() { return hoverSet_ || pushSet_ || CZyWindow::NeedsStateRedraw(); }

DWORD CZyLineViewEx::CurrentColor() const {
    // Push is tested before hover, so an element in both states takes the push colour. A state
    // whose colour was not given falls through to the next test and finally to the plain colour.
    if (pushSet_ && (state_ & kStatePushed)) return pushColor_;
    if (hoverSet_ && (state_ & kStateHover)) return hoverColor_;
    return lineColor_;
}

void CZyLineViewEx::OnPaint(HDC dc) {
    // An element of zero width or height draws nothing, unlike "hr", where height 0 is the usual
    // rule.
    if (!dc || IsRectEmpty(&rect_)) return;
    Gdiplus::PointF from, to;
    int thickness;
    if (vertical_) {
        thickness = rect_.right - rect_.left;
        const Gdiplus::REAL x = static_cast<Gdiplus::REAL>(rect_.left + thickness / 2);
        from = Gdiplus::PointF(x, static_cast<Gdiplus::REAL>(rect_.top));
        to = Gdiplus::PointF(x, static_cast<Gdiplus::REAL>(rect_.bottom - adjust_));
    } else {
        // For an element from 10, 20 to 110, 26 the thickness is 6, and the line runs at y 23 from
        // x 10 to 109 with the default adjust_ of 1. The half is an integer division, so a
        // thickness of 5 moves the line down by 2.
        thickness = rect_.bottom - rect_.top;
        const Gdiplus::REAL y = static_cast<Gdiplus::REAL>(rect_.top + thickness / 2);
        from = Gdiplus::PointF(static_cast<Gdiplus::REAL>(rect_.left), y);
        to = Gdiplus::PointF(static_cast<Gdiplus::REAL>(rect_.right - adjust_), y);
    }
    Gdiplus::Graphics graphics(dc);
    Gdiplus::Pen pen(Gdiplus::Color(CurrentColor()), static_cast<Gdiplus::REAL>(thickness));
    // Caps and dash style are the numeric GDI+ enumeration values, cast as given in the
    // attributes.
    pen.SetStartCap(static_cast<Gdiplus::LineCap>(startCap_));
    pen.SetEndCap(static_cast<Gdiplus::LineCap>(endCap_));
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(dashStyle_));
    graphics.DrawLine(&pen, from, to);
}
