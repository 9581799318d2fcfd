/*
 * Adds a title and a hide flag to the dialog's attributes; its table is tried only when the dialog
 * returns a negative result.
 */
#include "zywin/controls/CZyTab.h"

#include "zywin/core/ZyAttrTable.h"

HRESULT CZyTab::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyDialog::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyTab>;
    static const A::Entry kTable[] = {
        {"title", A::Text<&CZyTab::title_, 1>},
        {"hide", A::Decimal<&CZyTab::hidden_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}
