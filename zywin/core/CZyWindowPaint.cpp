// CZyWindow: background, state repaint rule and the text of an element.
#include <cstdlib>

#include "SystemLibrary.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusFont.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyStyle.h"

namespace {

// CLR_INVALID has its high byte set, so it cannot collide with an RGB colour; black remains a
// usable setting.
const COLORREF kUnset = CLR_INVALID;

using DrawShadowTextFn = int(WINAPI*)(HDC, LPCWSTR, UINT, RECT*, DWORD, COLORREF, COLORREF, int, int);

// comctl32 offers DrawShadowText only in its newer versions, so it is looked up.
DrawShadowTextFn ShadowTextFunction() {
    // The lookup runs once, on first use, and a null result is kept as well; PaintText then draws
    // without a shadow.
    static DrawShadowTextFn function = [] {
        return SystemLibrary::Function<DrawShadowTextFn>(L"comctl32.dll", "DrawShadowText");
    }();
    return function;
}

Gdiplus::Color ToArgb(COLORREF color, int alpha) {
    // Only the low byte of alpha survives, so -1 would come out as 255.
    return Gdiplus::Color(static_cast<BYTE>(alpha), GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

bool CZyWindow::PaintRegion(HDC dc, HRGN region) {
    // Without a region the element is painted unconditionally. The background comes first because
    // the element's WM_PAINT handling draws over it.
    if (region && !RectInRegion(region, &rect_)) return false;
    PaintBackground(dc);
    SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    return true;
}

int CZyWindow::BackgroundStateIndex() const {
    // Without correctDrawBg_ the raw state bits serve as the skin index. With it, the strongest
    // state picks one of four images: hovered and pushed together give 2, and disabled gives 3
    // whatever else is set.
    if (!correctDrawBg_) return static_cast<int>(state_);
    if (state_ & kStateDisabled) return 3;
    if (state_ & kStatePushed) return 2;
    if (state_ & kStateHover) return 1;
    return 0;
}

void CZyWindow::PaintBackground(HDC dc) {
    const ZyStyle& style = *GetStyle();
    if (border_) Rectangle(dc, rect_.left, rect_.top, rect_.right, rect_.bottom);
    if (!style.skin.IsEmpty()) {
        // A skin name that finds no skin draws nothing, not even the colour.
        if (CZySkinBase* skin = ZySkinTable::Instance().GetSkin(style.skin))
            skin->DrawEx(dc, rect_.left, rect_.top, rect_.right, rect_.bottom, BackgroundStateIndex(), IsDpiScaled(), 255);
        return;
    }
    const COLORREF color = GetBackgroundColor();
    if (color == kUnset) return;
    // The GDI+ fill honours the style's background alpha; the GDI fill below is always opaque.
    if (style.bgGdiplus) {
        Gdiplus::Graphics graphics(dc);
        Gdiplus::SolidBrush brush(ToArgb(color, style.alphaBg));
        graphics.FillRectangle(&brush, static_cast<INT>(rect_.left), static_cast<INT>(rect_.top),
                               static_cast<INT>(rect_.right - rect_.left), static_cast<INT>(rect_.bottom - rect_.top));
        return;
    }
    // An opaque empty text run fills with the background colour without a brush.
    const COLORREF oldColor = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect_, nullptr, 0, nullptr);
    SetBkColor(dc, oldColor);
}

COLORREF CZyWindow::GetBackgroundColor() const {
    const ZyStyle& style = *GetStyle();
    COLORREF color = kUnset;
    // A disabled element ignores its pushed and hover colours. A pushed one without a push colour
    // can still take the hover colour if the hover bit is set too. When no state colour applies,
    // the element's own colour comes before the style's, and the result may still be kUnset, which
    // means no fill.
    if (state_ & kStateDisabled) {
        color = style.crBgDisable;
    } else {
        if (state_ & kStatePushed) color = style.crBgPush;
        if (color == kUnset && (state_ & kStateHover)) color = style.crBgHover;
    }
    if (color != kUnset) return color;
    return bgColor_ != kUnset ? bgColor_ : style.crBg;
}

bool CZyWindow::NeedsStateRedraw() {
    const ZyStyle& style = *GetStyle();
    if (!style.skin.IsEmpty()) {
        CZySkinBase* skin = ZySkinTable::Instance().GetSkin(style.skin);
        // A skin that is missing or has one state does not settle the answer, because the text may
        // still change its font or colour.
        if (skin && !skin->IsSingleState()) return true;
    }
    // One hover or push setting is enough for a repaint. Disabled colours are not considered here.
    return style.crHover != kUnset || style.hoverFont || style.crBgHover != kUnset || style.crPush != kUnset ||
           style.pushFont || style.crBgPush != kUnset;
}

void CZyWindow::PrepareTextDc(HDC dc, ZyTextDcState* state) {
    const ZyStyle& style = *GetStyle();
    ZyTextDcState& s = *state;
    // Each DC setting changed below is saved with its own flag, so every call needs a matching
    // RestoreTextDc on the same DC.
    s.textRect = rect_;
    InflateRect(&s.textRect, -style.xMargin, -style.yMargin);
    if (!style.skin.IsEmpty()) {
        // With an opaque mode the text cells would cover the skin with the background colour.
        s.oldBkMode = SetBkMode(dc, TRANSPARENT);
        s.bkModeChanged = true;
    }
    // This is the colour behind the glyphs in opaque mode; the hover, push and disabled
    // backgrounds are not used for it.
    const COLORREF bg = bgColor_ != kUnset ? bgColor_ : style.crBg;
    if (bg != kUnset) {
        s.oldBkColor = SetBkColor(dc, bg);
        s.bkColorChanged = true;
    }

    HFONT font = GetFont(true);
    COLORREF text = textColor_ != kUnset ? textColor_ : style.crText;
    // Disabled rules out both the pushed and the hover look, and the font stays the normal one.
    if (IsDisabled(true)) {
        if (style.crDisabled != kUnset) text = style.crDisabled;
    } else {
        const bool pushed = (state_ & kStatePushed) != 0;
        // Font and colour are decided separately, with pushed ahead of hover. A pushed and hovered
        // element with a push colour but no push font gets the push colour and the hover font.
        const bool pushFont = pushed && style.pushFont;
        const bool pushColor = pushed && style.crPush != kUnset;
        if (pushFont) font = ZyFontPool::Instance().GetFont(style.pushFont, IsDpiScaled());
        if (pushColor) text = style.crPush;
        if (state_ & kStateHover) {
            if (!pushFont && style.hoverFont) font = ZyFontPool::Instance().GetFont(style.hoverFont, IsDpiScaled());
            if (!pushColor && style.crHover != kUnset) text = style.crHover;
        }
    }
    if (font) {
        s.oldFont = SelectObject(dc, font);
        s.fontChanged = true;
    }
    if (text != kUnset) {
        s.oldTextColor = SetTextColor(dc, text);
        s.textColorChanged = true;
    }
}

void CZyWindow::RestoreTextDc(HDC dc, const ZyTextDcState& state) {
    // Only flagged settings are put back; the saved value of an unflagged one was never filled in.
    // Selecting the old font also releases the pool's font from the DC.
    if (state.fontChanged) SelectObject(dc, state.oldFont);
    if (state.textColorChanged) SetTextColor(dc, state.oldTextColor);
    if (state.bkModeChanged) SetBkMode(dc, state.oldBkMode);
    if (state.bkColorChanged) SetBkColor(dc, state.oldBkColor);
}

void CZyWindow::AdjustTextRectForFace(RECT* rect, UINT textMode, bool autoFix, int delta, int height) {
    const int d = delta;
    const int h = height;
    // Bottom text moves up and may then grow. With delta 2, height 12 and a rectangle from 100 to
    // 114, the shift of 6 gives 94 to 108; the minimum height of 22 moves the bottom to 116; and
    // since 116 - 12 - 2 - 3 is 99, above the old top, the bottom ends at 117.
    if (textMode & DT_BOTTOM) {
        const LONG oldTop = rect->top;
        OffsetRect(rect, 0, -(2 * d + 2));
        if (autoFix) {
            if (rect->bottom - rect->top < h + 3 * d + 4) rect->bottom = rect->top + h + 3 * d + 4;
            if (rect->bottom - h - d - 3 < oldTop) rect->bottom = oldTop + h + d + 3;
        }
    } else if (!(textMode & DT_VCENTER)) {
        // Top-aligned text only moves up, by 9 for a delta of 2. Vertically centred text is left
        // alone.
        OffsetRect(rect, 0, -(3 * d + 3));
    }
}

void CZyWindow::PaintText(HDC dc) {
    if (text_.IsEmpty() || !dc) return;
    const ZyStyle& style = *GetStyle();
    ZyTextDcState state;
    PrepareTextDc(dc, &state);
    // The style's mode is copied once and then kept, so a changed style mode shows only with
    // forceUpdateStyle_ set or while the kept mode is 0.
    if (textMode_ == 0 || forceUpdateStyle_) textMode_ = style.textMode;
    if (border_) Rectangle(dc, rect_.left, rect_.top, rect_.right, rect_.bottom);

    ZyFontPool& pool = ZyFontPool::Instance();
    RECT rect = state.textRect;
    if (pool.IsYaHeiFace() && style.yaheiResizeDisable != 1) {
        // The delta is taken from the font now selected, so PrepareTextDc has to run first.
        const int d = pool.GetHeightDelta(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)), IsDpiScaled());
        AdjustTextRectForFace(&rect, textMode_, autoFixTextRect_ != 0, d, std::abs(pool.GetDefaultLogFont().lfHeight));
    }

