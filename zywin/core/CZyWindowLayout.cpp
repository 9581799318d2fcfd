// CZyWindow: "pos" items, measuring and the element's own placement.
#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "zywin/core/CZyContainerWnd.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusFont.h"
#include "zywin/core/ZyStyle.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace {

// A layout length for a measuring box: a fixed length, the available one for "fill",
// else the fallback; then clamped to the minimum and the maximum.
int BoxLength(int layoutLength, int available, int fallback, int minimum, int maximum) {
    // With a kFill length, 300 available, a minimum of 50 and a maximum of 200, this gives 300 and
    // then 200. A negative length other than kFill takes the fallback.
    int length = layoutLength >= 0 ? layoutLength : (layoutLength == ZyWin::ZyLayoutParam::kFill ? available : fallback);
    // The maximum is applied last, so it wins when the minimum is larger.
    return std::min(std::max(length, minimum), maximum);
}

// The measured length made final by the layout length, minimum and maximum.
int FinalLength(int measured, int layoutLength, int available, int minimum, int maximum) {
    // A negative length other than kFill keeps the measured value, which is then only clamped.
    if (layoutLength >= 0) measured = layoutLength;
    else if (layoutLength == ZyWin::ZyLayoutParam::kFill) measured = available;
    return std::min(std::max(measured, minimum), maximum);
}

// A fractional part rounds up to the next whole pixel.
int CeilPixels(float length) { return static_cast<int>(std::ceil(length)); }

}  // namespace

int CZyWindow::ParsePos(const char* text, BOOL loading) {
    // Empty text keeps the earlier items and still reports success.
    if (!text || !*text) return 1;
    posCount_ = ZyPosItem::ParseList(text, pos_);
    // Only lists of two or four items switch both directions to automatic size and have their
    // values scaled by DPI; with another count, sizeMode_ and the parsed values stay as they are.
    if (posCount_ == 2 || posCount_ == 4) {
        sizeMode_ &= ~(kSizeFixedWidth | kSizeFullWidth | kSizeFixedHeight | kSizeFullHeight);
        sizeMode_ |= kSizeAutoWidth | kSizeAutoHeight;
        for (int i = 0; i < posCount_; ++i) pos_[i].value = ScaleByDpi(pos_[i].value);
    }
    // While loading, the parent is not asked to place the element; a later change takes effect at
    // once.
    if (!loading) RequestRelayout();
    return 1;
}

CZyContainerWnd* CZyWindow::ParentContainer() const {
    // The parent is looked up by handle on each call, so null is an ordinary result here. The cast
    // is valid only after IsContainer has confirmed the type.
    CZyWindow* parent = ZyWindowRegistry::Instance().Lookup(parentHandle_);
    return (parent && parent->IsContainer()) ? static_cast<CZyContainerWnd*>(parent) : nullptr;
}

void CZyWindow::RequestRelayout() {
    if (CZyContainerWnd* parent = ParentContainer()) parent->PlaceChild(this);
}

void CZyWindow::NotifyParentAttributeChanged(const char* name) {
    if (CZyContainerWnd* parent = ParentContainer()) parent->OnChildAttributeChanged(this, name);
}

LRESULT CZyWindow::MeasureSize(WPARAM wParam, SIZE* size) {
    if (!size) return 0;
    // On entry size holds the available span. Four items are the left, top, right and bottom
    // edges, each evaluated against that span, and the differences become the size; the text plays
    // no part.
    if (posCount_ == 4) {
        const SIZE span = *size;
        size->cx = pos_[2].Evaluate(0, span.cx) - pos_[0].Evaluate(0, span.cx);
        size->cy = pos_[3].Evaluate(0, span.cy) - pos_[1].Evaluate(0, span.cy);
        return 0;
    }
    // When neither direction depends on the text, a fixed length replaces the available one and a
    // fill length leaves it standing: width 120 and height kFill in 300 x 40 give 120 x 40. If
    // just one direction is kMeasure, MeasureText settles both.
    if (layout_.width != ZyWin::ZyLayoutParam::kMeasure && layout_.height != ZyWin::ZyLayoutParam::kMeasure) {
        if (layout_.width >= 0) size->cx = layout_.width;
        if (layout_.height >= 0) size->cy = layout_.height;
        return 0;
    }
    *size = MeasureText(wParam, *size);
    return 0;
}

HFONT CZyWindow::MeasureFont() {
    ZyWindowRegistry& registry = ZyWindowRegistry::Instance();
    HFONT font = nullptr;
    // The nearest font going up from the element is used. Hover is tested on this element alone,
    // but the hover font may come from an ancestor's style and then replaces the font found here.
    for (CZyWindow* w = this; w && !font; w = registry.Lookup(w->parentHandle_)) font = w->GetFont(false);
    if (state_ & kStateHover) {
        for (CZyWindow* w = this; w; w = registry.Lookup(w->parentHandle_)) {
            const WORD hoverFont = w->GetStyle()->hoverFont;
            if (hoverFont) {
                font = ZyFontPool::Instance().GetFont(hoverFont, IsDpiScaled());
                break;
            }
        }
    }
    return font ? font : ZyFontPool::Instance().GetFont(0, IsDpiScaled());
}

