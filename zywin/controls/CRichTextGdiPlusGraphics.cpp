/*
 * Draws and measures rich text runs through GDI+ with objects built once, in the constructor, from
 * the style and state. Drawing and filling first check that those objects are usable and otherwise
 * do nothing, while measuring then reports a zero size. The text mode given as DT_ flags is
 * translated into a string format for drawing, and is also passed on when a measured run is fitted
 * into its box.
 */
#include "zywin/controls/CRichTextGdiPlusGraphics.h"

#include <algorithm>

#include "zywin/controls/RichTextGraphicsRules.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyStyle.h"

namespace {

Gdiplus::Color ToArgb(COLORREF color, int alpha) {
    return Gdiplus::Color(static_cast<BYTE>(alpha), GetRValue(color), GetGValue(color), GetBValue(color));
}

// A null pointer counts as not ok, so the graphics object that is never created for a null context
// is caught by the same test as one whose construction failed.
template <class T>
bool IsOk(const std::unique_ptr<T>& object) {
    return object && object->GetLastStatus() == Gdiplus::Ok;
}

}  // namespace

CRichTextGdiPlusGraphics::CRichTextGdiPlusGraphics(HDC dc, bool dpiScaled, const ZyStyle& style, DWORD state)
    : dc_(dc), textMode_(style.textMode) {
    const RichTextGraphicsRules::Pick pick = RichTextGraphicsRules::PickFor(style, state, true);
    // Text alpha is held to 0..254, so a style value of 255 or 300 becomes 254 and -5 becomes 0;
    // text is never drawn with full alpha here. The background below may reach 255.
    const int textAlpha = std::min(std::max(style.alphaText, 0), 254);
    textBrush_.reset(new Gdiplus::SolidBrush(ToArgb(pick.text == CLR_INVALID ? 0 : pick.text, textAlpha)));
    // Without a background colour the brush stays null, which is how FillBackground knows that
    // there is nothing to fill.
    if (pick.background != CLR_INVALID)
        backgroundBrush_.reset(new Gdiplus::SolidBrush(ToArgb(pick.background, std::min(std::max(style.alphaBg, 0), 255))));
    font_.reset(new ZyGdiplusFont(dc_, ZyFontPool::Instance().GetFont(pick.font, dpiScaled)));
    format_.reset(new Gdiplus::StringFormat());
    ApplyTextMode(*format_, textMode_);
    if (dc_) graphics_.reset(new Gdiplus::Graphics(dc_));
}

CRichTextGdiPlusGraphics::~CRichTextGdiPlusGraphics() = default;

// Only flags that are present change the format; an absent one leaves the format's current
// setting, so a fresh StringFormat keeps its near alignment.
void CRichTextGdiPlusGraphics::ApplyTextMode(Gdiplus::StringFormat& format, UINT textMode) {
    if (textMode & DT_CENTER) format.SetAlignment(Gdiplus::StringAlignmentCenter);
    if (textMode & DT_VCENTER) format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    if (textMode & DT_SINGLELINE) format.SetFormatFlags(Gdiplus::StringFormatFlagsLineLimit);
    // A later ellipsis kind replaces an earlier one.
    if (textMode & DT_END_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    if (textMode & DT_WORD_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisWord);
    if (textMode & DT_PATH_ELLIPSIS) format.SetTrimming(Gdiplus::StringTrimmingEllipsisPath);
}

bool CRichTextGdiPlusGraphics::CanDraw() const {
    // The background brush is left out because it is optional; FillBackground tests it separately.
    return IsOk(graphics_) && font_ && font_->IsValid() && IsOk(format_) && IsOk(textBrush_);
}

void CRichTextGdiPlusGraphics::DrawTextAt(const wchar_t* text, int count, const RichRectF& rect) {
    if (!text || !CanDraw()) return;
    if (count < 0) count = lstrlenW(text);
    const Gdiplus::RectF layout(rect.left, rect.top, rect.Width(), rect.Height());
    graphics_->DrawString(text, count, font_->Get(), layout, format_.get(), textBrush_.get());
}

void CRichTextGdiPlusGraphics::Measure(const wchar_t* text, int count, float* width, float* height) {
    Gdiplus::RectF bound(0, 0, 0, 0);
    if (text && IsOk(graphics_) && font_ && font_->IsValid()) {
        if (count < 0) count = lstrlenW(text);
        Gdiplus::StringFormat nearFormat;
        nearFormat.SetAlignment(Gdiplus::StringAlignmentNear);
        // The large layout area lets a run extend up to 10000 units before it wraps. Together with
        // the local near-aligned format, this keeps the centring and ellipsis trimming of format_
        // out of the measured size.
        const Gdiplus::RectF area(0, 0, 10000, 10000);
        graphics_->MeasureString(text, count, font_->Get(), area, &nearFormat, &bound);
    }
    if (width) *width = bound.Width;
    if (height) *height = bound.Height;
}

void CRichTextGdiPlusGraphics::MeasureInBox(const wchar_t* text, int count, RichRectF* box) {
    if (!box) return;
    float width = 0, height = 0;
    Measure(text, count, &width, &height);
    RichTextGraphicsRules::FitBox(box, width, height, textMode_, true);
}

void CRichTextGdiPlusGraphics::FillBackground(const RichRectF& rect) {
    if (!backgroundBrush_ || !CanDraw()) return;
    graphics_->FillRectangle(backgroundBrush_.get(), rect.left, rect.top, rect.Width(), rect.Height());
}
