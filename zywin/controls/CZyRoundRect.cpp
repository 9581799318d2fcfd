#include "zywin/controls/CZyRoundRect.h"

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyStyle.h"

HRESULT CZyRoundRect::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyRoundRect>;
    static const A::Entry kTable[] = {
        {"rndwidth", A::Decimal<&CZyRoundRect::roundWidth_, 0>},
        // The misspelling is found in layouts and means the same.
        {"rndwidht", A::Decimal<&CZyRoundRect::roundWidth_, 0>},
        {"rndheight", A::Decimal<&CZyRoundRect::roundHeight_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool CZyRoundRect::PaintRegion(HDC dc, HRGN region) { return ZyControlPaint::PaintWithoutBackground(*this, dc, region); }

BOOL CZyRoundRect::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

void CZyRoundRect::BuildPath(Gdiplus::GraphicsPath* path, const RECT& r) {
    const int rx = ZyControlPaint::FitToBox(ScaleByDpi(roundWidth_), rect_.right - rect_.left);
    const int ry = ZyControlPaint::FitToBox(ScaleByDpi(roundHeight_), rect_.bottom - rect_.top);
    if (rx <= 0 || ry <= 0) {
        path->AddRectangle(Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        return;
    }
    const int w = 2 * rx, h = 2 * ry;
    path->AddArc(r.right - w - 1, r.top, w, h, 270, 90);
    path->AddArc(r.right - w - 1, r.bottom - h - 1, w, h, 0, 90);
    path->AddArc(r.left, r.bottom - h - 1, w, h, 90, 90);
    path->AddArc(r.left, r.top, w, h, 180, 90);
    path->CloseFigure();
}

bool CZyRoundRect::FillPath(Gdiplus::Graphics& graphics, Gdiplus::GraphicsPath& path) {
    const COLORREF color = GetBackgroundColor();
    if (color == CLR_INVALID) return false;
    Gdiplus::SolidBrush brush(Gdiplus::Color(static_cast<BYTE>(GetStyle()->alphaBg), GetRValue(color),
                                             GetGValue(color), GetBValue(color)));
    graphics.FillPath(&brush, &path);
    return true;
}

RECT CZyRoundRect::DrawnRect(HDC dc, int lineSize) {
    const int margin = 2 * (ZyControlPaint::FitToBox(ScaleByDpi(roundWidth_), rect_.right - rect_.left) +
                            ZyControlPaint::FitToBox(ScaleByDpi(roundHeight_), rect_.bottom - rect_.top)) +
                       lineSize + 2;
    return ZyControlPaint::FitToClip(dc, rect_, margin);
}

void CZyRoundRect::OnPaint(HDC dc) {
    if (!dc) return;
    const RECT drawn = DrawnRect(dc, 0);
    if (IsRectEmpty(&drawn)) return;
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GraphicsPath path;
    BuildPath(&path, drawn);
    FillPath(graphics, path);
}
