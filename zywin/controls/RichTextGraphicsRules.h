#pragma once
// The rules both rich text 2 drawing back ends share: colours and font by state, and
// how a measured text sits in its line box.
#include <windows.h>

#include "zywin/controls/ZyRichGeometry.h"

class ZyStyle;

class RichTextGraphicsRules {
public:
    struct Pick {
        COLORREF text;        // CLR_INVALID when the style sets none
        WORD font;            // font code, 0 the default font
        COLORREF background;  // CLR_INVALID: no background
    };

    // Disabled, hover or pushed, else normal. The GDI+ back end fills a background in
    // the normal state only.
    static Pick PickFor(const ZyStyle& style, DWORD state, bool gdiplus);

    // Right = left + width; with a box height and a lower text, the text mode's
    // DT_BOTTOM or DT_VCENTER places it (GDI+ widens a centred box by half a pixel up
    // and down); else the box takes the text's height.
    static void FitBox(RichRectF* box, float width, float height, UINT textMode, bool gdiplus);
};
