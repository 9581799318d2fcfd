/*
 * Paints a background by the first route that applies: the named skin, a GDI+ fill with the
 * style's alpha, or an opaque GDI fill.
 */
#include "zywin/controls/ZyListBackground.h"

#include "zywin/core/CZySkinBase.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyStyle.h"

void PaintListBackground(HDC dc, const RECT& local, const ZyStyle& style, COLORREF elementColor, DWORD state) {
    if (!style.skin.IsEmpty()) {
        // A skin name that finds no skin draws nothing.
        if (CZySkinBase* skin = ZySkinTable::Instance().GetSkin(style.skin))
            skin->Draw(dc, local.left, local.top, local.right, local.bottom, static_cast<int>(state));
        return;
    }
    // The element's colour beats the style's normal one, but a set hover colour beats both. If
    // none is set, nothing is painted.
    COLORREF color = elementColor != CLR_INVALID ? elementColor : style.crBg;
    if ((state & CZyWindow::kStateHover) && style.crBgHover != CLR_INVALID) color = style.crBgHover;
    if (color == CLR_INVALID) return;
    if (style.bgGdiplus) {
        Gdiplus::Graphics graphics(dc);
        Gdiplus::SolidBrush brush(Gdiplus::Color(static_cast<BYTE>(style.alphaBg), GetRValue(color), GetGValue(color),
                                                 GetBValue(color)));
        graphics.FillRectangle(&brush, static_cast<INT>(local.left), static_cast<INT>(local.top),
                               static_cast<INT>(local.right - local.left), static_cast<INT>(local.bottom - local.top));
        return;
    }
    // With no text and ETO_OPAQUE, ExtTextOutW just fills the rectangle with the background
    // colour, so that colour is set first and put back for the caller.
    const COLORREF old = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &local, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}
