#pragma once
// A named style class of the style document: colours by state, fonts, text mode,
// margins, cursor, skin and the GDI+ text settings that elements paint with. Loading
// a style ends with the colour override of the colour set of the same name.
#include <windows.h>

#include "CStringA.h"
#include "zywin/core/CZyObject.h"

class ZyStyle : public CZyObject {
public:
    ZyStyle() = default;
    ZyStyle(const ZyStyle&) = default;
    ZyStyle& operator=(const ZyStyle&) = default;

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "style"; }
    // Takes the colours of the colour set named like the style, unset ones included.
    void OnAttributesLoaded() override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    COLORREF crBg = CLR_INVALID;
    COLORREF crBgHover = CLR_INVALID;
    COLORREF crBgDisable = CLR_INVALID;
    COLORREF crBgPush = CLR_INVALID;
    COLORREF crText = CLR_INVALID;
    COLORREF crHover = CLR_INVALID;
    COLORREF crDisabled = 0xCCCCCC;
    COLORREF crPush = CLR_INVALID;
    UINT textMode = DT_SINGLELINE | DT_BOTTOM;
    WORD font = 0;
    WORD hoverFont = 0;
    WORD pushFont = 0;
    int xMargin = 0;
    int yMargin = 0;
    int spacing = 0;
    int lineSpacing = 20;
    LPCWSTR cursor = IDC_ARROW;
    CStringA skin;
    int shadow = 0;
    int gdiplus = 0;
    int gdiplusCalcText = 0;
    int yaheiResizeDisable = 0;
    int textRenderingHint = 0;
    COLORREF crShadow = 0x010101;
    int alphaBg = 255;
    int alphaText = 254;
    int bgGdiplus = 0;
    UINT textModeEx = 0;
    CStringA name;
};
