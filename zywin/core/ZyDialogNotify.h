#pragma once
// WM_NOTIFY record a dialog view sends its own window about an element event (wParam
// and idFrom -1). The concrete dialog's message map reads it; the view ignores it.
#include <windows.h>

struct ZyDialogNotify {
    enum : UINT {
        kClick = 1,          // released over the element it went down on; also IDOK/IDCANCEL
        kMouseMove = 3,      // every move over an element
        kLeave = 4,          // hover moved away, released elsewhere, or the mouse left
        kLButtonDown = 7,
        kLButtonDblClk = 8,
        kRButtonDown = 9,
        kRButtonUp = 13,     // released over the element it went down on
    };
    NMHDR hdr;
    int id;           // the element's id
    const char* tag;  // class name for codes 1 and 8, "" for IDOK/IDCANCEL, else null
};
