/*
 * Strokes the outline of the rounded rectangle and, when drawBackground_ is not zero, fills the
 * shape as well. Path, brush and margin come from CZyRoundRect, whose WM_PAINT handling calls the
 * OnPaint overridden here.
 */
#include "zywin/controls/CZyRoundRectPath.h"

#include <algorithm>
#include <cstring>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/ZyAttrTable.h"

CZyWindow* CZyRoundRectPath::NewIfTag(const char* tag) {
    // Null for a foreign tag; otherwise the caller receives a new object.
    return tag && std::strcmp(tag, "rundrectpath") == 0 ? new CZyRoundRectPath : nullptr;
}

HRESULT CZyRoundRectPath::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyRoundRect::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyRoundRectPath>;
    static const A::Entry kTable[] = {
        {"bdrawbg", A::Decimal<&CZyRoundRectPath::drawBackground_, 0>},
        {"crline", A::Color<&CZyRoundRectPath::lineColor_, 0>},
        {"crlinealpha", A::Decimal<&CZyRoundRectPath::lineAlpha_, 0>},
        {"linesize", A::Decimal<&CZyRoundRectPath::lineSize_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

void CZyRoundRectPath::OnPaint(HDC dc) {
    // The scaled line width is fitted to the shorter side of the element: for 200 by 20 the limit
    // is taken from 20.
    const int line =
        ZyControlPaint::FitToBox(ScaleByDpi(lineSize_), std::min(rect_.right - rect_.left, rect_.bottom - rect_.top));
    const std::unique_ptr<Gdiplus::Brush> fill = drawBackground_ ? FillBrush() : nullptr;
    Gdiplus::Pen pen(Gdiplus::Color(static_cast<BYTE>(lineAlpha_), GetRValue(lineColor_), GetGValue(lineColor_),
                                    GetBValue(lineColor_)),
                     static_cast<Gdiplus::REAL>(line));
    // The line width goes into the margin because a pen stroke reaches outside the path it
    // follows. Brush and pen are locals that must outlive this call.
    ZyControlPaint::DrawShape(
        dc, rect_, DrawMargin(line), [this](Gdiplus::GraphicsPath* path, const RECT& part) { BuildPath(path, part); },
        fill.get(), &pen);
}
