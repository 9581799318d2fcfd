/*
 * Makes a real child window follow a layout element. Position and visibility messages update the
 * element first and are then passed on to the window, which is found by control id in the
 * container. A move is also announced to the container through a notification.
 */
#include "zywin/controls/CZyRealWnd.h"

#include "zywin/controls/ZyControlNotify.h"
#include "zywin/controls/ZyRealWndMoveNotify.h"

BOOL CZyRealWnd::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        // Nothing is drawn for the element itself.
        return Handled(result, 0);
    case WM_DESTROY:
        // The window is only hidden; this class does not destroy it.
        ShowRealWindow(false);
        return Handled(result, 0);
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        return Handled(result, 0);
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != 0);
        // Shown only while every ancestor element is visible too.
        ShowRealWindow(wParam != 0 && IsVisible(true));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

HWND CZyRealWnd::GetRealWindow() const {
    if (!containerWnd_ || !IsWindow(containerWnd_)) return nullptr;
    // GetDlgItem finds direct children only, so the window must be an immediate child of the
    // container.
    HWND real = GetDlgItem(containerWnd_, id_);
    return real && IsWindow(real) ? real : nullptr;
}

void CZyRealWnd::ShowRealWindow(bool show) {
    if (HWND real = GetRealWindow()) ShowWindow(real, show ? SW_SHOW : SW_HIDE);
}

void CZyRealWnd::OnWindowPosChanged(const WINDOWPOS* pos) {
    const RECT old = rect_;
    CZyWindow::OnWindowPosChanged(pos);
    // An unchanged rectangle ends here, with neither a window move nor a notification.
    if (EqualRect(&old, &rect_)) return;
    HWND real = GetRealWindow();
    if (real)
        SetWindowPos(real, nullptr, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top,
                     SWP_NOZORDER | SWP_NOREDRAW);
    // Sent even when no real window exists, and before the repaint below, so a handler sees the
    // window already in its new place.
    SendMoveNotify();
    if (real && IsWindowVisible(real)) {
        InvalidateRect(real, nullptr, TRUE);
        // Moves and sizes nothing; SWP_FRAMECHANGED makes the window recalculate its frame after
        // the silent move above.
        SetWindowPos(real, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
}

void CZyRealWnd::SendMoveNotify() {
    ZyRealWndMoveNotify notify = {};
    notify.elementId = id_;
    notify.rect = rect_;
    ZyControlNotify::Send(containerWnd_, &notify.hdr, ZyRealWndMoveNotify::kCode);
}
