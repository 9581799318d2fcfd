/*
 * Paints a button as a skin picked by state with a caption over it, and reports the skin's size
 * when measured. Paint and measure messages are taken here and other messages go to the base
 * class. Both paths resolve the skin by name through GetSkin each time, so no skin pointer is kept
 * between calls. The caption goes through one of three text routes chosen by the style, which
 * share the rectangle and device context set up beforehand.
 */
#include "zywin/controls/CZySkinBtnWnd.h"

#include <cstdlib>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusFont.h"
#include "zywin/core/ZyStyle.h"

HRESULT CZySkinBtnWnd::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    // A non-negative result means the base took the attribute, so the local table sees only names
    // the base turned down.
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZySkinBtnWnd>;
    static const A::Entry kTable[] = {
        {"skin", A::Name<&CZySkinBtnWnd::skin_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZySkinBtnWnd::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        // The device context to draw on arrives in wParam.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case kMsgMeasure:
        return Handled(result, MeasureSize(wParam, reinterpret_cast<SIZE*>(lParam)));
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

// A non-empty own name decides alone: if its lookup gives null, the style's skin is not tried.
// Callers must therefore handle null.
CZySkinBase* CZySkinBtnWnd::GetSkin() {
    if (!skin_.IsEmpty()) return ZyControlPaint::LookupSkin(skin_);
    return ZyControlPaint::LookupSkin(GetStyle()->skin);
}

void CZySkinBtnWnd::OnPaint(HDC dc) {
    if (!dc) return;
    if (CZySkinBase* skin = GetSkin())
        skin->DrawEx(dc, rect_.left, rect_.top, rect_.right, rect_.bottom, ZyControlPaint::StateIndex(state_, true),
                     IsDpiScaled(), 255);
    if (!text_.IsEmpty()) PaintCaption(dc);
}

// The element text as the base draws it, less the options a button has no use for:
// no border, the face correction always on, GDI+ text always near-opaque.
void CZySkinBtnWnd::PaintCaption(HDC dc) {
    // Every path after PrepareTextDc must reach RestoreTextDc at the end, so add no early return
    // in between.
    const ZyStyle& style = *GetStyle();
    ZyTextDcState state;
    PrepareTextDc(dc, &state);
    // Zero stands for not set; the style's mode is stored in the element on first paint and stays
    // in use afterwards.
    if (textMode_ == 0) textMode_ = style.textMode;
    RECT rect = state.textRect;
    ZyFontPool& pool = ZyFontPool::Instance();
    if (pool.IsYaHeiFace()) {
        const int d = pool.GetHeightDelta(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)), IsDpiScaled());
        AdjustTextRectForFace(&rect, textMode_, true, d, std::abs(pool.GetDefaultLogFont().lfHeight));
    }
    bool drawn = false;
    // GDI+ wins over shadow when the style asks for both.
    if (style.gdiplus) {
        DrawCaptionGdiplus(dc, rect);
        drawn = true;
    } else if (style.shadow) {
        drawn = ZyControlPaint::DrawShadowText(dc, text_.GetString(), text_.GetLength(), &rect, textMode_,
                                               style.crShadow);
    }
    // Also the fallback when the shadow routine returns false.
    if (!drawn) DrawTextW(dc, text_.GetString(), text_.GetLength(), &rect, textMode_);
    RestoreTextDc(dc, state);
}

void CZySkinBtnWnd::DrawCaptionGdiplus(HDC dc, const RECT& rect) {
    Gdiplus::Graphics graphics(dc);
    ZyGdiplusFont font(dc, static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)));
    if (!font.IsValid()) return;
    const COLORREF color = GetTextColor(dc);
    Gdiplus::SolidBrush brush(Gdiplus::Color(254, GetRValue(color), GetGValue(color), GetBValue(color)));
    Gdiplus::StringFormat format;
    if (textMode_ & DT_CENTER) format.SetAlignment(Gdiplus::StringAlignmentCenter);
    if (textMode_ & DT_VCENTER) format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    // Each SetTrimming replaces the previous one, so with several ellipsis flags set, path beats
    // word and word beats end.
    if (textMode_ & DT_END_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    if (textMode_ & DT_WORD_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisWord);
    if (textMode_ & DT_PATH_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisPath);
    const Gdiplus::RectF layout(static_cast<float>(rect.left), static_cast<float>(rect.top),
                                static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top));
    graphics.DrawString(text_.GetString(), text_.GetLength(), font.Get(), layout, &format, &brush);
}

LRESULT CZySkinBtnWnd::MeasureSize(WPARAM wParam, SIZE* size) {
    const LRESULT result = CZyWindow::MeasureSize(wParam, size);
    CZySkinBase* skin = GetSkin();
    // The skin's size, scaled by DPI, goes into the caller's SIZE, while the returned result stays
    // the base's.
    if (skin && size) {
        ZyControlPaint::TakeSkinSize(skin, size);
        size->cx = ScaleByDpi(size->cx);
        size->cy = ScaleByDpi(size->cy);
    }
    return result;
}
