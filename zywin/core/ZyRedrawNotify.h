#pragma once
// WM_NOTIFY record of an element's redraw request (code 1000, wParam the element id,
// no sender window). The rectangle is in the container window's client coordinates.
#include <windows.h>

struct ZyRedrawNotify {
    enum : UINT { kCode = 1000 };
    NMHDR hdr;
    UINT element;
    RECT rect;
};
