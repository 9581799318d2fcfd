#pragma once
// WM_NOTIFY record of an element's hover (kind 3, on every mouse move over it) or leave
// (kind 4) notice, sent from the container window with its control id.
#include <windows.h>

struct ZyHoverNotify {
    enum : UINT { kCode = 6 };
    enum { kKindHover = 3, kKindLeave = 4 };
    NMHDR hdr;
    int elementId;
    const char* sourceClass;  // "wnd"
    int kind;
};
