/*
 * Draws and measures rich text runs with plain GDI calls on a device context it borrows. The
 * constructor selects the state's text colour and font into that context, and drawing and
 * measuring rely on both being selected. The destructor puts the previous ones back, so the
 * context has to outlive the object.
 */
#include "zywin/controls/CRichTextGdiGraphics.h"

#include "zywin/controls/RichTextGraphicsRules.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyStyle.h"

CRichTextGdiGraphics::CRichTextGdiGraphics(HDC dc, bool dpiScaled, const ZyStyle& style, DWORD state)
    : dc_(dc), textMode_(style.textMode), background_(CLR_INVALID), oldTextColor_(CLR_INVALID), oldFont_(nullptr) {
    const RichTextGraphicsRules::Pick pick = RichTextGraphicsRules::PickFor(style, state, false);
    background_ = pick.background;
    oldTextColor_ = SetTextColor(dc_, pick.text == CLR_INVALID ? 0 : pick.text);
    // When the pool yields no font, oldFont_ stays null, the context's own font is used and the
    // destructor has no font to restore.
    if (HFONT font = ZyFontPool::Instance().GetFont(pick.font, dpiScaled)) oldFont_ = SelectObject(dc_, font);
}

CRichTextGdiGraphics::~CRichTextGdiGraphics() {
    if (oldTextColor_ != CLR_INVALID) SetTextColor(dc_, oldTextColor_);
    if (oldFont_) SelectObject(dc_, oldFont_);
}

void CRichTextGdiGraphics::DrawTextAt(const wchar_t* text, int count, const RichRectF& rect) {
    if (!text) return;
    RECT box = rect.Truncated();
    // DrawTextW must never write into the run's text.
    DrawTextW(dc_, text, count, &box, textMode_ & ~static_cast<UINT>(DT_MODIFYSTRING));
}

void CRichTextGdiGraphics::Measure(const wchar_t* text, int count, float* width, float* height) {
    SIZE size = {0, 0};
    if (text) {
        // Unlike DrawTextW, GetTextExtentPoint32W does not take -1 for a null-terminated string,
        // so the length is counted first.
        if (count < 0) count = lstrlenW(text);
        GetTextExtentPoint32W(dc_, text, count, &size);
    }
    if (width) *width = static_cast<float>(size.cx);
    if (height) *height = static_cast<float>(size.cy);
}

void CRichTextGdiGraphics::MeasureInBox(const wchar_t* text, int count, RichRectF* box) {
    if (!box) return;
    float width = 0, height = 0;
    Measure(text, count, &width, &height);
    RichTextGraphicsRules::FitBox(box, width, height, textMode_, false);
}

void CRichTextGdiGraphics::FillBackground(const RichRectF& rect) {
    if (background_ == CLR_INVALID) return;
    const RECT box = rect.Truncated();
    const COLORREF old = SetBkColor(dc_, background_);
    // With no text given, ETO_OPAQUE just fills the box with the background colour, which saves
    // creating a brush.
    ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
    SetBkColor(dc_, old);
}
