/*
 * Paints a progress bar and holds the range and value behind it. A WM_PAINT reaches the virtual
 * OnPaint, which hands the text suffix and bar insets to Paint; that draws the track, the
 * percentage, the bar, and then the percentage again clipped to the rectangle PaintBar returns.
 * Fraction normalises the stored range on the way, so painting can change min_, max_ and value_.
 * In marquee mode the bar is chunk_, whose position is kept between paints and moves on only when
 * one happens.
 */
#include "zywin/controls/CZyProgress.h"

#include <utility>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyStyle.h"

namespace {

const COLORREF kPenColor = RGB(112, 112, 112);
const COLORREF kBarColor = RGB(66, 97, 144);
const COLORREF kPercentOnBar = RGB(255, 255, 255);
// Shared by both percentage passes, so the second lands exactly on the glyphs of the first.
const UINT kPercentFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

// Outline with the DC's pen and brush, then the solid bar colour over it.
void DrawPlainBar(HDC dc, const RECT& rect) {
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 2, 2);
    HBRUSH brush = CreateSolidBrush(kBarColor);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Negative amounts grow the rectangle, which PaintBar relies on when a skin is taller than the
// element.
RECT Deflated(const RECT& rect, int dx, int dy) {
    RECT r = rect;
    InflateRect(&r, -dx, -dy);
    return r;
}

}  // namespace

CZyProgress::CZyProgress()
    : marqueeStartX_(0),
      min_(0),
      max_(0),
      value_(0),
      skinPosX_(2),
      showPercent_(0),
      firstMarqueePaint_(1),
      marquee_(0),
      chunk_{0, 0, 0, 0} {}

int CZyProgress::Load(const TiXmlElement* element) { return CZyWindow::Load(element) ? 1 : 0; }

