/*
 * Fills the element's rectangle, with its corners rounded, through GDI+. WM_PAINT leads to
 * OnPaint, which makes the brush and gives DrawShape a callback to BuildPath for the part of the
 * rectangle being drawn. The radii are scaled by DPI and fitted to the element's size at each use,
 * so the stored attribute values stay unscaled.
 */
#include "zywin/controls/CZyRoundRect.h"

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyStyle.h"

HRESULT CZyRoundRect::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    // Only names the base does not accept reach the table.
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

// A plain background fill by the base would also colour the corners that the arcs leave out.
bool CZyRoundRect::PaintRegion(HDC dc, HRGN region) { return ZyControlPaint::PaintWithoutBackground(*this, dc, region); }

BOOL CZyRoundRect::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

void CZyRoundRect::BuildPath(Gdiplus::GraphicsPath* path, const RECT& r) {
    // The radii come from the full rect_ and not from r, so the corners keep their shape when only
    // a part is drawn.
    const int rx = ZyControlPaint::FitToBox(ScaleByDpi(roundWidth_), rect_.right - rect_.left);
    const int ry = ZyControlPaint::FitToBox(ScaleByDpi(roundHeight_), rect_.bottom - rect_.top);
    if (rx <= 0 || ry <= 0) {
        path->AddRectangle(Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        return;
    }
    // The right and bottom edges of a RECT are exclusive, so the figure ends one pixel earlier: 10
    // to 110 becomes 10 to 109.
    ZyControlPaint::AddRoundedFigure(path, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, rx, ry);
}

std::unique_ptr<Gdiplus::Brush> CZyRoundRect::FillBrush() {
    const COLORREF color = GetBackgroundColor();
    if (color == CLR_INVALID) return nullptr;
    const Gdiplus::Color fill(static_cast<BYTE>(GetStyle()->alphaBg), GetRValue(color), GetGValue(color),
                              GetBValue(color));
    return std::make_unique<Gdiplus::SolidBrush>(fill);
}

int CZyRoundRect::DrawMargin(int lineSize) {
    // Uses the same fitted radii as BuildPath; the two must stay in step for the margin to cover
    // the corners really drawn.
    return ZyControlPaint::ShapeMargin(ZyControlPaint::FitToBox(ScaleByDpi(roundWidth_), rect_.right - rect_.left),
                                       ZyControlPaint::FitToBox(ScaleByDpi(roundHeight_), rect_.bottom - rect_.top),
                                       lineSize);
}

void CZyRoundRect::OnPaint(HDC dc) {
    // DrawShape gets a raw pointer, so the brush is held here until the call returns. It may be
    // null when no background colour is set.
    const std::unique_ptr<Gdiplus::Brush> fill = FillBrush();
    ZyControlPaint::DrawShape(
        dc, rect_, DrawMargin(0), [this](Gdiplus::GraphicsPath* path, const RECT& part) { BuildPath(path, part); },
        fill.get(), nullptr);
}
