#pragma once
// WM_NOTIFY record of a slider, sent from its container window with that window's
// control id: code 11 while the position is about to change (a non-zero result
// refuses it), code 12 when the button is released (old and new the position).
#include <windows.h>

struct ZySliderPosNotify {
    enum : UINT { kCodeChanging = 11, kCodeReleased = 12 };
    NMHDR hdr;
    int elementId;
    int oldPos;
    int newPos;
    int result;
};
