#pragma once
// WM_NOTIFY record of a rich-text link click: the header (container window, its control
// id, code 1), the link's id and the control's tag.
#include <windows.h>

struct ZyLinkClickNotify {
    enum : UINT { kCode = 1 };
    NMHDR hdr;
    int linkId;
    const char* tag;
};
