/*
 * Parses layout text into lengths tied to an edge or the centre, which Evaluate later places in a
 * span of known size.
 */
#include "zywin/core/ZyPosItem.h"

#include <cstring>

#include "zywin/core/CZyObject.h"

int ZyPosItem::Evaluate(int a, int b) const {
    // In the span 0 to 100 a value of 10 gives 60, or 40 with the far-edge mark.
    if (fromCentre) return a + (b - a) / 2 + (fromFarEdge ? -value : value);
    if (fromFarEdge) return b - value;
    return a + value;
}

int ZyPosItem::ParseList(const char* text, ZyPosItem items[4]) {
    const char* p = text ? text : "";
    for (int index = 0; index < 4; ++index) {
        ZyPosItem& item = items[index];
        item = ZyPosItem();
        if (*p == '|') { item.fromCentre = true; ++p; }
        if (*p == '-') { item.fromFarEdge = true; ++p; }
        const bool addWidth = (*p == 'w');
        if (addWidth) ++p;
        const bool addHeight = (*p == 'h');
        if (addHeight) ++p;
        item.value = FitLength(CZyObject::ParseDecimal(p));
        // The additions use the values as written, before any scaling.
        if (addWidth && index == 2) item.value += items[0].value;
        // "10,10,w100,h20" therefore ends as 10, 10, 110, 30.
        if (addHeight && index == 3) item.value += items[1].value;
        const char* comma = std::strchr(p, ',');
        const int count = index + 1;
        // "1,2" returns 2, but "1,2," goes on to an empty third item and returns 0.
        if (!comma || count == 4) return (count == 2 || count == 4) ? count : 0;
        p = comma + 1;
    }
    return 0;
}
