#pragma once
// One piece of rich-text markup after the tags are applied: a text run, a line break, a
// horizontal offset, a link or an image, with the font code, alignment and colour the
// enclosing tags gave it.
#include <windows.h>

#include "CString.h"
#include "CStringA.h"

struct ZyRichItem {
    enum Kind { kText, kBreak, kOffset, kLink, kImage };

    Kind kind = kText;
    CString text;  // run text, link text or image path
    WORD font = 0;
    // 1 top, 2 centre, 3 bottom of the line.
    int align = 1;
    // CLR_INVALID: the text colour the host prepared.
    COLORREF color = CLR_INVALID;
    int offset = 0;
    int linkId = 0;
    CStringA linkColor;
    CStringA linkHoverColor;
};
