/*
 * Converts float edges to whole pixels; a span from 1.5 to 3.2 becomes 1 to 3, 1 to 4 or 2 to 4.
 */
#include "zywin/controls/ZyRichGeometry.h"

#include <cmath>

RECT RichRectF::Truncated() const {
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
}

// Floor differs from a cast below zero: -1.5 gives -2.
RECT RichRectF::Outer() const {
    return RECT{static_cast<LONG>(std::floor(left)), static_cast<LONG>(std::floor(top)),
                static_cast<LONG>(std::ceil(right)), static_cast<LONG>(std::ceil(bottom))};
}

RECT RichRectF::Ceiled() const {
    return RECT{static_cast<LONG>(std::ceil(left)), static_cast<LONG>(std::ceil(top)),
                static_cast<LONG>(std::ceil(right)), static_cast<LONG>(std::ceil(bottom))};
}
