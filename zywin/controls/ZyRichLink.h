#pragma once
// One laid-out link of a rich-text control: its text, id, where it was placed and its
// own colours (empty: the link style's).
#include <windows.h>

#include "CString.h"
#include "CStringA.h"

struct ZyRichLink {
    CString text;
    int id = 0;
    RECT rect = {0, 0, 0, 0};
    // The unrounded placement, for controls that draw with GDI+.
    float x = 0, y = 0, width = 0, height = 0;
    CStringA color;
    CStringA hoverColor;
};
