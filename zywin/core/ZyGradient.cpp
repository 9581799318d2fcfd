/*
 * Draws two-colour gradients through GradientFill, looked up in msimg32.dll at run time. The
 * rectangle helpers build two opposite corner vertices and pass them to GradientFillDynamic, which
 * draws nothing when the function was not found.
 */
#include "zywin/core/ZyGradient.h"

#include "SystemLibrary.h"

namespace {

typedef BOOL(WINAPI* GradientFillFn)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

TRIVERTEX Vertex(int x, int y, COLORREF colour) {
    TRIVERTEX v = {};
    v.x = x;
    v.y = y;
    // A vertex has 16-bit channels, so each 8-bit value goes into the high byte: 0x80 becomes
    // 0x8000.
    v.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
    v.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
    v.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
    v.Alpha = 0;
    return v;
}

}  // namespace

void GradientFillDynamic(HDC dc, TRIVERTEX vertices[2], ULONG mode) {
    static const GradientFillFn fill = SystemLibrary::Function<GradientFillFn>(L"msimg32.dll", "GradientFill");
    if (!fill) return;
    GRADIENT_RECT rect = {0, 1};
    fill(dc, vertices, 2, &rect, 1, mode);
}

void GradientFillRectV(HDC dc, const RECT& rect, COLORREF colour1, int height, COLORREF colour2) {
    if (rect.bottom < rect.top) return;
    // The second colour is reached at top + height, not at rect.bottom, which serves only for the
    // check above.
    TRIVERTEX vertices[2] = {Vertex(rect.left, rect.top, colour1), Vertex(rect.right, rect.top + height, colour2)};
    GradientFillDynamic(dc, vertices, GRADIENT_FILL_RECT_V);
}

void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to) {
    GradientFillRectV(dc, rect, from, rect.bottom - rect.top, to);
}

void GradientFillRectH(HDC dc, const RECT& rect, COLORREF colour1, int width, COLORREF colour2) {
    if (rect.right < rect.left) return;
    TRIVERTEX vertices[2] = {Vertex(rect.left, rect.top, colour1), Vertex(rect.left + width, rect.bottom, colour2)};
    GradientFillDynamic(dc, vertices, GRADIENT_FILL_RECT_H);
}
