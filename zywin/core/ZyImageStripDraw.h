#pragma once
// Stretchable drawings of GDI bitmap strips: a horizontal bar with fixed caps and a
// one-column middle, and a frame with fixed corners and one-pixel edges.
#include <windows.h>

class CZyImage;

// Part bits of DrawImageFrame.
enum ZyFramePart {
    kFrameTop = 1,
    kFrameBottom = 4,
    kFrameLeft = 8,
    kFrameRight = 32,
};

// One piece of the strip (sub-image `index`, or the whole bitmap for -1): `cap` columns
// of left cap, the column at x = cap stretched, the rest the right cap. A rectangle
// narrower than the piece is widened to it.
void DrawThreePartBar(HDC dc, const CZyImage& image, RECT rect, int cap, int index);

// The whole bitmap as a frame: corners a x b (top-left) and the rest to the right and
// below, the column x = a and row y = b stretched along the edges; the inner area is
// filled with `fill` unless it is -1. Only the edges and corners named in `part`.
void DrawImageFrame(HDC dc, const CZyImage& image, const RECT& rect, int a, int b, COLORREF fill, int part);