SIZE CZyWindow::MeasureText(WPARAM wParam, const SIZE& available) {
    const ZyStyle& style = *GetStyle();
    RECT rect = rect_;
    // With 1 the offered size stands in for the current extent as the fallback box; otherwise the
    // element's present rectangle serves. Fill lengths use the offered size in both cases.
    if (wParam == 1) {
        rect.right = rect.left + available.cx;
        rect.bottom = rect.top + available.cy;
    }
    HFONT font = MeasureFont();
    HWND desktop = GetDesktopWindow();
    HDC screen = GetDC(desktop);
    HDC dc = CreateCompatibleDC(screen);
    // The memory DC does not depend on the screen DC once created, so the latter can go back at
    // once.
    ReleaseDC(desktop, screen);
    HGDIOBJ oldFont = SelectObject(dc, font);

    InflateRect(&rect, -style.xMargin, -style.yMargin);
    // The low four bits are the centre, right, vertical centre and bottom flags; they move text
    // but do not change its size.
    const UINT format = style.textMode & ~0xFu;
    // Wrapped text may need any number of lines, so the fallback height is made very large.
    if (style.textMode & DT_WORDBREAK) rect.bottom = 0x7FFF;

    SIZE measured = {0, 0};
    const ZyWin::ZyLayoutParam& lp = layout_;
    if (!text_.IsEmpty() && style.gdiplusCalcText) {
        RECT box = rect;
        // The GDI+ branch falls back to the parent's full rectangle, without margins, where the
        // GDI branch uses the element's own reduced one.
        if (CZyWindow* parent = ZyWindowRegistry::Instance().Lookup(parentHandle_)) box = parent->rect_;
        const int w = BoxLength(lp.width, available.cx, box.right - box.left, lp.minWidth, lp.maxWidth);
        const int h = BoxLength(lp.height, available.cy, box.bottom - box.top, lp.minHeight, lp.maxHeight);
        Gdiplus::Graphics graphics(dc);
        ZyGdiplusFont gdiplusFont(dc, font);
        Gdiplus::StringFormat stringFormat;
        stringFormat.SetAlignment(Gdiplus::StringAlignmentNear);
        // The bound starts at zero, so an unusable font gives an empty text size and only the
        // margins remain.
        Gdiplus::RectF bound;
        if (gdiplusFont.IsValid()) {
            graphics.MeasureString(text_.GetString(), text_.GetLength(), gdiplusFont.Get(),
                                   Gdiplus::RectF(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                   &stringFormat, &bound);
        }
        measured.cx = CeilPixels(bound.Width);
        measured.cy = CeilPixels(bound.Height);
    } else if (!text_.IsEmpty()) {
        const int w = BoxLength(lp.width, available.cx, rect.right - rect.left, lp.minWidth, lp.maxWidth);
        const int h = BoxLength(lp.height, available.cy, rect.bottom - rect.top, lp.minHeight, lp.maxHeight);
        RECT calc = {rect.left, rect.top, rect.left + w, rect.top + h};
        // DT_CALCRECT draws nothing and writes the needed extent into calc.
        DrawTextW(dc, text_.GetString(), text_.GetLength(), &calc, format | DT_CALCRECT);
        measured.cx = calc.right - calc.left;
        measured.cy = calc.bottom - calc.top;
    }
    // The font must leave the DC before the DC is deleted.
    SelectObject(dc, oldFont);
    DeleteDC(dc);

    SIZE result;
    // Margins are added first, then the layout decides: a text of 80 with margins of 4 gives 88,
    // which a minimum of 100 raises to 100.
    result.cx = FinalLength(measured.cx + 2 * style.xMargin, lp.width, available.cx, lp.minWidth, lp.maxWidth);
    result.cy = FinalLength(measured.cy + 2 * style.yMargin, lp.height, available.cy, lp.minHeight, lp.maxHeight);
    return result;
}

void CZyWindow::OnWindowPosChanged(const WINDOWPOS* pos) {
    if (!pos) return;
    // An exact rectangle is taken as given, with no measuring and no regard to sizeMode_.
    if (pos->flags & kPosExactRect) {
        SetRect(RECT{pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy});
        return;
    }
    // The rectangle moves to its new origin before measuring, since the measuring code may read
    // rect_.
    OffsetRect(&rect_, pos->x - rect_.left, pos->y - rect_.top);
    SIZE measured = {pos->cx, pos->cy};
    SendElementMessage(kMsgMeasure, 1, reinterpret_cast<LPARAM>(&measured));
    rect_ = RECT{pos->x, pos->y, pos->x + measured.cx, pos->y + measured.cy};
    // Full size wins over fixed size, and both override the measured one. At x 10 with cx 200 a
    // full-width element ends at 210 whatever its text needs; a negative cx gives an empty width
    // instead of an inverted rectangle.
    if (sizeMode_ & kSizeFullWidth) rect_.right = std::max<LONG>(rect_.left, pos->x + pos->cx);
    else if (sizeMode_ & kSizeFixedWidth) rect_.right = rect_.left + fixedWidth_;
    if (sizeMode_ & kSizeFullHeight) rect_.bottom = std::max<LONG>(rect_.top, pos->y + pos->cy);
    else if (sizeMode_ & kSizeFixedHeight) rect_.bottom = rect_.top + fixedHeight_;
}
