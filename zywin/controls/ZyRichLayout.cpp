/*
 * Turns a flat list of items into positioned pieces by moving a pen, x_ and y_, that the placing
 * methods share. Run resets the pen and the pieces, then lets each item add pieces, move the pen
 * or both. Pieces refer to items by index, so they are meaningful only with the list they were
 * made from.
 */
#include "zywin/controls/ZyRichLayout.h"

#include <cmath>

void ZyRichLayout::Run(const std::vector<ZyRichItem>& items, float penX, float penY) {
    x_ = penX;
    y_ = penY;
    pieces_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const ZyRichItem& item = items[i];
        const int index = static_cast<int>(i);
        switch (item.kind) {
        case ZyRichItem::kText:
            PlaceText(item, index);
            break;
        case ZyRichItem::kBreak:
            NewLine(box_.breakSpacing);
            break;
        case ZyRichItem::kOffset:
            PlaceOffset(item.offset);
            break;
        case ZyRichItem::kLink: {
            float w = 0, h = 0;
            measure_.MeasureText(item.font, item.text.GetString(), item.text.GetLength(), &w, &h);
            PlaceWhole(item, index, w, w, h, box_.spacing);
            break;
        }
        case ZyRichItem::kImage: {
            float w = 0, h = 0;
            // An image without a usable size gives no piece and leaves the pen where it is.
            if (!measure_.ImageSize(item.text.GetString(), &w, &h) || w <= 0 || h <= 0) break;
            // Taller images are fitted to one line.
            if (box_.lineSpacing > 0 && h > box_.lineSpacing) {
                // The width must be computed while h still holds the old height: 200 x 50 at line
                // spacing 20 becomes 80 x 20.
                w = box_.lineSpacing * w / h;
                h = box_.lineSpacing;
            }
            PlaceWhole(item, index, w, w * box_.imageScale, h * box_.imageScale, 0);
            break;
        }
        }
    }
}

void ZyRichLayout::NewLine(float spacing) {
    x_ = box_.left;
    y_ += spacing;
}

float ZyRichLayout::AlignShift(const ZyRichItem& item) {
    if (item.align != 2 && item.align != 3) return 0;
    // The mask drops the high byte, where the markup keeps the size step, leaving the base font.
    // Heights of 20 and 15 differ by 5, so a centred run moves up 2 and a bottom one 5.
    const float d = std::fabs(measure_.FontHeight(item.font) - measure_.FontHeight(item.font & 0xFF));
    return item.align == 2 ? std::floor(d / 2) : d;
}

int ZyRichLayout::Fit(const ZyRichItem& item, int start, float* width, float* height) {
    const wchar_t* text = item.text.GetString() + start;
    const int remaining = item.text.GetLength() - start;
    measure_.MeasureText(item.font, text, remaining, width, height);
    if (x_ + *width <= box_.right) return remaining;
    // Widths grow with the count, so the longest fitting prefix is found by halving.
    int low = 0, high = remaining - 1;
    float w = 0, h = *height;
    // Measuring zero characters gives a valid result for the case where not even one fits.
    measure_.MeasureText(item.font, text, 0, &w, &h);
    float bestW = w, bestH = h;
    while (low < high) {
        // Rounding up is needed for the loop to end: with low 3 and high 4, rounding down would
        // give 3 again and low would never move.
        const int mid = (low + high + 1) / 2;
        measure_.MeasureText(item.font, text, mid, &w, &h);
        if (x_ + w <= box_.right) {
            low = mid;
            bestW = w;
            bestH = h;
        } else {
            high = mid - 1;
        }
    }
    *width = bestW;
    *height = bestH;
    return low;
}

void ZyRichLayout::PlaceText(const ZyRichItem& item, int index) {
    const int length = item.text.GetLength();
    int start = 0;
    for (;;) {
        float w = 0, h = 0;
        int count = Fit(item, start, &w, &h);
        // A line too narrow for one character still takes one, so the text always ends.
        if (count == 0 && start < length && x_ <= box_.left) {
            count = 1;
            measure_.MeasureText(item.font, item.text.GetString() + start, 1, &w, &h);
        }
        // A count of 0 in mid-line adds no piece; the text is tried again from the left edge of
        // the next line.
        if (count > 0) pieces_.push_back(ZyRichPiece{index, start, count, x_, y_ - AlignShift(item), w, h});
        start += count;
        // Empty text ends here at once, without a piece, but the pen still moves by the spacing.
        if (start >= length) {
            x_ += w + box_.spacing;
            return;
        }
        NewLine(box_.lineSpacing);
    }
}

void ZyRichLayout::PlaceWhole(const ZyRichItem& item, int index, float width, float placedWidth, float placedHeight,
                              float after) {
    // Never broken: what does not fit goes to the next line, unless the line is empty.
    if (x_ + width > box_.right && x_ > box_.left) NewLine(box_.lineSpacing);
    pieces_.push_back(
        ZyRichPiece{index, 0, item.text.GetLength(), x_, y_ - AlignShift(item), placedWidth, placedHeight});
    x_ += placedWidth + after;
}

void ZyRichLayout::PlaceOffset(int offset) {
    x_ += static_cast<float>(offset);
    if (x_ <= box_.right) return;
    const int width = static_cast<int>(box_.right - box_.left);
    // A box narrower than one unit would make the division below divide by zero, so it gets a
    // plain line change.
    if (width <= 0) {
        NewLine(box_.lineSpacing);
        return;
    }
    // An offset past the edge continues over as many lines as it spans.
    const int over = static_cast<int>(x_ - box_.right);
    // In a box from 0 to 100, a pen at 90 with offset 130 reaches 220, which is 120 over: two
    // lines down, at x 20.
    const int lines = (over + width - 1) / width;
    y_ += static_cast<float>(lines) * box_.lineSpacing;
    x_ = box_.left + static_cast<float>(over % width);
}
