#pragma once
// Private element messages between a list or scroll window and its scroll bar and rows.
#include <windows.h>

enum : UINT {
    // Bar -> parent: wParam = new position - old position, lParam = the bar when it is
    // horizontal, else 0.
    ZyMsgScrollChanged = 0x81F6,
    // Row -> parent: wParam = the row's handle; result = its position among the
    // parent's children, or -1.
    ZyMsgGetItemIndex = 0x81FA,
    // Bar -> parent: wParam WM_LBUTTONDOWN when the left button went down on the bar,
    // WM_LBUTTONUP when it came up.
    ZyMsgScrollBarButton = 0x81FB,
};
