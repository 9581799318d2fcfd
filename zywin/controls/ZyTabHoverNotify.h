#pragma once
// WM_NOTIFY record of a tab control whose hovered tab changed (code 10): new and old
// hover index, -1 for none. The result is not read.
#include <windows.h>

struct ZyTabHoverNotify {
    enum : UINT { kCode = 10 };
    NMHDR hdr;
    int elementId;
    int newIndex;
    int oldIndex;
    int result;
};
