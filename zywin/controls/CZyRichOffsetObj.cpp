/*
 * Turns a length into whole lines down plus a remainder across.
 */
#include "zywin/controls/CZyRichOffsetObj.h"

#include <algorithm>
#include <cstring>

#include "zywin/core/CZyObject.h"

HRESULT CZyRichOffsetObj::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyRichtextObjBase::SetAttribute(name, value, loading);
    if (hr >= 0 || !name) return hr;
    if (std::strcmp(name, "length") != 0) return E_FAIL;
    length_ = CZyObject::ParseDecimal(value);
    return 0;
}

void CZyRichOffsetObj::Layout(HDC, RichPointF* pen, const RECT& bounds) {
    const float lineWidth = static_cast<float>(bounds.right - bounds.left);
    // With bounds 0 to 100, the pen at 80 and a length of 150, advance is 230: two lines down and
    // x at 30.
    const float advance = static_cast<float>(length_) + std::max(pen->x - static_cast<float>(bounds.left), 0.0f);
    // An empty width counts as no wrap, which also avoids dividing by zero.
    const int lines = lineWidth > 0 ? static_cast<int>(advance / lineWidth) : 0;
    pen->y += static_cast<float>(lines * GetLineHeight());
    pen->x = static_cast<float>(bounds.left) + advance - static_cast<float>(lines) * lineWidth;
}
