#pragma once
// A GDI bitmap strip (not owned: the bitmap pool keeps it) whose sub-images are drawn
// plainly, through a key colour or by per-pixel alpha.
#include <windows.h>

#include "CBitmapT.h"

class CZyImage : public CBitmapHandle {
public:
    enum Mode {
        ModeCopy = 0,      // plain copy
        ModeKeyColor = 1,  // pixels of the key colour stay transparent
        ModeAlpha = 2,     // 32-bit bitmap blended by its per-pixel alpha
    };

    CZyImage();

    void SetBitmap(HBITMAP bitmap) { m_hBitmap = bitmap; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    void SetSubImageWidth(int width) { subImageWidth_ = width; }
    int GetSubImageWidth() const { return subImageWidth_; }
    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    void SetKeyColor(COLORREF color) { keyColor_ = color; }
    COLORREF GetKeyColor() const { return keyColor_; }

    bool GetImageSize(int& width, int& height) const;

    // Draws (sourceX, sourceY, width, height) at its natural size; index n >= 0 moves the
    // source right by n sub-images, -1 keeps it.
    bool Draw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int index) const;
    // The same, stretching the source rectangle over the destination.
    bool StretchDraw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight, int index) const;
    // The whole bitmap (index -1) or one sub-image at its natural size.
    bool DrawSubImage(HDC dc, int x, int y, int index) const;

private:
    int SourceOffset(int index) const;

    int subImageWidth_;
    int mode_;
    COLORREF keyColor_;
};

// Transparent copy: source pixels of the key colour leave the destination unchanged;
// stretched when the sizes differ. Always true.
bool KeyColorBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                 int sourceWidth, int sourceHeight, COLORREF keyColor);

// Blends a 32-bit bitmap's columns sourceX .. sourceX + width - 1 onto the destination by
// per-pixel alpha, per channel (d * (255 - a) + s * a) / 255; rows are matched from the
// bottom. False, drawing nothing, for a bitmap that is not 32 bits per pixel.
bool AlphaDrawBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int sourceX);
