#pragma once
// Supplies a shadow window's picture.
#include <windows.h>

class IShadowPaintHook {
public:
    // Paints the shadow into the DC over the rectangle; 0 when done, any other value
    // makes the shadow window draw its default frame as well.
    virtual int PaintShadow(HDC dc, const RECT& rect) = 0;

protected:
    ~IShadowPaintHook() = default;
};
