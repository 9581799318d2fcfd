#pragma once
// Two-colour gradient fills through msimg32's GradientFill, looked up at each call so a
// system without it draws no gradient instead of failing to start.
#include <windows.h>

// One GRADIENT_RECT between the two vertices; nothing when the function is missing.
void GradientFillDynamic(HDC dc, TRIVERTEX vertices[2], ULONG mode);
// Top colour1 down to colour2 over `height` pixels from the rectangle's top; nothing
// when bottom < top.
void GradientFillRectV(HDC dc, const RECT& rect, COLORREF colour1, int height, COLORREF colour2);
void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to);
// Left colour1 to colour2 over `width` pixels from the rectangle's left; nothing when
// right < left.
void GradientFillRectH(HDC dc, const RECT& rect, COLORREF colour1, int width, COLORREF colour2);
