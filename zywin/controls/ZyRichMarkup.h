#pragma once
// Turns rich-text markup (an XML element whose children are tags and texts) into a flat
// list of items. Tag names compare without case. The GDI flavour knows "s" (size step)
// and "g" (vertical alignment); the GDI+ flavour knows "img" instead.
#include <vector>

#include "zywin/controls/ZyRichItem.h"

class TiXmlElement;

class ZyRichMarkup {
public:
    enum Flavour { kGdi, kGdiplus };
    // Deeper nesting is logged and not drawn, so hostile markup cannot exhaust the stack.
    enum { kMaxDepth = 64 };

    // The items of the root's children in document order; the root's own tag applies
    // no formatting.
    static std::vector<ZyRichItem> Parse(const TiXmlElement* root, WORD defaultFont, Flavour flavour);

private:
    struct State {
        WORD font;
        int align;
        COLORREF color;
    };
    static void ParseChildren(const TiXmlElement* element, const State& state, Flavour flavour, int depth,
                              std::vector<ZyRichItem>* out);
    static void ParseElement(const TiXmlElement* element, const State& state, Flavour flavour, int depth,
                             std::vector<ZyRichItem>* out);
    // The first text among the element's children, as links show it.
    static const char* FirstText(const TiXmlElement* element);
};
