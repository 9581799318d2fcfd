#pragma once
// WM_NOTIFY record of a real-window placeholder that moved (code 2), sent from its
// container window with that window's control id; the rectangle is the new one.
#include <windows.h>

struct ZyRealWndMoveNotify {
    enum : UINT { kCode = 2 };
    NMHDR hdr;
    int elementId;
    RECT rect;
};
