#pragma once
// WM_NOTIFY record of a tab control before it switches pages (code 5), sent from its
// container window with that window's control id; a non-zero result refuses the switch.
#include <windows.h>

struct ZyTabSelChangeNotify {
    enum : UINT { kCode = 5 };
    NMHDR hdr;
    int elementId;
    int newIndex;
    int oldIndex;
    int result;
};
