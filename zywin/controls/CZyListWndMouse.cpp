// CZyListWnd: routing of the host's mouse messages to the rows and the bar, their hover
// and pressed states with the events they report, and the content drag.
#include <algorithm>
#include <cstdlib>

#include "zywin/controls/CZyListWnd.h"
#include "zywin/controls/CZyWindowScollBar.h"
#include "zywin/controls/ZyListNotify.h"
#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyHostRequest.h"

// Packs the point as two 16-bit halves, so a negative coordinate arrives intact only if the
// receiver sign-extends each half: -5 travels as 0xFFFB.
LRESULT CZyListWnd::SendToChild(CZyWindow* child, UINT message, WPARAM wParam, POINT local) {
    return child->SendElementMessage(message, wParam, MAKELPARAM(local.x, local.y));
}

int CZyListWnd::EventFor(const CZyWindow* child, int barEvent, int rowEvent) const {
    return IsOwnScrollBar(child) ? barEvent : rowEvent;
}

// Fills one record on the stack and sends it synchronously, so the record is valid only until the
// host's handler returns. For the bar the index is -1, because GetItemIndex counts rows only; the
// host tells it apart by event code and childClass.
void CZyListWnd::NotifyChildEvent(CZyWindow* child, int event) {
    if (!child) return;
    ZyListNotify notify = {};
    notify.hdr.hwndFrom = containerWnd_;
    notify.hdr.idFrom = static_cast<UINT_PTR>(-1);
    notify.hdr.code = ZyListNotify::kCode;
    notify.listId = id_;
    notify.event = event;
    notify.index = GetItemIndex(child->GetHandle());
    notify.listClass = GetClassName();
    notify.childId = child->GetId();
    notify.childClass = child->GetClassName();
    SendMessageW(containerWnd_, WM_NOTIFY, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&notify));
}

// Leaves hovered_ itself untouched: the caller must clear or overwrite it afterwards, or the same
// child would be left a second time.
void CZyListWnd::LeaveHovered() {
    CZyWindow* old = Live(hovered_);
    if (!old || old->IsDisabled(true)) return;
    ModifyChildState(old, 0, kStateHover);
    old->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    NotifyChildEvent(old, EventFor(old, ZyListNotify::kLeave, ZyListNotify::kRowLeave));
}

// Three modes in strict order: a pending content drag takes the move, then a pressed element keeps
// receiving moves wherever the pointer is, and only otherwise is the hover updated. The point is
// list-local here, as HitTestChild expects.
void CZyListWnd::OnMouseMove(WPARAM wParam, POINT point) {
    if (dragPending_ && scrollByDrag_ == 1) {
        DragScroll(wParam, point);
        return;
    }
    if (CZyWindow* pressed = Live(pressed_)) {
        SendToChild(pressed, WM_MOUSEMOVE, wParam, point);
        return;
    }
    const UINT hitHandle = HitTestChild(point.x, point.y, 1);
    CZyWindow* hit = Live(hitHandle);
    if (!hit) {
        if (hovered_ == 0) return;
        LeaveHovered();
        hovered_ = 0;
        return;
    }
    const bool disabled = hit->IsDisabled(true);
    if (!disabled) SendToChild(hit, WM_MOUSEMOVE, wParam, point);
    // Still on the same element: it has had its move, and enter, tip and hover state are not
    // repeated.
    if (hitHandle == hovered_) return;
    // Must run before hovered_ is overwritten below, since it finds the old element through that
    // field.
    LeaveHovered();
    NotifyChildEvent(hit, EventFor(hit, ZyListNotify::kEnter, ZyListNotify::kRowEnter));
    if (!disabled) ModifyChildState(hit, kStateHover, 0);
    hovered_ = hitHandle;
    const CString tip = hit->GetTipText();
    if (containerWnd_) ZyHostRequest::Send(containerWnd_, ZyMsgSetTipText, reinterpret_cast<WPARAM>(tip.GetString()), 0, tip.GetString());
}

// Clears every mouse state but reports at most one leave event. A press takes precedence over the
// hover, and if the pressed element has died meanwhile, nothing is reported even when another one
// was hovered. The hovered_ and pressed_ handles are already zero when the host is told.
void CZyListWnd::OnMouseLeave() {
    const UINT pressedHandle = pressed_;
    CZyWindow* hovered = Live(hovered_);
    if (hovered) {
        ModifyChildState(hovered, 0, kStateHover);
        hovered->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    }
    hovered_ = 0;
    CZyWindow* pressed = Live(pressed_);
    if (pressed) ModifyChildState(pressed, 0, kStatePushed);
    pressed_ = 0;
    if (pressedHandle) {
        if (pressed) NotifyChildEvent(pressed, EventFor(pressed, ZyListNotify::kLeave, ZyListNotify::kRowLeave));
    } else if (hovered) {
        NotifyChildEvent(hovered, EventFor(hovered, ZyListNotify::kLeave, ZyListNotify::kRowLeave));
    }
    rightPressed_ = 0;
    dragPending_ = false;
}

void CZyListWnd::OnLButtonDown(WPARAM wParam, POINT point) {
    const UINT hitHandle = HitTestChild(point.x, point.y, 1);
    CZyWindow* hit = Live(hitHandle);
    if (hit && !hit->IsDisabled(true)) {
        pressed_ = hitHandle;
        ModifyChildState(hit, kStatePushed, 0);
        SendToChild(hit, WM_LBUTTONDOWN, wParam, point);
        NotifyChildEvent(hit, EventFor(hit, ZyListNotify::kLButtonDown, ZyListNotify::kRowLButtonDown));
    }
    // The bar does its own dragging, so a press on it never arms the content drag. A press on
    // empty space or on a disabled row does, though it sets no pressed_.
    if (hit && IsOwnScrollBar(hit)) return;
    if (scrollByDrag_ == 1) {
        dragPending_ = true;
        dragMoved_ = false;
        dragAnchor_ = point;
    }
}

