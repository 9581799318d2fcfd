/*
 * Draws the same corner-to-corner line as its base class but through GDI+, which lets the style's
 * background alpha apply; attributes and the other messages are left to the base.
 */
#include "zywin/controls/CZyLineEx.h"

#include <cstring>

#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyStyle.h"

CZyWindow* CZyLineEx::NewIfTag(const char* tag) { return tag && std::strcmp(tag, "hrex") == 0 ? new CZyLineEx : nullptr; }

BOOL CZyLineEx::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // OnPaint is not virtual, so WM_PAINT has to be caught here; passed on, it would run the base
    // class's GDI version.
    if (message == WM_PAINT) {
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyLine::HandleMessage(window, message, wParam, lParam, result);
}

void CZyLineEx::OnPaint(HDC dc) {
    if (!dc) return;
    const ZyStyle& style = *GetStyle();
    COLORREF color = bgColor_ != CLR_INVALID ? bgColor_ : style.crBg;
    // The last fallback is white, where the base class's LineColor falls back to black.
    if (color == CLR_INVALID) color = RGB(255, 255, 255);
    Gdiplus::Graphics graphics(dc);
    Gdiplus::Pen pen(Gdiplus::Color(static_cast<BYTE>(style.alphaBg), GetRValue(color), GetGValue(color), GetBValue(color)),
                     static_cast<Gdiplus::REAL>(penWidth_));
    // The pen styles are read in the order of the GDI+ dash styles.
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(penStyle_));
    graphics.DrawLine(&pen, static_cast<INT>(rect_.left), static_cast<INT>(rect_.top), static_cast<INT>(rect_.right),
                      static_cast<INT>(rect_.bottom));
}
