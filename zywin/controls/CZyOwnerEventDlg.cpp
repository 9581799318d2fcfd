/*
 * Routes the mouse messages a dialog receives to its child controls and reports them to an
 * optional listener. ChildAt finds the target, ChangeState updates its hover or pushed look, the
 * message is forwarded, and the listener is called last. Hovered, pressed and right-pressed
 * children are remembered as handles and looked up again for each message, so a child destroyed in
 * between is simply not found. A left press captures later moves until the release or until the
 * mouse leaves.
 */
#include "zywin/controls/CZyOwnerEventDlg.h"

#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyHostRequest.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace {

// The casts to short keep the sign: a low word of 0xFFFB becomes -5, where LOWORD alone would give
// 65531.
POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

}  // namespace

// ---- Listener defaults: nothing ------------------------------------------------------------

void CZyOwnerEventDlg::IChildCtrlEventListener::OnChildLButtonDown(CZyOwnerEventDlg*, CZyWindow*, const POINT*) {}
void CZyOwnerEventDlg::IChildCtrlEventListener::OnChildLButtonUp(CZyOwnerEventDlg*, CZyWindow*, const POINT*) {}
void CZyOwnerEventDlg::IChildCtrlEventListener::OnChildRButtonDown(CZyOwnerEventDlg*, CZyWindow*, const POINT*) {}
void CZyOwnerEventDlg::IChildCtrlEventListener::OnChildRButtonUp(CZyOwnerEventDlg*, CZyWindow*, const POINT*) {}
void CZyOwnerEventDlg::IChildCtrlEventListener::OnChildMouseEnter(CZyOwnerEventDlg*, CZyWindow*, const POINT*) {}
void CZyOwnerEventDlg::IChildCtrlEventListener::OnChildMouseLeave(CZyOwnerEventDlg*, CZyWindow*) {}
void CZyOwnerEventDlg::IChildCtrlEventListener::OnChildMouseWheel(CZyOwnerEventDlg*, CZyWindow*, short, WORD,
                                                                  const POINT*) {}
void CZyOwnerEventDlg::IChildCtrlEventListener::OnChildLButtonDblClk(CZyOwnerEventDlg*, CZyWindow*, const POINT*) {}
void CZyOwnerEventDlg::IChildCtrlEventListener::OnChildMouseMove(CZyOwnerEventDlg*, CZyWindow*, const POINT*) {}

// ---- Element slots -----------------------------------------------------------------------

CString CZyOwnerEventDlg::GetTipText() {
    CZyWindow* hovered = Live(hovered_);
    // The hovered child's tip stands in for the dialog's own, even when that tip is empty or the
    // child is disabled.
    return hovered ? hovered->GetTipText() : CZyDialog::GetTipText();
}

void CZyOwnerEventDlg::UpdateCursor() {
    CZyWindow* hovered = Live(hovered_);
    if (hovered && !hovered->IsDisabled(true))
        hovered->UpdateCursor();
    else
        CZyDialog::UpdateCursor();
}

// Calls the plain element test and bypasses CZyDialog's, so the container itself is the target and
// its children are found later by ChildAt.
UINT CZyOwnerEventDlg::HitTest(int x, int y, LPARAM extra) { return CZyWindow::HitTest(x, y, extra); }

// Handle 0 means none and is never looked up.
CZyWindow* CZyOwnerEventDlg::Live(UINT handle) { return handle ? ZyWindowRegistry::Instance().Lookup(handle) : nullptr; }

// The redraw is requested after the state has changed, and only for a child whose look depends on
// it.
void CZyOwnerEventDlg::ChangeState(CZyWindow* child, DWORD add, DWORD remove) {
    child->ModifyState(add, remove);
    if (child->NeedsStateRedraw()) child->NotifyRedrawRect(child->Rect());
}

// Searches from the last child to the first, so where two overlap the later one wins. Hidden and
// transparent children are skipped and let the point through to those before them.
CZyWindow* CZyOwnerEventDlg::ChildAt(POINT point) {
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        CZyWindow* child = GetChildAt(i);
        if (!child || !child->IsVisible(false) || child->IsTransparent()) continue;
        if (child->HitTest(point.x, point.y, 1)) return child;
    }
    return nullptr;
}

