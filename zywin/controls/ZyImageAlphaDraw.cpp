/*
 * Scales an image's alpha through a colour matrix that leaves red, green and blue unchanged.
 */
#include "zywin/controls/ZyImageAlphaDraw.h"

void DrawImageWithAlpha(Gdiplus::Graphics* graphics, Gdiplus::Image* image, const Gdiplus::Rect& destination,
                        const Gdiplus::Rect& source, int alphaPercent) {
    if (!graphics || !image) return;
    Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};
    // For 50 percent the factor is 0.5, so a pixel of alpha 200 is drawn with 100.
    matrix.m[3][3] = static_cast<Gdiplus::REAL>(alphaPercent) / 100.0f;
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    graphics->DrawImage(image, destination, source.X, source.Y, source.Width, source.Height, Gdiplus::UnitPixel,
                        &attributes);
}
