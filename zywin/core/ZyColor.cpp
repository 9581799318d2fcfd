/*
 * Reads the attributes of a colour set: the base class is asked first, and the table only when
 * that answers a negative result. A colour answers 1 (repaint), the name 0; an unknown attribute
 * gives E_FAIL.
 */
#include "zywin/core/ZyColor.h"

#include "zywin/core/ZyAttrTable.h"

HRESULT ZyColor::SetAttribute(const char* attr, const char* value, BOOL loading) {
    HRESULT hr = CZyObject::SetAttribute(attr, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<ZyColor>;
    static const A::Entry kTable[] = {
        {"crbg", A::Color<&ZyColor::crBg, 1>},
        {"crbghover", A::Color<&ZyColor::crBgHover, 1>},
        {"crtext", A::Color<&ZyColor::crText, 1>},
        {"crhover", A::Color<&ZyColor::crHover, 1>},
        {"crdisabled", A::Color<&ZyColor::crDisabled, 1>},
        {"crshadow", A::Color<&ZyColor::crShadow, 1>},
        {"name", A::Name<&ZyColor::name, 0>},
    };
    return A::Apply(kTable, *this, attr, value, loading);
}
