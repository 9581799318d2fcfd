#pragma once
// GDI+ drawing of an image at a reduced opacity, for the file-image controls.
#include "zywin/core/ZyGdiplus.h"

// Draws the source rectangle of the image into the destination with its alpha
// multiplied by alphaPercent / 100 (values above 100 leave opaque pixels opaque).
void DrawImageWithAlpha(Gdiplus::Graphics* graphics, Gdiplus::Image* image, const Gdiplus::Rect& destination,
                        const Gdiplus::Rect& source, int alphaPercent);
