#pragma once
// Geometry shared by the image skins: the strip index of a state, the pieces of a
// horizontal or vertical three-piece bar, whole tiles of a rectangle, and the grey copy
// of a bitmap.
#include <windows.h>

#include <vector>

class CZyBitmap;
namespace Gdiplus {
class Graphics;
class Image;
class ImageAttributes;
}  // namespace Gdiplus

// One piece: destination rectangle (x, y, width, height) and its source rectangle.
struct ZySkinCell {
    int x, y, width, height;
    int srcX, srcY, srcWidth, srcHeight;
};

struct ZyThreePiece {
    RECT dest;
    int sourceX, sourceY;                              // "left", "top"
    int marginLeft, marginRight, marginTop, marginBottom;
    int frameWidth;   // sub-image width, or the image width
    int imageWidth;   // width the tile width of a tiled middle is taken from
    int imageHeight;
    bool middleTile;
    int capHeight;     // destination height of the left and right pieces
    int middleHeight;  // destination height of the stretched middle
    int middleSourceWidth, middleSourceHeight;  // source of the stretched middle
};

namespace ZySkinPieces {

// The state taken as an unsigned number modulo the frame count (so -1 picks a late
// frame); the state itself when there are no frames.
int StripIndex(int state, int frameCount);

// Left/right margins make a horizontal bar, top/bottom ones a vertical bar; a tiled
// middle repeats the middle columns at natural width and ends with a partial piece.
std::vector<ZySkinCell> ThreePieceCells(const ZyThreePiece& p);

// Top-left corners of the whole tiles that fit into the rectangle, column by column.
std::vector<POINT> WholeTiles(const RECT& rect, int tileWidth, int tileHeight);

// Every non-zero pixel's colour channels become (59 g + 30 r + 11 b) / 100; alpha stays.
void MakeGrey(CZyBitmap& bitmap);

// GDI+ draw of the cell's source rectangle of the image into its destination, unit
// pixel; nothing for a cell without area.
void DrawImageCell(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const ZySkinCell& cell,
                   Gdiplus::ImageAttributes* attributes = nullptr);

// AlphaBlendBitmap of each cell with area.
void BlendCells(HDC dc, HBITMAP bitmap, const std::vector<ZySkinCell>& cells, BYTE alpha);

}  // namespace ZySkinPieces