void CZyListWnd::OnLButtonUp(WPARAM wParam, POINT point) {
    if (dragPending_ && scrollByDrag_ == 1) {
        dragPending_ = false;
        // A drag that moved the content is no click: only the hover is refreshed.
        if (dragMoved_) {
            // dragPending_ is false by now and CancelPressForDrag has zeroed pressed_, so this
            // call reaches the hover branch and finds the row now under the pointer.
            OnMouseMove(wParam, point);
            return;
        }
    }
    if (!pressed_) return;
    CZyWindow* pressed = Live(pressed_);
    if (!pressed) {
        pressed_ = 0;
        return;
    }
    ModifyChildState(pressed, 0, kStatePushed);
    SendToChild(pressed, WM_LBUTTONUP, wParam, point);
    // A click needs the release over the element that was pressed, compared by handle. pressed_ is
    // cleared before the event goes out, so a host that re-enters the list finds no press in
    // progress.
    if (HitTestChild(point.x, point.y, 1) == pressed_) {
        pressed_ = 0;
        NotifyChildEvent(pressed, EventFor(pressed, ZyListNotify::kClick, ZyListNotify::kRowClick));
        return;
    }
    // While pressed, the element took all moves and hovered_ was not updated. Its hover is
    // therefore dropped here, and the next move enters whatever lies under the pointer.
    ModifyChildState(pressed, 0, kStateHover);
    pressed->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    if (hovered_ == pressed_) hovered_ = 0;
    pressed_ = 0;
    NotifyChildEvent(pressed, EventFor(pressed, ZyListNotify::kLeave, ZyListNotify::kRowLeave));
}

void CZyListWnd::OnLButtonDblClk(WPARAM wParam, POINT point) {
    CZyWindow* hit = Live(HitTestChild(point.x, point.y, 1));
    if (!hit) return;
    SendToChild(hit, WM_LBUTTONDBLCLK, wParam, point);
    NotifyChildEvent(hit, EventFor(hit, ZyListNotify::kDblClk, ZyListNotify::kRowDblClk));
}

void CZyListWnd::OnRButtonDown(WPARAM wParam, POINT point) {
    const UINT hitHandle = HitTestChild(point.x, point.y, 1);
    CZyWindow* hit = Live(hitHandle);
    if (!hit) return;
    rightPressed_ = hitHandle;
    SendToChild(hit, WM_RBUTTONDOWN, wParam, point);
    NotifyChildEvent(hit, EventFor(hit, ZyListNotify::kRButtonDown, ZyListNotify::kRowRButtonDown));
}

// Reports the release only over the element that took the right press; the remembered handle is
// dropped in either case.
void CZyListWnd::OnRButtonUp(WPARAM wParam, POINT point) {
    const UINT hitHandle = HitTestChild(point.x, point.y, 1);
    CZyWindow* hit = Live(hitHandle);
    if (hit && hitHandle == rightPressed_) {
        SendToChild(hit, WM_RBUTTONUP, wParam, point);
        NotifyChildEvent(hit, EventFor(hit, ZyListNotify::kRButtonUp, ZyListNotify::kRowRButtonUp));
    }
    rightPressed_ = 0;
}

// --- Content drag -----------------------------------------------------------------------------

void CZyListWnd::DragScroll(WPARAM, POINT point) {
    if (!bar_) return;
    // Movement along the scrolling axis since the last step that scrolled, positive for down or
    // right.
    const int moved = layoutMode_ == 1 ? point.x - dragAnchor_.x : point.y - dragAnchor_.y;
    const int distance = std::abs(moved);
    const int position = bar_->GetPos();
    const int maximum = bar_->GetMax();
    // The step is the content's shift, clamped so that position - step stays within 0 and maximum.
    // With position 30 and maximum 100, dragging down 50 gives step 30 and position 0; dragging up
    // 20 gives -20 and position 50; dragging up 80 gives -70 and position 100.
    int step;
    // Pointer down (or right): the content follows it back towards the start.
    if (moved > 0) step = std::min(distance, position);
    else step = (distance + position >= maximum) ? position - maximum : -distance;
    // Nothing can move, so the press survives and a release can still be a click. The anchor also
    // stays where it was.
    if (step == 0) return;
    CancelPressForDrag();
    dragMoved_ = true;
    bar_->SetPos(position - step);
    PlaceItems(step, false);
    // The next move is measured from here; keeping the old anchor would apply the same distance
    // again.
    dragAnchor_ = point;
}

// Ends hover and press without telling the host. A hovered element other than the pressed one gets
// its own leave message, and the pressed one gets exactly one. Zeroing pressed_ is what keeps the
// later release from becoming a click.
void CZyListWnd::CancelPressForDrag() {
    CZyWindow* hovered = Live(hovered_);
    if (hovered && hovered_ != pressed_) {
        ModifyChildState(hovered, 0, kStateHover);
        hovered->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    }
    if (CZyWindow* pressed = Live(pressed_)) {
        ModifyChildState(pressed, 0, kStatePushed | kStateHover);
        pressed->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    }
    hovered_ = 0;
    pressed_ = 0;
}
