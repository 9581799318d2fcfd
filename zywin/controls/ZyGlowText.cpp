/*
 * Renders glowing text off screen and blends the result onto the target DC. The entry point makes
 * a bitmap and a memory DC, borrows the font and text colour of the target, and has the layer
 * drawn at the bitmap's origin. The layer puts the blurred outline down first and the sharp text
 * over it, both with the same string format so that they line up.
 */
#include "zywin/controls/ZyGlowText.h"

#include "zywin/core/CZyBitmap.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusFont.h"

namespace {

const Gdiplus::ARGB kGlowColor = 0x7DFFFFFF;
const int kBlurFactor = 6;

void ApplyFormat(Gdiplus::StringFormat& stringFormat, UINT format) {
    if (format & DT_CENTER) stringFormat.SetAlignment(Gdiplus::StringAlignmentCenter);
    if (format & DT_VCENTER) stringFormat.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    // Each later ellipsis test overrides the earlier ones, so with several bits set the path mode
    // wins over the word mode, and that over the character mode.
    if (format & DT_END_ELLIPSIS) stringFormat.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    if (format & DT_WORD_ELLIPSIS) stringFormat.SetTrimming(Gdiplus::StringTrimmingEllipsisWord);
    if (format & DT_PATH_ELLIPSIS) stringFormat.SetTrimming(Gdiplus::StringTrimmingEllipsisPath);
}

// The text outline filled with the glow colour and blurred by a down-and-up scaling.
void DrawBlurredTextPath(Gdiplus::Graphics& target, int x, int y, int width, int height, const CString& text,
                         const Gdiplus::Font& font, const Gdiplus::StringFormat& format, Gdiplus::ARGB glow) {
    // Integer division: a 200 by 30 box shrinks to 33 by 5, while a side under 6 gives 0 and the
    // text gets no glow.
    const int smallWidth = width / kBlurFactor;
    const int smallHeight = height / kBlurFactor;
    // Too small to blur: the glow has no pixels to pass through.
    if (smallWidth <= 0 || smallHeight <= 0) return;

    Gdiplus::Bitmap large(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics largeGraphics(&large);
    largeGraphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    largeGraphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    largeGraphics.SetCompositingQuality(Gdiplus::CompositingQualityAssumeLinear);

    Gdiplus::Bitmap small(smallWidth, smallHeight, PixelFormat32bppARGB);
    Gdiplus::Graphics smallGraphics(&small);
    smallGraphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    smallGraphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);

    Gdiplus::FontFamily family;
    font.GetFamily(&family);
    Gdiplus::GraphicsPath path;
    // The outline is always bold, whatever the style of the font, so the glow is laid out from
    // wider letters than a regular text drawn over it.
    path.AddString(text.GetString(), text.GetLength(), &family, Gdiplus::FontStyleBold, font.GetSize(),
                   Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height)), &format);
    Gdiplus::SolidBrush glowBrush{Gdiplus::Color(glow)};
    largeGraphics.FillPath(&glowBrush, &path);

    smallGraphics.DrawImage(&large, 0, 0, smallWidth, smallHeight);
    // The large bitmap is used twice. Without clearing it, the sharp outline would remain under
    // the blurred copy, since drawing an image blends over what is there.
    largeGraphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    largeGraphics.DrawImage(&small, 0, 0, width, height);
    target.DrawImage(&large, x, y);
}

void DrawGlowTextLayer(HDC dc, const RECT& rect, HFONT font, Gdiplus::ARGB textColor, const CString& text,
                       UINT format, int renderingHint, Gdiplus::ARGB glow) {
    ZyGdiplusFont gdiplusFont(dc, font);
    Gdiplus::SolidBrush brush{Gdiplus::Color(textColor)};
    Gdiplus::StringFormat stringFormat;
    ApplyFormat(stringFormat, format);
    Gdiplus::Graphics graphics(dc);
    graphics.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(renderingHint));
    if (!gdiplusFont.IsValid()) return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The glow goes to the origin while the text uses the rectangle's corner, so the two coincide
    // only for a rectangle that starts at (0, 0), as the caller passes.
    DrawBlurredTextPath(graphics, 0, 0, width, height, text, *gdiplusFont.Get(), stringFormat, glow);
    const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                                static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
    graphics.DrawString(text.GetString(), text.GetLength(), gdiplusFont.Get(), layout, &stringFormat, &brush);
}

}  // namespace

bool DrawGlowText(HDC dc, const CString& text, const RECT& rect, UINT format, int renderingHint) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    CZyBitmap bitmap;
    if (!bitmap.CreateDib(width, height)) return false;
    HDC memDc = CreateCompatibleDC(dc);
    if (!memDc) return false;
    HFONT font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    HGDIOBJ oldFont = SelectObject(memDc, font);
    HGDIOBJ oldBitmap = SelectObject(memDc, bitmap.GetBitmap());
    const COLORREF color = GetTextColor(dc);
    const Gdiplus::ARGB textColor = Gdiplus::Color::MakeARGB(254, GetRValue(color), GetGValue(color), GetBValue(color));
    const RECT local = {0, 0, width, height};
    // The GDI+ objects of the layer live only inside this call, so they are gone before the bitmap
    // is taken out of the DC below.
    DrawGlowTextLayer(memDc, local, font, textColor, text, format, renderingHint, kGlowColor);
    // The bitmap leaves this DC before the blend, because a bitmap can be selected into only one
    // DC at a time.
    SelectObject(memDc, oldBitmap);
    SelectObject(memDc, oldFont);
    DeleteDC(memDc);
    return AlphaBlendBitmap(dc, rect.left, rect.top, width, height, bitmap.GetBitmap(), 0, 0, width, height, 255);
}