HRESULT CZyProgress::SetAttribute(const char* name, const char* value, BOOL loading) {
    // The base class gets the name first; only a negative result, meaning it did not take the
    // attribute, goes on to the table.
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyProgress>;
    // The range and the value are kept as the unsigned numbers the text gives.
    static const A::Entry kTable[] = {
        {"bgskin", A::Name<&CZyProgress::bgSkin_, 0>},
        {"posskin", A::Name<&CZyProgress::posSkin_, 0>},
        {"skinposx", A::Decimal<&CZyProgress::skinPosX_, 1>},
        {"min", [](CZyProgress& p, const char* v, BOOL) -> HRESULT { p.min_ = static_cast<UINT>(ParseDecimal(v)); return 1; }},
        {"max", [](CZyProgress& p, const char* v, BOOL) -> HRESULT { p.max_ = static_cast<UINT>(ParseDecimal(v)); return 1; }},
        {"value", [](CZyProgress& p, const char* v, BOOL) -> HRESULT { p.value_ = static_cast<UINT>(ParseDecimal(v)); return 1; }},
        {"showpercent", A::Decimal<&CZyProgress::showPercent_, 1>},
        {"progressbar", A::Decimal<&CZyProgress::marquee_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyProgress::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case kMsgMeasure: {
        SIZE* size = reinterpret_cast<SIZE*>(lParam);
        const LRESULT measured = MeasureSize(wParam, size);
        CZySkinBase* track = ZyControlPaint::LookupSkin(bgSkin_);
        // Only the height comes from the track skin; the width and the returned result stay as the
        // base measured them.
        if (track && size) size->cy = track->GetSkinSize().cy;
        return Handled(result, measured);
    }
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

// The early return for an empty range avoids a division by zero and leaves the value unclamped.
// Clamping must come before the subtraction, as the fields are unsigned and a value below the
// minimum would wrap to a huge number. Range 0 to 200 with value 50 gives 0.25.
double CZyProgress::Fraction() {
    if (max_ == min_) return 0.0;
    if (max_ < min_) std::swap(min_, max_);
    if (value_ < min_) value_ = min_;
    if (value_ > max_) value_ = max_;
    return static_cast<double>(value_ - min_) / static_cast<double>(max_ - min_);
}

int CZyProgress::SkinnedInset() const {
    const int half = (rect_.right - rect_.left) / 2;
    // The unsigned comparison sends a negative inset to the half-width limit as well: in a 100
    // pixel element 2 stays 2, while 80 and -1 both become 50, leaving a bar of no width.
    return static_cast<UINT>(skinPosX_) < static_cast<UINT>(half) ? skinPosX_ : half;
}

CString CZyProgress::PercentText(double fraction, const CString& suffix) {
    CString text;
    // The cast drops the decimals, so 0.999 prints as 99% and only a full bar shows 100%.
    text.Format(L"%d%%%s", static_cast<int>(fraction * 100.0), suffix.GetString());
    return text;
}

void CZyProgress::OnPaint(HDC dc) { Paint(dc, CString(), BarInsets{SkinnedInset(), kPlainInset, kPlainInset}); }

void CZyProgress::Paint(HDC dc, const CString& suffix, const BarInsets& insets) {
    if (!dc) return;
    ZyTextDcState textState;
    PrepareTextDc(dc, &textState);
    HPEN pen = CreatePen(PS_SOLID, 1, kPenColor);
    HGDIOBJ oldPen = SelectObject(dc, pen);

    if (CZySkinBase* track = ZyControlPaint::LookupSkin(bgSkin_))
        track->Draw(dc, rect_.left, rect_.top, rect_.right, rect_.bottom, 0);
    else
        RoundRect(dc, rect_.left, rect_.top, rect_.right, rect_.bottom, 2, 2);

    const double fraction = Fraction();
    CString text;
    if (showPercent_) {
        text = PercentText(fraction, suffix);
        RECT rect = rect_;
        // This pass goes under the bar, which then covers part of it; PaintClippedPercent prints
        // that part again in another colour.
        DrawTextW(dc, text.GetString(), text.GetLength(), &rect, kPercentFormat);
    }
    const RECT bar = PaintBar(dc, fraction, insets);
    // The pen has to leave the DC before DeleteObject below, since a pen that is still selected
    // must not be deleted.
    SelectObject(dc, oldPen);
    if (showPercent_) PaintClippedPercent(dc, bar, text);
    RestoreTextDc(dc, textState);
    DeleteObject(pen);
}

RECT CZyProgress::PaintBar(HDC dc, double fraction, const BarInsets& insets) {
    if (marquee_) {
        AdvanceMarquee();
        DrawPlainBar(dc, chunk_);
        // The whole element is returned here, so in this mode the second percentage pass covers
        // the full rectangle and not just the chunk.
        return rect_;
    }
    if (CZySkinBase* skin = ZyControlPaint::LookupSkin(posSkin_)) {
        const SIZE size = skin->GetSkinSize();
        // Centres the skin vertically at its own height: a 12 pixel skin in a 20 pixel element is
        // inset by 4 at top and bottom.
        RECT bar = Deflated(rect_, insets.skinned, (rect_.bottom - rect_.top - size.cy) / 2);
        // The fraction applies to the width left after the inset: 100 pixels with inset 2 leave
        // 96, and 0.25 of that is 24.
        bar.right = bar.left + static_cast<int>((bar.right - bar.left) * fraction);
        skin->Draw(dc, bar.left, bar.top, bar.right, bar.bottom, 0);
        return bar;
    }
    RECT bar = Deflated(rect_, insets.plainX, insets.plainY);
    bar.right = bar.left + static_cast<int>((bar.right - bar.left) * fraction);
    DrawPlainBar(dc, bar);
    return bar;
}

// One step of the moving chunk: it grows to 30 pixels, travels right, shrinks against
// the right edge and starts again from nothing.
void CZyProgress::AdvanceMarquee() {
    const RECT empty = [this] {
        RECT r = Deflated(rect_, kPlainInset, kPlainInset);
        r.right = r.left;
        return r;
    }();
    // Done at the first paint and not in the constructor, because the chunk starts from rect_,
    // which layout has to set first.
    if (firstMarqueePaint_) {
        firstMarqueePaint_ = 0;
        chunk_ = empty;
        marqueeStartX_ = chunk_.left;
    }
    // The limit is inclusive: starting at 2, the right edge goes 12, 22, 32 and then 42 before the
    // chunk begins to travel.
    if (chunk_.right <= marqueeStartX_ + kMarqueeRamp) {
        chunk_.right += kMarqueeStep;
    } else if (chunk_.right > kMarqueeRamp && chunk_.right <= rect_.right) {
        OffsetRect(&chunk_, kMarqueeStep, 0);
    } else {
        // Pulls an overshooting edge back to the element while the left side catches up: a chunk
        // from 62 to 102 in an element ending at 100 becomes 72 to 100.
        chunk_.right = rect_.right;
        chunk_.left += kMarqueeStep;
        if (chunk_.left >= rect_.right) chunk_ = empty;
    }
}

void CZyProgress::PaintClippedPercent(HDC dc, const RECT& clip, const CString& text) {
    // GetClipRgn needs an existing region to copy into, hence the empty one. It returns 1 only if
    // the DC had a clip region.
    HRGN saved = CreateRectRgn(0, 0, 0, 0);
    const bool hadClip = GetClipRgn(dc, saved) == 1;
    // Within the clip the caller set, so the second pass never paints outside it.
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    // The element's own background colour wins, then the style's, then white.
    COLORREF color = bgColor_;
    if (color == CLR_INVALID) color = GetStyle()->crBg;
    if (color == CLR_INVALID) color = kPercentOnBar;
    const COLORREF oldColor = SetTextColor(dc, color);
    RECT rect = rect_;
    DrawTextW(dc, text.GetString(), text.GetLength(), &rect, kPercentFormat);
    SetTextColor(dc, oldColor);
    // A null region removes clipping, which restores a DC that had none. SelectClipRgn works on a
    // copy, so the saved region can be deleted afterwards.
    SelectClipRgn(dc, hadClip ? saved : nullptr);
    DeleteObject(saved);
}
