#pragma once
// Lays rich-text items out line by line inside a text box: a run is wrapped at the
// character where the next one would pass the right edge, a link or an image moves
// whole to the next line, lines advance by the line spacing alone. The same items in
// the same box always give the same places, so paints after the first keep them.
#include <vector>

#include "zywin/controls/IZyRichMeasure.h"
#include "zywin/controls/ZyRichItem.h"

struct ZyRichPiece {
    int item;   // index into the items
    int start;  // first character of the item's text on this line
    int count;
    float x, y, width, height;
};

class ZyRichLayout {
public:
    struct Box {
        float left, top, right;
        float spacing;       // after every text run and link
        float lineSpacing;   // wrapping of runs, links and images
        float breakSpacing;  // "br"
        // Images are fitted and wrapped at their layout size, then placed and advanced at
        // this multiple of it (the DPI scale of a scaled control).
        float imageScale = 1.0f;
    };

    ZyRichLayout(IZyRichMeasure& measure, const Box& box) : measure_(measure), box_(box) {}

    // Places every item starting at the pen; pieces and the end pen can be read after.
    void Run(const std::vector<ZyRichItem>& items, float penX, float penY);

    const std::vector<ZyRichPiece>& Pieces() const { return pieces_; }
    float EndX() const { return x_; }
    float EndY() const { return y_; }

private:
    void PlaceText(const ZyRichItem& item, int index);
    // `width` decides the wrap; the piece takes `placedWidth` x `placedHeight` and the pen
    // moves by `placedWidth` and `after`.
    void PlaceWhole(const ZyRichItem& item, int index, float width, float placedWidth, float placedHeight,
                    float after);
    void PlaceOffset(int offset);
    void NewLine(float spacing);
    // How far a run in a changed size moves up to sit centred or on the line's bottom.
    float AlignShift(const ZyRichItem& item);
    // Most characters from `start` that fit before the right edge, and their width.
    int Fit(const ZyRichItem& item, int start, float* width, float* height);

    IZyRichMeasure& measure_;
    Box box_;
    float x_ = 0, y_ = 0;
    std::vector<ZyRichPiece> pieces_;
};
