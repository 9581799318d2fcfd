/*
 * Keeps a scroll range and a thumb rectangle for a bar of either direction, and turns drags and
 * clicks into position changes for the parent element. SetRange and SetPos set the position from
 * outside and place the thumb through UpdateThumb. Mouse input goes through ScrollByPixels to
 * ScrollAlong, which changes the position first, derives the thumb from it and then tells the
 * parent. Placement resets the thumb to the whole bar, so SetRange or SetPos has to follow it.
 */
#include "zywin/controls/CZyWindowScollBar.h"

#include <algorithm>
#include <cmath>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/controls/ZyListMessages.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace {

// Rounds away from zero: up for positive values, down otherwise.
int RoundAway(double value) { return static_cast<int>(value > 0 ? std::ceil(value) : std::floor(value)); }

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

Gdiplus::Color ToColor(DWORD argb) { return Gdiplus::Color(static_cast<Gdiplus::ARGB>(argb)); }

}  // namespace

// Colours are ARGB: black at alpha 0x32 (50 of 255) at rest and 0x64 (100) while hovered or
// pushed. The border's alpha of 0 keeps it undrawn until the attribute sets it.
CZyWindowScollBar::CZyWindowScollBar()
    : maximum_(0),
      position_(0),
      page_(0),
      total_(0),
      thumbLength_(0),
      dragMode_(kDragNone),
      rectangleBar_(0),
      barWidth_(11),
      barHeight_(11),
      dragAnchor_{0, 0},
      hitRect_{0, 0, 0, 0},
      thumb_{0, 0, 0, 0},
      permanentHide_(0),
      horizontal_(false),
      colorBar_(0x32000000),
      colorBarHover_(0x64000000),
      colorBarBorder_(0) {}

