/*
 * Places a separately supplied window over the element while the host reports itself translucent,
 * and leaves the work to the base class otherwise. In the translucent case destroy, position and
 * show messages act on realWnd_ instead of the child found by id. Positions are converted from
 * client to screen coordinates through a host window that the container is asked for. Messages of
 * the host window arrive separately and move or show the same window.
 */
#include "zywin/controls/CZyRealWndEx.h"

#include <cstring>

#include "zywin/controls/ZyRealWndMoveNotify.h"
#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyHostRequest.h"

namespace {
// SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW
const UINT kShowAgain = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW;
}  // namespace

CZyWindow* CZyRealWndEx::NewIfTag(const char* tag) {
    return (tag && std::strcmp(tag, "realwndex") == 0) ? new CZyRealWndEx : nullptr;
}

bool CZyRealWndEx::IsHostTranslucent() const {
    return containerWnd_ && SendMessageW(containerWnd_, ZyMsgIsTranslucent, 0, 0) != 0;
}

BOOL CZyRealWndEx::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const bool own = message == WM_DESTROY || message == WM_WINDOWPOSCHANGED || message == WM_SHOWWINDOW;
    // The host is asked anew for each of these three messages, so a change of translucency takes
    // effect at the next one. Other messages skip the question.
    if (!own || !IsHostTranslucent()) return CZyRealWnd::HandleMessage(window, message, wParam, lParam, result);
    switch (message) {
    case WM_DESTROY:
        DestroyRealWindow();
        break;
    case WM_WINDOWPOSCHANGED:
        OnPlacedTranslucent(reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    default:
        OnShowTranslucent(wParam != 0);
        break;
    }
    return Handled(result, 0);
}

void CZyRealWndEx::DestroyRealWindow() {
    if (!realWnd_ || !IsWindow(realWnd_)) return;
    ShowWindow(realWnd_, SW_HIDE);
    DestroyWindow(realWnd_);
    // Cleared so that later calls, which test realWnd_ first, do not use a destroyed handle.
    realWnd_ = nullptr;
}

void CZyRealWndEx::OnPlacedTranslucent(const WINDOWPOS* pos) {
    if (!containerWnd_) return;
    const RECT old = rect_;
    CZyWindow::OnWindowPosChanged(pos);
    if (EqualRect(&old, &rect_)) return;
    // The host field starts as null and stays so if nobody answers, which ends the placement below
    // with rect_ already updated but no notification sent.
    ZyRealWndHostQuery query = {nullptr, POINT{rect_.left, rect_.top}, realWnd_, rect_};
    ZyHostRequest::Send(containerWnd_, ZyMsgGetHostWindow, 0, reinterpret_cast<LPARAM>(&query), &query);
    if (!query.host) return;
    // Turns the element's corner into screen coordinates in place: with the host's client area at
    // 300, 200 on screen, an element at 10, 20 gives 310, 220.
    ClientToScreen(query.host, &query.origin);
    if (realWnd_ && IsWindow(realWnd_))
        SetWindowPos(realWnd_, nullptr, query.origin.x, query.origin.y, rect_.right - rect_.left,
                     rect_.bottom - rect_.top, SWP_NOREDRAW);
    ZyRealWndMoveNotify notify = {};
    notify.hdr.hwndFrom = containerWnd_;
    notify.hdr.idFrom = static_cast<UINT_PTR>(-1);
    notify.hdr.code = ZyRealWndMoveNotify::kCode;
    notify.elementId = id_;
    notify.rect = rect_;
    SendMessageW(containerWnd_, WM_NOTIFY, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&notify));
    if (realWnd_ && IsWindow(realWnd_) && IsWindowVisible(realWnd_)) ShowRealWindowAgain();
}

void CZyRealWndEx::ShowRealWindowAgain() { SetWindowPos(realWnd_, nullptr, 0, 0, 0, 0, kShowAgain); }

void CZyRealWndEx::OnShowTranslucent(bool show) {
    OnShowWindow(show);
    // Showing needs visible ancestors, while hiding always goes through to the window.
    if (show && !IsVisible(true)) return;
    if (!realWnd_ || !IsWindow(realWnd_)) return;
    if (show) ShowRealWindowAgain();
    else ShowWindow(realWnd_, SW_HIDE);
}

void CZyRealWndEx::MoveRealWindow(int x, int y) {
    // Callers must have checked realWnd_ already; size comes from the element, so only the
    // position varies.
    MoveWindow(realWnd_, x, y, rect_.right - rect_.left, rect_.bottom - rect_.top, TRUE);
}

void CZyRealWndEx::OnHostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!realWnd_ || !IsWindow(realWnd_)) return;
    switch (message) {
    case WM_MOVE:
        // The casts to short keep the sign, as coordinates can be negative on a monitor left of or
        // above the primary one: a low word of 0xFF9C is -100, not 65436.
        MoveRealWindow(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_SHOWWINDOW:
        // Goes through the element's own message handling, so the ancestor check applies too. An
        // element that is itself hidden gets 0 even when the host is being shown.
        SendElementMessage(WM_SHOWWINDOW, (wParam != 0 && !(state_ & kStateHidden)) ? 1 : 0, 0);
        break;
    case WM_WINDOWPOSCHANGED:
        if (const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam))
            MoveRealWindow(rect_.left + pos->x, rect_.top + pos->y);
        break;
    default:
        break;
    }
}
