#include "zywin/controls/ZyControlPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "SystemLibrary.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZySkinTable.h"

namespace ZyControlPaint {

CZySkinBase* LookupSkin(const CStringA& name) {
    if (name.IsEmpty()) return nullptr;
    return ZySkinTable::Instance().GetSkin(name.GetString());
}

bool PaintWithoutBackground(CZyWindow& element, HDC dc, HRGN region) {
    if (region && !RectInRegion(region, &element.Rect())) return false;
    ZyTextDcState state;
    element.PrepareTextDc(dc, &state);
    element.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    element.RestoreTextDc(dc, state);
    return true;
}

int StateIndex(DWORD state, bool considerDisabled) {
    if (considerDisabled && (state & CZyWindow::kStateDisabled)) return 3;
    if (state & CZyWindow::kStatePushed) return 2;
    if (state & CZyWindow::kStateHover) return 1;
    return 0;
}

void TakeSkinSize(CZySkinBase* skin, SIZE* size) {
    if (!skin || !size) return;
    const SIZE own = skin->GetSkinSize();
    if (own.cx) size->cx = own.cx;
    if (own.cy) size->cy = own.cy;
}

LRESULT MeasureWithSkin(CZyWindow& element, WPARAM wParam, SIZE* size, CZySkinBase* skin) {
    const LRESULT result = element.MeasureSize(wParam, size);
    TakeSkinSize(skin, size);
    return result;
}

bool DrawShadowText(HDC dc, const wchar_t* text, int length, RECT* rect, UINT mode, COLORREF shadow) {
    using Fn = int(WINAPI*)(HDC, LPCWSTR, UINT, RECT*, DWORD, COLORREF, COLORREF, int, int);
    // Only the newer common controls export it, so it is looked up once.
    static Fn function = [] {
        return SystemLibrary::Function<Fn>(L"comctl32.dll", "DrawShadowText");
    }();
    return function && function(dc, text, static_cast<UINT>(length), rect, mode, GetTextColor(dc), shadow, 2, 2) > 0;
}

int FitToBox(int length, int side) {
    const int half = side > 0 ? side / 2 : 0;
    return length < 0 ? 0 : length > half ? half : length;
}

RECT FitToClip(HDC dc, const RECT& rect, int margin) {
    RECT clip = {}, fitted = {};
    if (GetClipBox(dc, &clip) == NULLREGION) return fitted;
    InflateRect(&clip, margin, margin);
    IntersectRect(&fitted, &clip, &rect);
    return fitted;
}

int ShapeMargin(int rx, int ry, int line) {
    // Element sizes are not cut like positions, so the radii of a huge shape can each be
    // near half the int range: the sum is taken wide, and cut.
    const long long margin = 2LL * rx + 2LL * ry + 2LL * line + 2;
    return margin > kMaxShapeMargin ? kMaxShapeMargin : static_cast<int>(margin);
}

void AddRoundedFigure(Gdiplus::GraphicsPath* path, const RECT& arcs, int rx, int ry) {
    const double kQuarter = std::acos(0.0), kTolerance = 0.1;
    // A part cut from a far larger shape keeps that shape's radii: at most half the box,
    // so the corners never cross.
    rx = static_cast<int>(std::min<long long>(rx, (static_cast<long long>(arcs.right) - arcs.left) / 2));
    ry = static_cast<int>(std::min<long long>(ry, (static_cast<long long>(arcs.bottom) - arcs.top) / 2));
    // As many lines per quarter as keep each within the tolerance of the larger radius.
    const double radius = std::max(rx, ry);
    const double step = radius > kTolerance ? 2 * std::acos(1 - kTolerance / radius) : kQuarter;
    const int lines = std::min(256, std::max(1, static_cast<int>(std::ceil(kQuarter / step))));
    // The corners clockwise from the top right, each from its start angle on (y grows down).
    const double right = static_cast<double>(arcs.right) - rx, bottom = static_cast<double>(arcs.bottom) - ry;
    const double left = static_cast<double>(arcs.left) + rx, top = static_cast<double>(arcs.top) + ry;
    const struct {
        double x, y;
    } centres[4] = {{right, top}, {right, bottom}, {left, bottom}, {left, top}};
    std::vector<Gdiplus::PointF> points;
    points.reserve(4 * (lines + 1));
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= lines; ++i) {
            const double angle = (3 + corner) * kQuarter + kQuarter * i / lines;
            points.emplace_back(static_cast<Gdiplus::REAL>(centres[corner].x + rx * std::cos(angle)),
                                static_cast<Gdiplus::REAL>(centres[corner].y + ry * std::sin(angle)));
        }
    path->AddLines(points.data(), static_cast<INT>(points.size()));
    path->CloseFigure();
}

void DrawShape(HDC dc, const RECT& rect, int margin, const ShapeFigure& figure, const Gdiplus::Brush* fill,
               const Gdiplus::Pen* outline) {
    if (!dc || (!fill && !outline)) return;
    const RECT part = FitToClip(dc, rect, margin);
    if (IsRectEmpty(&part)) return;
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GraphicsPath path;
    figure(&path, part);
    if (fill) graphics.FillPath(fill, &path);
    if (outline) graphics.DrawPath(outline, &path);
}

}  // namespace ZyControlPaint
