#pragma once
// WM_NOTIFY record of list events (code 14, idFrom -1), sent to the host window. The
// list sends the short form for its rows and its bar; a row sends the long form
// (ZyListNotifyEx) for the elements inside it. The event number tells them apart.
#include <windows.h>

struct ZyListNotify {
    enum : UINT { kCode = 14 };
    // Short form: the events of the bar and of a row.
    enum Event {
        kClick = 1,
        kLButtonDown = 2,
        kRButtonUp = 3,
        kRButtonDown = 4,
        kEnter = 5,
        kLeave = 6,
        kDblClk = 7,
        kRowEnter = 21,
        kRowLButtonDown = 22,
        kRowClick = 23,
        kRowRButtonDown = 24,
        kRowRButtonUp = 25,
        kRowLeave = 26,
        kRowDblClk = 27,
    };
    // Long form: events of an element inside a row.
    enum ItemEvent {
        kItemFirst = 101,
        kItemMouseMove = 101,
        kItemLButtonDown = 102,
        kItemClick = 103,
        kItemRButtonDown = 104,
        kItemRButtonUp = 105,
        kItemLeave = 106,
        kItemDblClk = 107,
    };

    NMHDR hdr;
    int listId;
    int event;
    int index;               // position among the list's children; -1 for the bar
    const char* listClass;
    int childId;
    const char* childClass;
};

struct ZyListNotifyEx : ZyListNotify {
    int elementId;
    const char* elementClass;
    int checked;   // 1 for a checked "check" element
    int uniqueId;  // a check element's "unique_id"
};
