#pragma once
// The skin interface: a named drawing recipe from the skins document, drawn by state
// into a rectangle. Each skin kind reads the state its own way (strip index, element
// state bits, or not at all). Drawing operations a kind does not offer draw nothing.
#include <windows.h>

#include "zywin/core/CZyObject.h"
#include "zywin/core/ZyGdiplus.h"

class CZySkinBase : public CZyObject {
public:
    // Draws with the strip image or the middle stretched over the whole
    // rectangle when `stretch` is 1.
    virtual void DrawBlended(HDC dc, int left, int top, int right, int bottom, int state, int stretch);
    // The plain drawing by state.
    virtual void Draw(HDC dc, int left, int top, int right, int bottom, int state) = 0;
    virtual void DrawToGraphicsWithAttributes(Gdiplus::Graphics* graphics, const Gdiplus::Rect& destination,
                                              const Gdiplus::Rect& source, Gdiplus::ImageAttributes* attributes);
    // Three points: upper-left, upper-right, lower-left of the destination.
    virtual void DrawPoints(HDC dc, const POINT points[3], const RECT& source);
    virtual void AlphaBlendRect(HDC dc, const RECT& destination, const RECT& source, BYTE alpha);
    virtual void DrawRect(HDC dc, const RECT& destination, const RECT& source);
    virtual void TileRect(HDC dc, const RECT& rect);
    virtual void DrawGray(HDC dc, const RECT& destination, const RECT& source);
    virtual void DrawMirrored(HDC dc, int left, int top, int right, int bottom);
    // 0 x 0 unless the kind knows its size.
    virtual SIZE GetSkinSize();
    // Whether the picture is the same in every state.
    virtual bool IsSingleState() = 0;
    // Loads the images on first use; false while they are missing.
    virtual bool EnsureLoaded() = 0;
    // State-aware drawing, DPI-scaled when asked, at a constant alpha.
    virtual void DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha);
    virtual void DrawNineGrid(HDC dc, int state, const RECT& destination, int marginLeft, int marginTop,
                              int marginRight, int marginBottom, BYTE alpha);
    // Offered by the image-file kinds only.
    virtual void DrawToGraphics(Gdiplus::Graphics* graphics, const Gdiplus::Rect& destination,
                                const Gdiplus::Rect& source);
};
