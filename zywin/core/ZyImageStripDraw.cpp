/*
 * Draws bars and frames of varying size from one bitmap by copying the caps or corners unscaled
 * and stretching a single pixel column or row between them. Both functions draw nothing when the
 * image has no size to give.
 */
#include "zywin/core/ZyImageStripDraw.h"

#include "zywin/core/CZyImage.h"

void DrawThreePartBar(HDC dc, const CZyImage& image, RECT rect, int cap, int index) {
    int iw = 0, ih = 0;
    if (!image.GetImageSize(iw, ih)) return;
    // An image without sub-images counts as one piece of its full width.
    const int p = image.GetSubImageWidth() > 0 ? image.GetSubImageWidth() : iw;
    if (rect.right - rect.left < p) rect.right = rect.left + p;
    const int width = rect.right - rect.left;
    image.Draw(dc, rect.left, rect.top, cap, ih, 0, 0, index);
    // With p = 20, cap = 8 and a bar from 0 to 100, the left cap fills 0 to 8, the right cap (11
    // wide) starts at 89, and the middle is 81 wide from 8, so the three meet without a gap.
    image.Draw(dc, rect.right + cap - p + 1, rect.top, p - cap - 1, ih, cap + 1, 0, index);
    image.StretchDraw(dc, rect.left + cap, rect.top, width - p + 1, ih, cap, 0, 1, ih, index);
}

void DrawImageFrame(HDC dc, const CZyImage& image, const RECT& rect, int a, int b, COLORREF fill, int part) {
    int iw = 0, ih = 0;
    if (!image.GetImageSize(iw, ih)) return;
    // Column a and row b are the stretched ones, so the right and bottom parts are what remains
    // after them: iw = 20 and a = 8 give d = 11.
    const int d = iw - a - 1, e = ih - b - 1;
    // Only named sides shrink the inner area; where a side is left out, the fill and the adjoining
    // edges run to the rectangle's border.
    RECT inner = rect;
    if (part & kFrameLeft) inner.left += a;
    if (part & kFrameTop) inner.top += b;
    if (part & kFrameRight) inner.right -= d;
    if (part & kFrameBottom) inner.bottom -= e;
    const int innerW = inner.right - inner.left, innerH = inner.bottom - inner.top;
    // All the bits must be present, so a corner is drawn only when both of its sides are.
    auto has = [part](int bits) { return (part & bits) == bits; };

    if (has(kFrameTop | kFrameLeft)) image.Draw(dc, rect.left, rect.top, a, b, 0, 0, -1);
    if (has(kFrameTop | kFrameRight)) image.Draw(dc, inner.right, rect.top, d, b, a + 1, 0, -1);
    if (has(kFrameBottom | kFrameLeft)) image.Draw(dc, rect.left, inner.bottom, a, e, 0, b + 1, -1);
    if (has(kFrameBottom | kFrameRight)) image.Draw(dc, inner.right, inner.bottom, d, e, a + 1, b + 1, -1);

    if (has(kFrameTop)) image.StretchDraw(dc, inner.left, rect.top, innerW, b, a, 0, 1, b, -1);
    if (has(kFrameLeft)) image.StretchDraw(dc, rect.left, inner.top, a, innerH, 0, b, a, 1, -1);
    if (has(kFrameBottom)) image.StretchDraw(dc, inner.left, rect.bottom - e, innerW, e, a, b + 1, 1, e, -1);
    if (has(kFrameRight)) image.StretchDraw(dc, inner.right, inner.top, d, innerH, a + 1, b, d, 1, -1);

    if (fill != static_cast<COLORREF>(-1)) {
        const COLORREF old = SetBkColor(dc, fill);
        // An opaque ExtTextOut with no text fills the rectangle with the background colour,
        // without making a brush.
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &inner, nullptr, 0, nullptr);
        SetBkColor(dc, old);
    }
}
