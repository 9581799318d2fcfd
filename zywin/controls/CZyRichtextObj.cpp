/*
 * Splits a run of styled text into fragments by line and answers painting, hit tests and bounds
 * through them. Layout rebuilds the fragments by calling FitOnLine until the text is used up, and
 * leaves the shared pen where the following object continues. Before a layout there are no
 * fragments, so nothing is painted or hit and the bounds are empty. Graphics objects obtained from
 * CreateGraphics are given back through DeleteGraphics.
 */
#include "zywin/controls/CZyRichtextObj.h"

#include <cmath>
#include <cstring>

#include "zywin/core/CZyObject.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/ZyStyle.h"
#include "zywin/core/ZyStylePool.h"

namespace {
// CLR_INVALID means the colour is not set; an unset colour on either side counts as no change.
bool BothSetAndDifferent(COLORREF a, COLORREF b) { return a != CLR_INVALID && b != CLR_INVALID && a != b; }
}  // namespace

IZyRichtextObj* CZyRichtextObj::HitTest(float x, float y) {
    // A hit on a fragment is reported as the whole run, so a run broken over several lines acts as
    // one object.
    for (const auto& fragment : fragments_)
        if (fragment->HitTest(x, y)) return this;
    return nullptr;
}

ZyStyle* CZyRichtextObj::GetStyle() { return ZyStylePool::Instance().GetStyle(styleName_); }

bool CZyRichtextObj::ChangesOnHover() {
    const ZyStyle& style = *GetStyle();
    if (BothSetAndDifferent(style.crText, style.crHover)) return true;
    if (style.font && style.hoverFont && style.font != style.hoverFont) return true;
    return BothSetAndDifferent(style.crBg, style.crBgHover);
}

void CZyRichtextObj::GetBounds(RECT* out) {
    if (!out) return;
    SetRectEmpty(out);
    for (const auto& fragment : fragments_) {
        RECT part;
        fragment->GetBounds(&part);
        // UnionRect ignores an empty rectangle, so the empty start value does not stretch the
        // result to the origin.
        UnionRect(out, out, &part);
    }
}

HRESULT CZyRichtextObj::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyRichtextObjBase::SetAttribute(name, value, loading);
    // The base has the first say; only a name it does not take, and that is not null, is compared
    // below.
    if (hr >= 0 || !name) return hr;
    if (std::strcmp(name, "class") == 0) {
        styleName_ = value ? value : "";
        return 0;
    }
    if (std::strcmp(name, "adjust") == 0) {
        adjust_ = CZyObject::ParseDecimal(value);
        return 0;
    }
    return E_FAIL;
}

void CZyRichtextObj::SetText(const CString& text) {
    text_ = text;
    // Fragments hold copies of the old text, so they go at once and a paint before the next layout
    // shows nothing stale.
    fragments_.clear();
    RequestLayout();
}

void CZyRichtextObj::Paint(HDC dc, HRGN region) {
    if (fragments_.empty()) return;
    IRichTextGraphics* graphics = CreateGraphics(dc);
    if (!graphics) return;
    for (const auto& fragment : fragments_)
        if (fragment->MeetsRegion(region)) fragment->Draw(graphics, region);
    DeleteGraphics(graphics);
}

void CZyRichtextObj::Layout(HDC dc, RichPointF* pen, const RECT& bounds) {
    fragments_.clear();
    IRichTextGraphics* graphics = CreateGraphics(dc);
    if (!graphics) return;
    // GDI draws at whole pixels, so a GDI run starts at one.
    if (!GetStyle()->gdiplus) pen->x = std::ceil(pen->x);
    const int lineHeight = GetLineHeight();
    const float adjust = static_cast<float>(dpiScaled_ ? DpiAwarenessMgr::Instance().Scale(adjust_) : adjust_);
    const wchar_t* text = text_;
    const int length = text_.GetLength();
    // Ends because FitOnLine returns at least 1 and at most the number of characters left.
    for (int placed = 0; placed < length;) {
        RichRectF box;
        const int count = FitOnLine(graphics, text + placed, length - placed, pen, bounds, lineHeight, &box);
        // Only the box is shifted, not the pen, so the adjustment does not add up from line to
        // line.
        box.top += adjust;
        box.bottom += adjust;
        AddFragment(text + placed, count, box);
        placed += count;
    }
    DeleteGraphics(graphics);
}

// Tries the pen's line and then at most one more. The count must be positive. The box is written
// by the measuring lambda, so it describes whichever prefix was measured last.
int CZyRichtextObj::FitOnLine(IRichTextGraphics* graphics, const wchar_t* text, int count, RichPointF* pen,
                              const RECT& bounds, int lineHeight, RichRectF* box) {
    const float left = static_cast<float>(bounds.left);
    const float right = static_cast<float>(bounds.right);
    // Measures the first m characters in the line box at the pen; true when they fit.
    const auto fits = [&](int m) {
        *box = RichRectF();
        box->left = pen->x;
        box->top = pen->y;
        box->right = right;
        box->bottom = pen->y + static_cast<float>(lineHeight);
        graphics->MeasureInBox(text, m, box);
        return box->right <= right;
    };
    const auto nextLine = [&] {
        pen->x = left;
        pen->y += static_cast<float>(lineHeight);
    };
    for (int tries = 0;; ++tries) {
        // The longest prefix that fits wins. Widths grow with the prefix, so it is found
        // by halving rather than by measuring every shorter prefix in turn.
        int longest = fits(count) ? count : 0;
        // With 10 characters of which 6 fit, the search starts at 0 to 9: 5 fits, 7 does not, 6
        // fits, and low and high meet at 6.
        for (int low = 0, high = count - 1; !longest;) {
            if (low >= high) {
                // Measured again because the last probe may have been a longer prefix that failed,
                // and the box must belong to the prefix returned.
                longest = low > 0 && fits(low) ? low : -1;
                break;
            }
            // Rounding up guarantees progress: between 5 and 6, rounding down would probe 5 for
            // ever.
            const int middle = low + (high - low + 1) / 2;
            if (fits(middle)) low = middle;
            else high = middle - 1;
        }
        if (longest > 0) {
            // A line filled exactly to the bound is finished, so the next text starts on a fresh
            // one instead of at the right edge.
            if (box->right == right) nextLine();
            else pen->x += box->Width();
            return longest;
        }
        // Not even one character: alone it is wider than any line, or the line is fresh
        // already (a line that takes none moves the pen down once), so it goes here, cut
        // at the right bound.
        fits(1);
        if (box->Width() >= right - left || pen->x <= left || tries > 0) {
            box->right = right;
            nextLine();
            return 1;
        }
        // The character fits on a full line but not in the rest of this one: with bounds 0 to 100,
        // the pen at 95 and a width of 10, it is tried again from 0 one line down.
        nextLine();
    }
}

void CZyRichtextObj::AddFragment(const wchar_t* text, int count, RichRectF box) {
    auto fragment = std::make_unique<CZyRichTextSubTextObj>(CString(text, count), box);
    // The fragment keeps the parent, container and scaling given here until the next layout
    // replaces it.
    fragment->SetParent(parent_);
    fragment->SetContainer(container_);
    fragment->SetDpiScaled(dpiScaled_);
    fragments_.push_back(std::move(fragment));
}
