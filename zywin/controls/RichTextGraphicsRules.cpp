/*
 * Pure calculations on the style, state and measured size passed in; no state is kept between
 * calls.
 */
#include "zywin/controls/RichTextGraphicsRules.h"

#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyStyle.h"

namespace {
const COLORREF kUnset = CLR_INVALID;

COLORREF Either(COLORREF first, COLORREF second) { return first != kUnset ? first : second; }
}  // namespace

RichTextGraphicsRules::Pick RichTextGraphicsRules::PickFor(const ZyStyle& style, DWORD state, bool gdiplus) {
    // Disabled is tested first, so it wins over hover; its font is always the default one.
    if (state & CZyWindow::kStateDisabled) return Pick{Either(style.crDisabled, style.crText), 0, gdiplus ? kUnset : style.crBg};
    if (state & (CZyWindow::kStateHover | CZyWindow::kStatePushed))
        return Pick{Either(style.crHover, style.crText), style.hoverFont, gdiplus ? kUnset : Either(style.crBgHover, style.crBg)};
    return Pick{style.crText, style.font, style.crBg};
}

void RichTextGraphicsRules::FitBox(RichRectF* box, float width, float height, UINT textMode, bool gdiplus) {
    box->right = box->left + width;
    const float boxHeight = box->Height();
    if (boxHeight == 0 || height >= boxHeight) {
        box->bottom = box->top + height;
        return;
    }
    if (textMode & DT_BOTTOM) {
        // Bottom is tested before centre and wins if both bits are set.
        box->top = box->bottom - height;
    } else if (textMode & DT_VCENTER) {
        // The offset is cut to whole pixels: text 13 high in a box from 0 to 20 gives 3, so GDI
        // places it from 3 to 16 and GDI+ from 2.5 to 16.
        const float half = static_cast<float>(static_cast<int>((boxHeight - height) / 2));
        if (gdiplus) {
            box->top = box->top + half - 0.5f;
            box->bottom = box->top + height + 0.5f;
        } else {
            box->top = box->top + half;
            box->bottom = box->top + height;
        }
    } else {
        box->bottom = box->top + height;
    }
}
