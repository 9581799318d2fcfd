#pragma once
// Registered window messages that route the mouse to items inside hosting elements
// (lists, list items, scroll windows); registered once when the program starts.
#include <windows.h>

// wParam, lParam: the point in client coordinates (lParam packed as for WM_MOUSEMOVE).
extern const UINT ZyItemMouseMoveMessage;
// Told to the hovered item when the hover moves to another one.
extern const UINT ZyItemHoverChangedMessage;
// Told to the hovered item when the pointer leaves its container.
extern const UINT ZyItemMouseLeaveMessage;