    bool drawn = false;
    if (style.gdiplus) {
        DrawTextGdiplus(dc, style, rect);
        drawn = true;
    } else if (style.shadow) {
        DrawShadowTextFn shadowText = ShadowTextFunction();
        // A missing function or a result of 0 leaves drawn false, and plain DrawTextW takes over.
        drawn = shadowText && shadowText(dc, text_.GetString(), static_cast<UINT>(text_.GetLength()), &rect, textMode_,
                                         GetTextColor(dc), style.crShadow, 2, 2) > 0;
    }
    if (!drawn) DrawTextW(dc, text_.GetString(), text_.GetLength(), &rect, textMode_);
    RestoreTextDc(dc, state);
}

void CZyWindow::DrawTextGdiplus(HDC dc, const ZyStyle& style, const RECT& rect) {
    Gdiplus::Graphics graphics(dc);
    // Font and text colour are read back from the DC, so the state choices made by PrepareTextDc
    // apply here too.
    ZyGdiplusFont font(dc, static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)));
    if (!font.IsValid()) return;
    // A textAlpha_ of -1 means the element has no alpha of its own.
    int alpha = textAlpha_ != -1 ? textAlpha_ : style.alphaText;
    // Full alpha is drawn as 254.
    if (alpha == 255) alpha = 254;
    Gdiplus::SolidBrush brush(ToArgb(GetTextColor(dc), alpha));

    Gdiplus::StringFormat format;
    const UINT mode = textMode_;
    const UINT ex = style.textModeEx;
    // In this order: a later setting overrides an earlier one.
    if (mode & DT_CENTER) format.SetAlignment(Gdiplus::StringAlignmentCenter);
    if (mode & DT_VCENTER) format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    if (ex & 0x20) format.SetFormatFlags(Gdiplus::StringFormatFlagsLineLimit);
    // With both 2 and 1 set, centre wins over far; DT_VCENTER together with 8 ends at the bottom.
    // DT_RIGHT and DT_BOTTOM are not read here, so far alignment comes from these extra bits
    // alone.
    if (ex & 2) format.SetAlignment(Gdiplus::StringAlignmentFar);
    if (ex & 1) format.SetAlignment(Gdiplus::StringAlignmentCenter);
    if (ex & 4) format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    if (ex & 8) format.SetLineAlignment(Gdiplus::StringAlignmentFar);
    if (mode & DT_END_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    if (mode & DT_WORD_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisWord);
    if (mode & DT_PATH_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisPath);
    graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(style.textRenderingHint));
    const Gdiplus::RectF layout(static_cast<float>(rect.left), static_cast<float>(rect.top),
                                static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top));
    graphics.DrawString(text_.GetString(), text_.GetLength(), font.Get(), layout, &format, &brush);
}
