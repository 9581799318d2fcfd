#pragma once
// One item of a "pos" attribute: a length counted from the near edge, back from the far
// edge, or from the centre of a span. A "pos" is two items (left, top) or four (left,
// top, right, bottom), e.g. "-400,0,-0,40" or "36,|-10" or "10,10,w100,h20".
struct ZyPosItem {
    bool fromCentre = false;
    bool fromFarEdge = false;
    int value = 0;

    // Read values are cut to [-kMaxLength, kMaxLength].
    static const int kMaxLength = 100000;
    // A length from a layout cut to that range: layout sums stay far inside the integer
    // range and drawing never meets coordinates where floats lose the pixels.
    static int FitLength(int value) { return value > kMaxLength ? kMaxLength : value < -kMaxLength ? -kMaxLength : value; }

    // The item's coordinate in the span [a, b].
    int Evaluate(int a, int b) const;

    // Reads the comma-separated items into the four slots and returns the count: 2 or 4
    // for a complete list, 0 when the list stopped after one or three items (the items
    // read stay in their slots). Text after a fourth item and its comma is ignored.
    // "w" on the third item adds the first item's value, "h" on the fourth the second's.
    static int ParseList(const char* text, ZyPosItem items[4]);
};
