#pragma once
// Drawing rules the built-in controls share: the skin of a name, the state index of a
// button-like control and the skin size taking over a measured size.
#include <windows.h>

#include <functional>

#include "CStringA.h"
#include "zywin/core/ZyGdiplus.h"

class CZySkinBase;
class CZyWindow;

namespace ZyControlPaint {

// The skin of the name; null for an empty name or one that names no skin.
CZySkinBase* LookupSkin(const CStringA& name);

// 3 disabled (when considered), 2 pushed, 1 hovered, else 0.
int StateIndex(DWORD state, bool considerDisabled);

// Each non-zero component of the skin's size replaces the measured one; nothing
// without a skin.
void TakeSkinSize(CZySkinBase* skin, SIZE* size);

// The element's own measure, then the skin's size as by TakeSkinSize (unscaled).
LRESULT MeasureWithSkin(CZyWindow& element, WPARAM wParam, SIZE* size, CZySkinBase* skin);

// Region paint of a control that draws everything itself: no background, only element
// WM_PAINT with the text DC prepared around it; false when the rectangle misses the
// region.
bool PaintWithoutBackground(CZyWindow& element, HDC dc, HRGN region);

// Text with a shadow offset by (2, 2) when the system offers the drawing; false when
// it does not or the drawing failed, so the caller draws plain text.
bool DrawShadowText(HDC dc, const wchar_t* text, int length, RECT* rect, UINT mode, COLORREF shadow);

// A corner radius or outline width from a layout, as far as the box can use it: 0 to
// half the side. Larger values draw the same shape, but paths built from them (huge
// arcs, doubled values past the integer range) make the drawing crawl or go wrong.
int FitToBox(int length, int side);

// The part of a shape's rectangle worth drawing: the rectangle cut to the DC's clip box
// grown by `margin` on every side (empty when they do not meet). A shape drawn on it
// shows the same inside the clip box as long as the margin covers its corners and
// outline, and the path drawing, which crawls for shapes far off the surface, never
// meets one.
RECT FitToClip(HDC dc, const RECT& rect, int margin);

// Adds a rounded rectangle as one closed figure of straight lines: quarter arcs of radii
// (rx, ry), both positive and at most half the box, in the corners of `arcs` (the box
// the arcs touch). The arcs are
// cut into lines here, in double precision, no line further than a tenth of a pixel from
// the arc: GDI+ (Wine's) cuts curves in device coordinates with float products whose
// precision runs out a few thousand pixels from the origin, and its cutting then recurses
// until the stack overflows.
void AddRoundedFigure(Gdiplus::GraphicsPath* path, const RECT& arcs, int rx, int ry);

// How far past the clip box the drawn part of a rounded shape reaches, so that its cut
// edges stay out of sight: the corner radii (rx, ry) and the outline width, twice each,
// at most kMaxShapeMargin. Radii of huge shapes (element sizes are not cut like
// positions) reach far beyond it: their part is then a box around the clip box whose
// own corners (AddRoundedFigure fits the radii to it) lie far outside the clip box.
const int kMaxShapeMargin = 32768;
int ShapeMargin(int rx, int ry, int line);

// The figure of a shape on the part of its rectangle it is given.
using ShapeFigure = std::function<void(Gdiplus::GraphicsPath* path, const RECT& part)>;

// Fills, then outlines a shape, anti-aliased, on the part of `rect` near the DC's clip box
// (FitToClip with `margin`); nothing when no part is near. `fill` and `outline` may be null.
void DrawShape(HDC dc, const RECT& rect, int margin, const ShapeFigure& figure, const Gdiplus::Brush* fill,
               const Gdiplus::Pen* outline);

}  // namespace ZyControlPaint