// Mouse messages count as handled even when no child is under the pointer, so they do not reach
// CZyDialog's handler.
BOOL CZyOwnerEventDlg::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_MOUSEMOVE:
            OnMouseMoveMsg(wParam, lParam);
            return Handled(result, 0);
        case WM_LBUTTONDOWN:
            OnLButtonDownMsg(wParam, lParam);
            return Handled(result, 0);
        case WM_LBUTTONUP:
            OnLButtonUpMsg(wParam, lParam);
            return Handled(result, 0);
        case WM_RBUTTONDOWN:
            OnRButtonDownMsg(wParam, lParam);
            return Handled(result, 0);
        case WM_RBUTTONUP:
            OnRButtonUpMsg(wParam, lParam);
            return Handled(result, 0);
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClkMsg(wParam, lParam);
            return Handled(result, 0);
        case WM_MOUSELEAVE:
            OnMouseLeaveMsg();
            return Handled(result, 0);
        case WM_MOUSEWHEEL:
            return Handled(result, OnMouseWheelMsg(wParam, lParam));
        case WM_SETCURSOR:
            UpdateCursor();
            // A result of 1 tells the sender that the cursor has been set.
            return Handled(result, 1);
        default:
            return CZyDialog::HandleMessage(window, message, wParam, lParam, result);
    }
}

// ---- Mouse routing -----------------------------------------------------------------------

void CZyOwnerEventDlg::LeaveHovered(WPARAM wParam, LPARAM lParam) {
    // Does not reset hovered_; callers do that after this returns, since the old child is found
    // through it. A disabled child gets neither the message nor the listener call.
    CZyWindow* old = Live(hovered_);
    if (!old || old->IsDisabled(true)) return;
    ChangeState(old, 0, kStateHover);
    old->SendElementMessage(WM_MOUSELEAVE, wParam, lParam);
    if (listener_) listener_->OnChildMouseLeave(this, old);
}

void CZyOwnerEventDlg::OnMouseMoveMsg(WPARAM wParam, LPARAM lParam) {
    POINT point = PointOf(lParam);
    // While a child is pressed it gets every move, even outside its area, and the hover is not
    // re-evaluated.
    if (CZyWindow* pressed = Live(pressed_)) {
        pressed->SendElementMessage(WM_MOUSEMOVE, wParam, lParam);
        if (listener_) listener_->OnChildMouseMove(this, pressed, &point);
        return;
    }
    CZyWindow* hit = ChildAt(point);
    if (hit) {
        const bool disabled = hit->IsDisabled(true);
        if (!disabled) {
            hit->SendElementMessage(WM_MOUSEMOVE, wParam, lParam);
            if (listener_) listener_->OnChildMouseMove(this, hit, &point);
        }
        // No change of hover, so enter, tip and state are not repeated on each move.
        if (hit->GetHandle() == hovered_) return;
        LeaveHovered(0, 0);
        // Recorded even for a disabled child, so the previous one is left only once and further
        // moves over this one stop at the test above.
        hovered_ = hit->GetHandle();
        if (disabled) return;
        ChangeState(hit, kStateHover, 0);
        CString tip = hit->GetTipText();
        if (HWND host = GetContainerHwnd())
            ZyHostRequest::Send(host, ZyMsgSetTipText, reinterpret_cast<WPARAM>(tip.GetString()), 0, tip.GetString());
        if (listener_) listener_->OnChildMouseEnter(this, hit, &point);
        return;
    }
    if (hovered_ == 0) return;
    LeaveHovered(0, 0);
    hovered_ = 0;
}

// A press on empty space or on a disabled child leaves pressed_ as it was and reaches neither a
// child nor the listener.
void CZyOwnerEventDlg::OnLButtonDownMsg(WPARAM wParam, LPARAM lParam) {
    POINT point = PointOf(lParam);
    CZyWindow* hit = ChildAt(point);
    if (!hit || hit->IsDisabled(true)) return;
    pressed_ = hit->GetHandle();
    ChangeState(hit, kStatePushed, 0);
    hit->SendElementMessage(WM_LBUTTONDOWN, wParam, lParam);
    if (listener_) listener_->OnChildLButtonDown(this, hit, &point);
}

