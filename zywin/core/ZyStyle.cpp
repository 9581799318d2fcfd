/*
 * Fills a style from its attributes, one SetAttribute call for each name and value, and lets a
 * colour set of the same name override part of the result. The override looks the set up by
 * `name`, so OnAttributesLoaded must run after the attributes are set; colours set later would
 * replace its own.
 */
#include "zywin/core/ZyStyle.h"

#include <cstring>

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyColor.h"
#include "zywin/core/ZyColorTable.h"

// Six colours are replaced, while crBgDisable, crBgPush and crPush keep what the attributes gave:
// with a matching set, a "crtext" attribute is lost but a "crpush" one stays.
void ZyStyle::OnAttributesLoaded() {
    const ZyColor* colors = ZyColorTable::Instance().GetColor(name);
    if (!colors) return;
    crBg = colors->crBg;
    crBgHover = colors->crBgHover;
    crText = colors->crText;
    crHover = colors->crHover;
    crDisabled = colors->crDisabled;
    crShadow = colors->crShadow;
}

// The base class is asked first, and only an attribute it answers with a failure code reaches the
// table, so an entry for a name the base accepts has no effect.
HRESULT ZyStyle::SetAttribute(const char* attr, const char* value, BOOL loading) {
    HRESULT hr = CZyObject::SetAttribute(attr, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<ZyStyle>;
    static const A::Entry kTable[] = {
        {"crbg", A::Color<&ZyStyle::crBg, 1>},
        {"crbghover", A::Color<&ZyStyle::crBgHover, 1>},
        {"crbgdisable", A::Color<&ZyStyle::crBgDisable, 1>},
        {"crbgpush", A::Color<&ZyStyle::crBgPush, 1>},
        {"crtext", A::Color<&ZyStyle::crText, 1>},
        {"crhover", A::Color<&ZyStyle::crHover, 1>},
        {"crdisabled", A::Color<&ZyStyle::crDisabled, 1>},
        {"crpush", A::Color<&ZyStyle::crPush, 1>},
        {"textmode", A::TextMode<&ZyStyle::textMode, 0>},
        {"font", A::HexWord<&ZyStyle::font, 0>},
        {"hoverfont", A::HexWord<&ZyStyle::hoverFont, 0>},
        {"pushfont", A::HexWord<&ZyStyle::pushFont, 0>},
        {"x-margin", A::Decimal<&ZyStyle::xMargin, 0>},
        {"y-margin", A::Decimal<&ZyStyle::yMargin, 0>},
        {"margin", [](ZyStyle& s, const char* v, BOOL) -> HRESULT {
             // Sets both, so order counts: "margin" 4 then "x-margin" 2 gives 2 and 4, the other
             // order 4 and 4.
             s.xMargin = s.yMargin = ParseDecimal(v);
             return 0;
         }},
        {"spacing", A::Decimal<&ZyStyle::spacing, 0>},
        {"linespacing", A::Decimal<&ZyStyle::lineSpacing, 0>},
        {"cursor", [](ZyStyle& s, const char* v, BOOL) -> HRESULT {
             // The comparison is exact; any other value fails and leaves the cursor as it was.
             if (std::strcmp(v, "hand") == 0) s.cursor = IDC_HAND;
             else if (std::strcmp(v, "arrow") == 0) s.cursor = IDC_ARROW;
             else return E_FAIL;
             return 1;
         }},
        {"skin", A::Name<&ZyStyle::skin, 0>},
        {"shadow", A::Decimal<&ZyStyle::shadow, 0>},
        {"gdiplus", A::Decimal<&ZyStyle::gdiplus, 0>},
        {"gdipluscalctxt", A::Decimal<&ZyStyle::gdiplusCalcText, 0>},
        {"yhresizedisable", A::Decimal<&ZyStyle::yaheiResizeDisable, 0>},
        {"gditxtrndhit", A::Decimal<&ZyStyle::textRenderingHint, 0>},
        {"crshadow", A::Color<&ZyStyle::crShadow, 1>},
        {"alphabg", A::Decimal<&ZyStyle::alphaBg, 0>},
        {"alphatxt", A::Decimal<&ZyStyle::alphaText, 0>},
        {"bggdiplus", A::Decimal<&ZyStyle::bgGdiplus, 0>},
        {"textmodeex", A::TextMode<&ZyStyle::textModeEx, 0>},
        {"name", A::Name<&ZyStyle::name, 0>},
    };
    return A::Apply(kTable, *this, attr, value, loading);
}
