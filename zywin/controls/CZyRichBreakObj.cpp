/*
 * Drops the pen one line height and returns it to the left bound.
 */
#include "zywin/controls/CZyRichBreakObj.h"

void CZyRichBreakObj::Layout(HDC, RichPointF* pen, const RECT& bounds) {
    pen->y += static_cast<float>(GetLineHeight());
    pen->x = static_cast<float>(bounds.left);
}
