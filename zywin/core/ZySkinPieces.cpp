/*
 * Computes where the pieces of a skin go and draws them. ThreePieceCells turns margins and sizes
 * into source and destination cells without touching a device; DrawImageCell and BlendCells then
 * paint such cells through GDI+ or alpha blending and skip the empty ones, so the geometry need
 * not filter them out.
 */
#include "zywin/core/ZySkinPieces.h"

#include <algorithm>

#include "zywin/core/CZyBitmap.h"
#include "zywin/core/ZyGdiplus.h"

namespace ZySkinPieces {

int StripIndex(int state, int frameCount) {
    if (frameCount <= 0) return state;
    // The unsigned remainder keeps a negative state inside the strip: with 4 frames, -1 gives 3.
    return static_cast<int>(static_cast<unsigned int>(state) % static_cast<unsigned int>(frameCount));
}

std::vector<ZySkinCell> ThreePieceCells(const ZyThreePiece& p) {
    std::vector<ZySkinCell> cells;
    const int left = p.dest.left, top = p.dest.top, right = p.dest.right, bottom = p.dest.bottom;
    const int W = right - left, H = bottom - top;
    const int sx = p.sourceX, sy = p.sourceY;
    const int ml = p.marginLeft, mr = p.marginRight, mt = p.marginTop, mb = p.marginBottom;

    if (ml) cells.push_back({left, top, ml, p.capHeight, sx, sy, ml, H});
    else if (mt) cells.push_back({left, top, W, mt, sx, sy, W, mt});

    if (mt || mb) {
        // The source is no larger than the destination: a frame 30 wide with side margins of 5
        // stretches 20 pixels over 90 when W is 100, but copies 10 onto 10 when W is 20.
        cells.push_back({left + ml, top + mt, W - ml - mr, H - mt - mb, sx + ml, sy + mt,
                         std::min(p.frameWidth, W) - ml - mr, std::min(p.imageHeight, H) - mt - mb});
    } else if (p.middleTile) {
        int d = W - ml - mr;
        const int s = p.imageWidth - ml - mr;
        if (d > 0 && s > 0) {
            int x = left + ml;
            // With 90 to fill and a piece of 20, four whole tiles are placed and the last 10
            // pixels get a cut one, never a squeezed one.
            for (; d >= s; d -= s, x += s) cells.push_back({x, top, s, H, sx + ml, sy, s, H});
            if (d > 0) cells.push_back({x, top, d, H, sx + ml, sy, d, H});
        }
    } else {
        cells.push_back({left + ml, top, W - ml - mr, p.middleHeight, sx + ml, sy, p.middleSourceWidth,
                         p.middleSourceHeight});
    }

    // The end cap comes last, so where a narrow destination makes the caps overlap, it is painted
    // over the first.
    if (mr) cells.push_back({right - mr, top, mr, p.capHeight, p.frameWidth - mr, sy, mr, H});
    else if (mb) cells.push_back({left, bottom - mb, W, mb, sx, p.imageHeight - mb, W, mb});
    return cells;
}

std::vector<POINT> WholeTiles(const RECT& rect, int tileWidth, int tileHeight) {
    std::vector<POINT> tiles;
    if (tileWidth <= 0 || tileHeight <= 0) return tiles;
    // Only tiles that fit entirely are listed, column by column: a width of 100 with tiles of 30
    // gives three columns and leaves 10 pixels bare.
    for (int x = rect.left; x + tileWidth <= rect.right; x += tileWidth)
        for (int y = rect.top; y + tileHeight <= rect.bottom; y += tileHeight) tiles.push_back(POINT{x, y});
    return tiles;
}

void MakeGrey(CZyBitmap& bitmap) {
    DWORD* bits = bitmap.GetBits();
    if (!bits) return;
    // GDI may still hold batched drawing for this bitmap; it must be finished before the bits are
    // read directly.
    GdiFlush();
    const size_t count = static_cast<size_t>(bitmap.GetWidth()) * static_cast<size_t>(bitmap.GetHeight());
    for (size_t i = 0; i < count; ++i) {
        const DWORD p = bits[i];
        if (!p) continue;
        const DWORD r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The weights add up to 100, so white stays 255 and the grey never exceeds the largest
        // channel, which keeps premultiplied colours within their alpha.
        const DWORD grey = (59 * g + 30 * r + 11 * b) / 100;
        bits[i] = (p & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
    }
}

void DrawImageCell(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const ZySkinCell& c,
                   Gdiplus::ImageAttributes* attributes) {
    // Margins wider than the destination give such cells: a width of 8 with two margins of 5
    // leaves a middle of -2.
    if (c.width <= 0 || c.height <= 0 || c.srcWidth <= 0 || c.srcHeight <= 0) return;
    graphics.DrawImage(image, Gdiplus::Rect(c.x, c.y, c.width, c.height), c.srcX, c.srcY, c.srcWidth, c.srcHeight,
                       Gdiplus::UnitPixel, attributes);
}

void BlendCells(HDC dc, HBITMAP bitmap, const std::vector<ZySkinCell>& cells, BYTE alpha) {
    for (const ZySkinCell& c : cells) {
        if (c.width <= 0 || c.height <= 0 || c.srcWidth <= 0 || c.srcHeight <= 0) continue;
        AlphaBlendBitmap(dc, c.x, c.y, c.width, c.height, bitmap, c.srcX, c.srcY, c.srcWidth, c.srcHeight, alpha);
    }
}

}  // namespace ZySkinPieces
