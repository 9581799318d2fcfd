#pragma once
// Parses the UI's XML texts (layouts, skin, style, string and colour documents, menus,
// rich-text markups), which come from the skin DLL or data files a user can replace.
// A text nested deeper than kMaxDepth elements is refused before the parser sees it:
// the parser and the element tree recurse once per level, and a hostile depth would
// exhaust the stack. The refusal is logged and leaves the document in its error state,
// as any other parse error does.
#include <tinyxml.h>

class ZyXmlText {
public:
    // Far beyond any real layout; every loader stays fast and within its stack below it.
    static const int kMaxDepth = 256;

    // TiXmlDocument::Parse as UTF-8 after the depth check; true when the text parsed.
    static bool Parse(TiXmlDocument& document, const char* text);

    // The deepest element nesting of the text, counted at most up to `stopAt`. It follows
    // the parser where a node ends (comments at "-->", CDATA at "]]>", declarations and
    // other "<?" or "<!" nodes at their first ">", quoted values after "=" at their
    // quote) and counts every other element start, so it never answers below the
    // parser's depth.
    static int NestingDepth(const char* text, int stopAt);
};