HRESULT CZyWindowScollBar::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyWindowScollBar>;
    static const A::Entry kTable[] = {
        {"color_bar", [](CZyWindowScollBar& s, const char* v, BOOL) -> HRESULT { s.colorBar_ = ParseHex(v); return 0; }},
        {"color_bar_hv", [](CZyWindowScollBar& s, const char* v, BOOL) -> HRESULT { s.colorBarHover_ = ParseHex(v); return 0; }},
        {"color_bar_border", [](CZyWindowScollBar& s, const char* v, BOOL) -> HRESULT { s.colorBarBorder_ = ParseHex(v); return 0; }},
        {"rectanglebar", A::Decimal<&CZyWindowScollBar::rectangleBar_, 0>},
        {"barwidth", A::Decimal<&CZyWindowScollBar::barWidth_, 0>},
        {"barheight", A::Decimal<&CZyWindowScollBar::barHeight_, 0>},
        {"permanent_hide", A::Decimal<&CZyWindowScollBar::permanentHide_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

// Tests hitRect_, which OnPlaced makes wider than the bar, so a thin bar is easier to catch.
UINT CZyWindowScollBar::HitTest(int x, int y, LPARAM) {
    if (permanentHide_) return 0;
    const POINT p = {x, y};
    return PtInRect(&hitRect_, p) ? handle_ : 0;
}

bool CZyWindowScollBar::PaintRegion(HDC dc, HRGN region) {
    if (permanentHide_) return false;
    return ZyControlPaint::PaintWithoutBackground(*this, dc, region);
}

BOOL CZyWindowScollBar::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Meaningful for the mouse messages only; in others lParam can be a pointer. The signed halves
    // keep a drag past the left or top edge negative.
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_WINDOWPOSCHANGED:
        OnPlaced(reinterpret_cast<const WINDOWPOS*>(lParam));
        return Handled(result, 0);
    case WM_LBUTTONDOWN:
        OnLButtonDown(point);
        return Handled(result, 0);
    case WM_MOUSEMOVE:
        OnMouseMoveDrag(point);
        return Handled(result, 0);
    case WM_LBUTTONUP:
        dragMode_ = kDragNone;
        SendToParent(ZyMsgScrollBarButton, WM_LBUTTONUP, 0);
        return Handled(result, 0);
    case WM_MOUSELEAVE:
        dragMode_ = kDragNone;
        return Handled(result, 0);
    case kMsgMeasure:
        if (SIZE* size = reinterpret_cast<SIZE*>(lParam)) {
            size->cx = barWidth_;
            size->cy = barHeight_;
        }
        return Handled(result, 0);
    case WM_PAINT:
        PaintThumb(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    default:
        return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
    }
}

// --- Range and position ---------------------------------------------------------------------

void CZyWindowScollBar::SetRange(int page, int total) {
    page_ = page;
    total_ = total;
    maximum_ = total - page;
    // A page of 100 in a total of 250 gives a maximum of 150, and a position of 180 drops to it.
    // When everything fits, the upper bound is held at 0, so the position becomes 0.
    position_ = Clamp(position_, 0, std::max(maximum_, 0));
    if (maximum_ <= 0) {
        maximum_ = 0;
        SetVisible(false);
        return;
    }
    // Must come before UpdateThumb, which does nothing while the hidden state is set.
    SetVisible(true);
    UpdateThumb();
}

// A position out of range is ignored, not clamped. No scroll message goes out, so the parent can
// call this while it handles one.
void CZyWindowScollBar::SetPos(int position) {
    if (position < 0 || position > maximum_) return;
    position_ = position;
    UpdateThumb();
}

void CZyWindowScollBar::UpdateThumb() {
    // A total of 0 would divide by zero in the thumb length.
    if ((state_ & kStateHidden) || total_ == 0) return;
    if (horizontal_) UpdateThumbHorizontal();
    else UpdateThumbVertical();
}

// A bar of 200 with page 100 of 250 gives a thumb of 80, and kMinThumb is the least. The length
// must be set before PosToPixels, which takes it off the track.
void CZyWindowScollBar::UpdateThumbHorizontal() {
    thumbLength_ = std::max<int>((rect_.right - rect_.left) * page_ / total_, kMinThumb);
    thumb_.left = PosToPixels(position_);
    thumb_.right = thumb_.left + thumbLength_;
}

void CZyWindowScollBar::UpdateThumbVertical() {
    thumbLength_ = std::max<int>((rect_.bottom - rect_.top) * page_ / total_, kMinThumb);
    thumb_.top = PosToPixels(position_);
    thumb_.bottom = thumb_.top + thumbLength_;
}

int CZyWindowScollBar::Extent() const { return horizontal_ ? rect_.right - rect_.left : rect_.bottom - rect_.top; }

// The thumb travels the bar less its own length: with 200 - 80 = 120 pixels and a maximum of 150,
// position 75 gives 60.
int CZyWindowScollBar::PosToPixels(int position) {
    if (maximum_ == 0) return 0;
    return RoundAway(static_cast<double>(Extent() - thumbLength_) * position / maximum_);
}

// The inverse: 10 pixels on that track are 12.5 positions, rounded away from zero to 13, so even a
// one-pixel drag asks for a step of at least 1. The product is 64-bit so that it cannot overflow.
int CZyWindowScollBar::PixelsToPos(int pixels) {
    const int track = Extent() - thumbLength_;
    if (track == 0) return 0;
    return RoundAway(static_cast<double>(static_cast<long long>(pixels) * maximum_) / track);
}

// --- Scrolling by the thumb -------------------------------------------------------------------

void CZyWindowScollBar::ScrollByPixels(int pixels) {
    if (horizontal_) ScrollByPixelsHorizontal(pixels);
    else ScrollByPixelsVertical(pixels);
}

// The last argument tells the parent which bar moved: this bar's address when horizontal, 0 when
// vertical.
void CZyWindowScollBar::ScrollByPixelsHorizontal(int pixels) {
    ScrollAlong(pixels, thumb_.left, thumb_.right, rect_.left, rect_.right, reinterpret_cast<LPARAM>(this));
}

void CZyWindowScollBar::ScrollByPixelsVertical(int pixels) {
    ScrollAlong(pixels, thumb_.top, thumb_.bottom, rect_.top, rect_.bottom, 0);
}

void CZyWindowScollBar::ScrollAlong(int pixels, LONG& thumbStart, LONG& thumbEnd, LONG barStart, LONG barEnd,
                                    LPARAM barParam) {
    if (pixels == 0) return;
    // The thumb stays inside the bar.
    if (thumbStart + pixels < barStart) pixels = barStart - thumbStart;
    else if (thumbEnd + pixels > barEnd) pixels = barEnd - thumbEnd;
    const int old = position_;
    const int length = thumbEnd - thumbStart;
    // The thumb follows the position, not the mouse: from 75, a move of 10 pixels gives 88, and
    // the thumb goes from 60 to 71 (70.4 rounded up).
    position_ = Clamp(position_ + PixelsToPos(pixels), 0, maximum_);
    thumbStart = PosToPixels(position_);
    thumbEnd = thumbStart + length;
    // Sends the signed change, 13 in that case, not the new position.
    SendToParent(ZyMsgScrollChanged, static_cast<WPARAM>(static_cast<INT_PTR>(position_ - old)), barParam);
}

LRESULT CZyWindowScollBar::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
    CZyWindow* parent = ZyWindowRegistry::Instance().Lookup(parentHandle_);
    return parent ? parent->SendElementMessage(message, wParam, lParam) : 0;
}

// --- Placement and mouse ----------------------------------------------------------------------

