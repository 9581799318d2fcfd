// CZyWindow: redraw requests and hover notices to the container window.
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyHoverNotify.h"
#include "zywin/core/ZyRedrawNotify.h"

namespace {

LRESULT SendRedraw(HWND window, int id, UINT handle, const RECT& rect) {
    ZyRedrawNotify notify = {};
    notify.hdr.hwndFrom = nullptr;
    // Going through INT_PTR keeps the sign of a negative id when it widens to 64 bits.
    notify.hdr.idFrom = static_cast<UINT_PTR>(static_cast<INT_PTR>(id));
    notify.hdr.code = ZyRedrawNotify::kCode;
    notify.element = handle;
    notify.rect = rect;
    // SendMessageW returns only after the receiver has finished, so the structure can live on the
    // stack; a receiver must not keep the pointer.
    return SendMessageW(window, WM_NOTIFY, static_cast<WPARAM>(static_cast<INT_PTR>(id)),
                        reinterpret_cast<LPARAM>(&notify));
}

}  // namespace

LRESULT CZyWindow::NotifyRedrawRect(const RECT& rect) {
    // A hidden element and a destroyed container window both give 0, while an element without any
    // container window gives 1. Otherwise the receiver's answer is returned.
    if (!IsVisible(true)) return 0;
    if (!containerWnd_) return 1;
    if (!IsWindow(containerWnd_)) return 0;
    return SendRedraw(containerWnd_, id_, handle_, rect);
}

// Unlike NotifyRedrawRect, this does not test visibility, so a hidden element sends its request
// too.
LRESULT CZyWindow::NotifyRedraw() { return SendRedraw(containerWnd_, id_, handle_, rect_); }

void CZyWindow::OnMouseMove(POINT) {
    // The notice goes out on every move, not just on entry.
    if (notify_ & kNotifyHover) SendHoverNotify(ZyHoverNotify::kKindHover);
}

void CZyWindow::OnMouseLeave() {
    if (notify_ & kNotifyLeave) SendHoverNotify(ZyHoverNotify::kKindLeave);
}

void CZyWindow::SendHoverNotify(int kind) {
    // The header and wParam carry the container's control id; the element's own id travels in
    // elementId.
    const int controlId = GetDlgCtrlID(containerWnd_);
    ZyHoverNotify notify = {};
    notify.hdr.hwndFrom = containerWnd_;
    notify.hdr.idFrom = static_cast<UINT_PTR>(static_cast<INT_PTR>(controlId));
    notify.hdr.code = ZyHoverNotify::kCode;
    notify.elementId = id_;
    notify.sourceClass = "wnd";
    notify.kind = kind;
    SendMessageW(containerWnd_, WM_NOTIFY, static_cast<WPARAM>(static_cast<INT_PTR>(controlId)),
                 reinterpret_cast<LPARAM>(&notify));
}
