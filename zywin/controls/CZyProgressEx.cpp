/*
 * Extends the progress bar with a text printed after the percentage and an inset of its own, by
 * passing different arguments to the inherited Paint.
 */
#include "zywin/controls/CZyProgressEx.h"

#include "zywin/core/ZyAttrTable.h"

HRESULT CZyProgressEx::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyProgress::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyProgressEx>;
    static const A::Entry kTable[] = {
        {"extendtext", A::Text<&CZyProgressEx::extendText_, 0>},
        {"posimg_left", A::Decimal<&CZyProgressEx::barLeft_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

// The same inset serves the skinned and the plain bar, so "skinposx" has no effect here.
void CZyProgressEx::OnPaint(HDC dc) { Paint(dc, extendText_, BarInsets{barLeft_, barLeft_, kPlainInset}); }
