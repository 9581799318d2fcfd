#pragma once
// The background of a list, a scroll window or a list row, drawn over a rectangle in
// the control's own coordinates: the style's skin by the state bits, else the
// element's or the style's background colour (the style's hover colour while hovered).
#include <windows.h>

class ZyStyle;

void PaintListBackground(HDC dc, const RECT& local, const ZyStyle& style, COLORREF elementColor, DWORD state);
