/*
 * Draws a button as a filled, outlined shape with rounded corners. The attributes keep unscaled
 * sizes; BuildPath, PaintBackground and PaintRegion each scale them by the DPI and fit them to
 * rect_ when painting. These calculations must stay alike, or the drawn shape and the clip region
 * no longer match. PaintBackground chooses the brush and pen, and DrawShape receives BuildPath as
 * a callback for the outline.
 */
#include "zywin/controls/ZyRoundRectDlgBtn.h"

#include <algorithm>
#include <memory>

#include "zywin/controls/ZyArgbText.h"
#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyStyle.h"

namespace {

// The field is a template argument, so each colour gets its own plain function that fits a table
// entry. It reports success whatever the text was.
template <DWORD ZyRoundRectDlgBtn::*Field>
HRESULT SetArgb(ZyRoundRectDlgBtn& self, const char* value, BOOL) {
    self.*Field = ZyArgbText::Parse(value);
    return 0;
}

}  // namespace

// A line colour of 0 means not set: OutlineColor passes over it for the pushed and hover states,
// and no pen is made when the result is 0.
ZyRoundRectDlgBtn::ZyRoundRectDlgBtn()
    : roundWidth_(0),
      roundHeight_(0),
      lineColor_(0),
      lineColorHover_(0),
      lineColorPush_(0),
      lineSize_(1),
      clipRegion_(0),
      drawBackground_(1) {
    headAcceptLButton_ = 1;
}

HRESULT ZyRoundRectDlgBtn::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyDialogButton::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<ZyRoundRectDlgBtn>;
    static const A::Entry kTable[] = {
        {"rndwidth", A::Decimal<&ZyRoundRectDlgBtn::roundWidth_, 0>},
        // The misspelt name is what older layouts use.
        {"rndwidht", A::Decimal<&ZyRoundRectDlgBtn::roundWidth_, 0>},
        {"rndheight", A::Decimal<&ZyRoundRectDlgBtn::roundHeight_, 0>},
        {"linecolor", SetArgb<&ZyRoundRectDlgBtn::lineColor_>},
        {"linecolorhover", SetArgb<&ZyRoundRectDlgBtn::lineColorHover_>},
        {"linecolorpush", SetArgb<&ZyRoundRectDlgBtn::lineColorPush_>},
        {"linesize", A::Decimal<&ZyRoundRectDlgBtn::lineSize_, 0>},
        {"clipregion", A::Decimal<&ZyRoundRectDlgBtn::clipRegion_, 0>},
        {"bdrawbg", A::Decimal<&ZyRoundRectDlgBtn::drawBackground_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool ZyRoundRectDlgBtn::NeedsStateRedraw() {
    // The outline depends on the state as soon as one of these colours is set, even if the base
    // class sees no reason to redraw.
    return lineColorHover_ || lineColorPush_ || CZyDialogButton::NeedsStateRedraw();
}

DWORD ZyRoundRectDlgBtn::OutlineColor() const {
    if (!(state_ & kStateDisabled)) {
        // Pushed is tested before hover, so a button in both states shows the push colour, or the
        // hover colour if no push colour is set. A disabled button skips both.
        if ((state_ & kStatePushed) && lineColorPush_) return lineColorPush_;
        if ((state_ & kStateHover) && lineColorHover_) return lineColorHover_;
    }
    return lineColor_;
}

void ZyRoundRectDlgBtn::BuildPath(Gdiplus::GraphicsPath* path, const RECT& r) {
    const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
    // The radii are fitted to the button's own rectangle, while the figure is built in `r`, the
    // rectangle the caller passes.
    const int rw = ZyControlPaint::FitToBox(ScaleByDpi(roundWidth_), width);
    const int rh = ZyControlPaint::FitToBox(ScaleByDpi(roundHeight_), height);
    const int ls = ZyControlPaint::FitToBox(ScaleByDpi(lineSize_), width < height ? width : height);
    // One radius of zero is enough to give square corners.
    if (rw <= 0 || rh <= 0) {
        path->AddRectangle(Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        return;
    }
    // The rounded figure gives up the line width at the right and bottom: with a line of 2, a span
    // from 0 to 100 ends at 98.
    ZyControlPaint::AddRoundedFigure(path, RECT{r.left, r.top, r.right - ls, r.bottom - ls}, rw, rh);
}

void ZyRoundRectDlgBtn::PaintBackground(HDC dc) {
    if (!dc || IsRectEmpty(&rect_)) return;
    const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
    const int line = ZyControlPaint::FitToBox(ScaleByDpi(lineSize_), std::min(width, height));
    const int margin = ZyControlPaint::ShapeMargin(ZyControlPaint::FitToBox(ScaleByDpi(roundWidth_), width),
                                                   ZyControlPaint::FitToBox(ScaleByDpi(roundHeight_), height), line);
    // The brush and pen are owned here and outlive the DrawShape call, which gets bare pointers. A
    // pointer stays null when its colour is not set, or for the pen when the line size is not
    // positive.
    std::unique_ptr<Gdiplus::SolidBrush> fill;
    const COLORREF fillColor = GetBackgroundColor();
    if (fillColor != CLR_INVALID)
        fill = std::make_unique<Gdiplus::SolidBrush>(
            Gdiplus::Color(ZyArgbText::FromColor(GetStyle()->alphaBg, fillColor)));
    std::unique_ptr<Gdiplus::Pen> outline;
    const DWORD outlineColor = OutlineColor();
    if (outlineColor && lineSize_ > 0)
        outline = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(outlineColor), static_cast<Gdiplus::REAL>(line));
    ZyControlPaint::DrawShape(
        dc, rect_, margin, [this](Gdiplus::GraphicsPath* path, const RECT& part) { BuildPath(path, part); },
        fill.get(), outline.get());
}

bool ZyRoundRectDlgBtn::PaintRegion(HDC dc, HRGN region) {
    // A null region sets no limit; otherwise a button wholly outside it is not painted.
    if (IsRectEmpty(&rect_) || (region && !RectInRegion(region, &rect_))) return false;
    if (!clipRegion_) return CZyDialogButton::PaintRegion(dc, region);
    const int rw = ZyControlPaint::FitToBox(ScaleByDpi(roundWidth_), rect_.right - rect_.left);
    const int rh = ZyControlPaint::FitToBox(ScaleByDpi(roundHeight_), rect_.bottom - rect_.top);
    // CreateRoundRectRgn takes the full width and height of the corner ellipse, so the radii are
    // doubled: a radius of 8 is passed as 16. Without two positive radii the clip is the plain
    // rectangle, matching the square path in BuildPath.
    HRGN shape = (rw > 0 && rh > 0)
                     ? CreateRoundRectRgn(rect_.left, rect_.top, rect_.right, rect_.bottom, 2 * rw, 2 * rh)
                     : CreateRectRgnIndirect(&rect_);
    return PaintClipped(dc, region, shape);
}
