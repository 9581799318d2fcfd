#pragma once
// Drawing back end of rich text 2 for one style and state: GDI or GDI+.
#include <windows.h>

#include "zywin/controls/ZyRichGeometry.h"

class IRichTextGraphics {
public:
    virtual void DrawTextAt(const wchar_t* text, int count, const RichRectF& rect) = 0;
    // count -1: the whole text.
    virtual void Measure(const wchar_t* text, int count, float* width, float* height) = 0;
    // Measures the text and fits the box to it: right = left + width, vertical placement
    // by the style's text mode (see RichTextGraphicsRules::FitBox).
    virtual void MeasureInBox(const wchar_t* text, int count, RichRectF* box) = 0;
    virtual void FillBackground(const RichRectF& rect) = 0;
    virtual HDC GetDc() = 0;
    virtual ~IRichTextGraphics() {}
};
