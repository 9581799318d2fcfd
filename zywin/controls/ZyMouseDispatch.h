#pragma once
// Hands a mouse element message of a list or a list row to the matching handler of T,
// with the point made local by subtracting `origin`. T declares this function a friend
// and has OnMouseMove, OnMouseLeave, OnLButtonDown, OnLButtonUp, OnLButtonDblClk,
// OnRButtonDown and OnRButtonUp. False for any other message.
#include <windows.h>

template <class T>
bool DispatchMouseMessage(T& target, UINT message, WPARAM wParam, LPARAM lParam, POINT origin) {
    const POINT p = {static_cast<short>(LOWORD(lParam)) - origin.x, static_cast<short>(HIWORD(lParam)) - origin.y};
    switch (message) {
    case WM_MOUSEMOVE: target.OnMouseMove(wParam, p); return true;
    case WM_MOUSELEAVE: target.OnMouseLeave(); return true;
    case WM_LBUTTONDOWN: target.OnLButtonDown(wParam, p); return true;
    case WM_LBUTTONUP: target.OnLButtonUp(wParam, p); return true;
    case WM_LBUTTONDBLCLK: target.OnLButtonDblClk(wParam, p); return true;
    case WM_RBUTTONDOWN: target.OnRButtonDown(wParam, p); return true;
    case WM_RBUTTONUP: target.OnRButtonUp(wParam, p); return true;
    default: return false;
    }
}
