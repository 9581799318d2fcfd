#pragma once
// A named colour set of one colour level: overrides the colours of the style of the
// same name when styles are loaded.
#include <windows.h>

#include "CStringA.h"
#include "zywin/core/CZyObject.h"

class ZyColor : public CZyObject {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "color"; }
    HRESULT SetAttribute(const char* attr, const char* value, BOOL loading) override;

    COLORREF crBg = CLR_INVALID;
    COLORREF crBgHover = CLR_INVALID;
    COLORREF crText = CLR_INVALID;
    COLORREF crHover = CLR_INVALID;
    COLORREF crDisabled = 0xCCCCCC;
    COLORREF crShadow = 0x010101;
    CStringA name;
};