// The pushed state goes first and the child sees the release wherever it happens; what follows
// depends on whether the pointer is still over that child. If it is, the listener hears of a
// button-up, otherwise of a leave.
void CZyOwnerEventDlg::OnLButtonUpMsg(WPARAM wParam, LPARAM lParam) {
    if (!pressed_) return;
    CZyWindow* pressed = Live(pressed_);
    if (!pressed) {
        pressed_ = 0;
        return;
    }
    POINT point = PointOf(lParam);
    ChangeState(pressed, 0, kStatePushed);
    pressed->SendElementMessage(WM_LBUTTONUP, wParam, lParam);
    if (ChildAt(point) == pressed) {
        // Cleared before the listener runs, so a listener that sends further mouse messages finds
        // no press in progress.
        pressed_ = 0;
        if (listener_) listener_->OnChildLButtonUp(this, pressed, &point);
        return;
    }
    // Released elsewhere: no click, and the child is left.
    ChangeState(pressed, 0, kStateHover);
    pressed->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    // The comparison needs pressed_, so that field is cleared only afterwards. With hovered_ at 0,
    // the next move over this child counts as a new enter.
    if (hovered_ == pressed_) hovered_ = 0;
    pressed_ = 0;
    if (listener_) listener_->OnChildMouseLeave(this, pressed);
}

// Unlike the left press, this also goes to disabled children, and it does not capture later moves.
void CZyOwnerEventDlg::OnRButtonDownMsg(WPARAM wParam, LPARAM lParam) {
    POINT point = PointOf(lParam);
    CZyWindow* hit = ChildAt(point);
    if (!hit) return;
    rightPressed_ = hit->GetHandle();
    hit->SendElementMessage(WM_RBUTTONDOWN, wParam, lParam);
    if (listener_) listener_->OnChildRButtonDown(this, hit, &point);
}

void CZyOwnerEventDlg::OnRButtonUpMsg(WPARAM wParam, LPARAM lParam) {
    POINT point = PointOf(lParam);
    CZyWindow* hit = ChildAt(point);
    UINT rightPressed = rightPressed_;
    // Forgotten before any test, so a release over another child or over nothing also ends the
    // right press.
    rightPressed_ = 0;
    if (!hit || hit->GetHandle() != rightPressed) return;
    hit->SendElementMessage(WM_RBUTTONUP, wParam, lParam);
    if (listener_) listener_->OnChildRButtonUp(this, hit, &point);
}

// Sent to the child under the pointer, disabled or not, without touching the pressed state.
void CZyOwnerEventDlg::OnLButtonDblClkMsg(WPARAM wParam, LPARAM lParam) {
    POINT point = PointOf(lParam);
    CZyWindow* hit = ChildAt(point);
    if (!hit) return;
    hit->SendElementMessage(WM_LBUTTONDBLCLK, wParam, lParam);
    if (listener_) listener_->OnChildLButtonDblClk(this, hit, &point);
}

// Resets all mouse state at once. Hovered and pressed children each lose their own state bit, but
// only the hovered one is sent the leave message.
void CZyOwnerEventDlg::OnMouseLeaveMsg() {
    CZyWindow* hovered = Live(hovered_);
    if (hovered) {
        ChangeState(hovered, 0, kStateHover);
        hovered->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    }
    hovered_ = 0;
    CZyWindow* pressed = Live(pressed_);
    if (pressed) ChangeState(pressed, 0, kStatePushed);
    pressed_ = 0;
    rightPressed_ = 0;
    // One listener call at most: the pressed child if it still exists, otherwise the hovered one.
    CZyWindow* left = pressed ? pressed : hovered;
    if (left && listener_) listener_->OnChildMouseLeave(this, left);
}

// The wheel goes to the hovered child rather than to the one at the message's point, and that
// child's answer becomes the result. With nothing hovered the answer is 0 and the listener is not
// called. The listener's distance is signed: a high word of 0xFF88 becomes -120, one notch towards
// the user.
LRESULT CZyOwnerEventDlg::OnMouseWheelMsg(WPARAM wParam, LPARAM lParam) {
    CZyWindow* hovered = Live(hovered_);
    if (!hovered) return 0;
    LRESULT answer = hovered->SendElementMessage(WM_MOUSEWHEEL, wParam, lParam);
    // Taken from lParam as it came, with no conversion of coordinates.
    POINT point = PointOf(lParam);
    if (listener_)
        listener_->OnChildMouseWheel(this, hovered, static_cast<short>(HIWORD(wParam)), LOWORD(wParam), &point);
    return answer;
}
