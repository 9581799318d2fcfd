#pragma once
// Base of everything the framework loads from XML: elements, styles, colour sets, skins
// and layout parameters. Loading hands every attribute to SetAttribute, which a class
// overrides: it asks its base class first and handles the name itself only when the
// base answered with a negative result (see ZyAttrTable for the table it uses).
#include <windows.h>

class TiXmlElement;

class CZyObject {
public:
    CZyObject() {}
    virtual ~CZyObject() {}

    // Exact, case-sensitive comparison of the tag with the class's own name.
    virtual bool IsClass(const char* tag) const = 0;
    virtual const char* GetClassName() const = 0;
    // Every attribute in document order to SetAttribute (loading set), then
    // OnAttributesLoaded; 1, or 0 without an element.
    virtual int Load(const TiXmlElement* element);
    virtual void OnAttributesLoaded() {}
    // 0 handled, 1 handled and the element must repaint, E_FAIL name not known.
    virtual HRESULT SetAttribute(const char* name, const char* value, BOOL loading);

    // Decimal: leading blanks, optional sign, digits up to the first other character;
    // text without leading digits gives 0.
    static int ParseDecimal(const char* text);
    // Hexadecimal digits up to the end or `limit` characters (negative: no limit); any
    // other character makes the whole value 0.
    static DWORD ParseHex(const char* text, int limit = -1);
    // "RRGGBB" as three hexadecimal pairs -> COLORREF (red in the low byte). A pair cut
    // by the end of the text keeps the digits read; a pair past the end is 0.
    static COLORREF ParseColor(const char* text);

protected:
    // Shared tag test of the concrete classes.
    static bool IsTag(const char* tag, const char* className);
};