void CZyWindowScollBar::OnPlaced(const WINDOWPOS* pos) {
    if (!pos) return;
    rect_ = RECT{pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy};
    // Across the bar, hitRect_ grows and thumb_ shrinks by the same inset. Along it, thumb_ keeps
    // the full length until UpdateThumb runs again.
    hitRect_ = rect_;
    thumb_ = rect_;
    if (horizontal_) {
        InflateRect(&hitRect_, 0, kThumbInset);
        InflateRect(&thumb_, 0, -kThumbInset);
    } else {
        InflateRect(&hitRect_, kThumbInset, 0);
        InflateRect(&thumb_, -kThumbInset, 0);
    }
}

// The grip undoes the thumb's inset, so a press beside the narrow thumb still takes hold of it.
void CZyWindowScollBar::OnLButtonDown(POINT p) {
    RECT grip = thumb_;
    if (horizontal_) InflateRect(&grip, 0, kThumbInset);
    else InflateRect(&grip, kThumbInset, 0);
    if (PtInRect(&grip, p)) {
        dragMode_ = kDragThumb;
        dragAnchor_ = p;
    } else if (PtInRect(&hitRect_, p)) {
        // One jump per click: the thumb's near edge moves to the click.
        dragMode_ = kDragTrack;
        const int at = horizontal_ ? p.x : p.y;
        const int low = horizontal_ ? thumb_.left : thumb_.top;
        const int high = horizontal_ ? thumb_.right : thumb_.bottom;
        // With the thumb at 60 to 140, a click at 150 moves it by 10 and one at 50 by -10.
        if (at >= high) ScrollByPixels(at - high);
        else if (at < low) ScrollByPixels(at - low);
    }
    SendToParent(ZyMsgScrollBarButton, WM_LBUTTONDOWN, 0);
}

void CZyWindowScollBar::OnMouseMoveDrag(POINT p) {
    if (dragMode_ != kDragThumb) return;
    ScrollByPixels(horizontal_ ? p.x - dragAnchor_.x : p.y - dragAnchor_.y);
    // Each move scrolls by the step since the last one, so the anchor must follow the mouse.
    dragAnchor_ = p;
}

// --- Painting ---------------------------------------------------------------------------------

void CZyWindowScollBar::PaintThumb(HDC dc) {
    if (!dc) return;
    // A copy, because the adjustments below are for drawing only and must not shift the thumb used
    // for hit tests.
    RECT t = thumb_;
    const DWORD color = (state_ & (kStateHover | kStatePushed)) ? colorBarHover_ : colorBar_;
    const int thickness = horizontal_ ? t.bottom - t.top : t.right - t.left;
    const int half = thickness / 2;

    // The along-bar start, kept clear of the bar's ends.
    LONG& start = horizontal_ ? t.left : t.top;
    LONG& end = horizontal_ ? t.right : t.bottom;
    const LONG hitStart = horizontal_ ? hitRect_.left : hitRect_.top;
    const LONG hitEnd = horizontal_ ? hitRect_.right : hitRect_.bottom;
    LONG from = start;
    // A thumb at the bar's start is drawn an inset further on; its end moves too, which keeps the
    // length unless the far end cuts it.
    if (start <= hitStart) {
        from = hitStart + kThumbInset;
        end += kThumbInset;
    }
    if (end >= hitEnd) end = hitEnd - kThumbInset;

    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(ToColor(color), static_cast<Gdiplus::REAL>(thickness));
    if (!rectangleBar_) {
        pen.SetStartCap(Gdiplus::LineCapRound);
        pen.SetEndCap(Gdiplus::LineCapRound);
    }
    // The thumb is one thick line. Round caps stick out by half the thickness, so the ends are
    // pulled in: 7 thick from 60 to 140 gives a line from 63 to 136.
    if (horizontal_) {
        graphics.DrawLine(&pen, static_cast<INT>(from + half), static_cast<INT>(t.top + half),
                          static_cast<INT>(t.right - half - 1), static_cast<INT>(t.top + half));
    } else {
        graphics.DrawLine(&pen, static_cast<INT>(t.left + half), static_cast<INT>(from + half),
                          static_cast<INT>(t.left + half), static_cast<INT>(t.bottom - half - 1));
    }

    // The top byte is the alpha; at 0 the border would be invisible.
    if ((colorBarBorder_ >> 24) == 0) return;
    Gdiplus::Pen border(ToColor(colorBarBorder_), 1.0f);
    const INT left = horizontal_ ? from : t.left;
    const INT top = horizontal_ ? t.top : from;
    if (rectangleBar_) {
        graphics.DrawRectangle(&border, left, top, static_cast<INT>(t.right - left), static_cast<INT>(t.bottom - top));
        return;
    }
    const int radius = thickness / 2;
    if (radius <= 0) return;
    Gdiplus::GraphicsPath path;
    ZyControlPaint::AddRoundedFigure(&path, RECT{left, top, t.right - 1, t.bottom - 1}, radius, radius);
    graphics.DrawPath(&border, &path);
}
