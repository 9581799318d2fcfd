#pragma once
// Float geometry of rich text 2: objects keep float rectangles (GDI+ measures in
// fractions) and are laid out with a float pen.
#include <windows.h>

struct RichRectF {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    bool Contains(float x, float y) const { return left <= x && x < right && top <= y && y < bottom; }
    // Edges cut toward zero, as drawing and bounds use them.
    RECT Truncated() const;
    // Left and top rounded down, right and bottom up: every touched pixel.
    RECT Outer() const;
    // Every edge rounded up.
    RECT Ceiled() const;
};

struct RichPointF {
    float x = 0;
    float y = 0;
};
