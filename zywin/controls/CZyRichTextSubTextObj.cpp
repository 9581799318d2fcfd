/*
 * Places one text fragment at the layout pen and draws it in the rectangle found there. Draw reads
 * only rect_, so the fragment needs a rectangle from the constructor or from PlaceAtPen first.
 */
#include "zywin/controls/CZyRichTextSubTextObj.h"

namespace {
RichRectF LineBox(const RichPointF& pen, const RECT& bounds, int lineHeight) {
    RichRectF box;
    box.left = pen.x;
    box.top = pen.y;
    box.right = static_cast<float>(bounds.right);
    box.bottom = pen.y + static_cast<float>(lineHeight);
    return box;
}
}  // namespace

int CZyRichTextSubTextObj::PlaceAtPen(IRichTextGraphics* graphics, RichPointF* pen, const RECT& bounds) {
    if (!graphics || !pen) return 0;
    const int lineHeight = GetLineHeight();
    RichRectF box = LineBox(*pen, bounds, lineHeight);
    graphics->MeasureInBox(text_, text_.GetLength(), &box);
    // Wraps at most once: with bounds 0 to 100, the pen at 80 and a text 30 wide, the right edge
    // of 110 moves the text to 0 to 30 on the next line. A text wider than the whole line keeps
    // its measured box there.
    if (box.right > static_cast<float>(bounds.right)) {
        pen->x = static_cast<float>(bounds.left);
        pen->y += static_cast<float>(lineHeight);
        box = LineBox(*pen, bounds, lineHeight);
        graphics->MeasureInBox(text_, text_.GetLength(), &box);
    }
    rect_ = box;
    pen->x += box.Width();
    return 1;
}

void CZyRichTextSubTextObj::Draw(IRichTextGraphics* graphics, HRGN) {
    if (!graphics) return;
    graphics->FillBackground(rect_);
    graphics->DrawTextAt(text_, text_.GetLength(), rect_);
}
