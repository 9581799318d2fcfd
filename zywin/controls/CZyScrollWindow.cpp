/*
 * Shows one content element through a viewport that two scroll bars move. The content keeps its
 * own coordinates starting at 0,0: hit testing adds the bar positions to a point, and painting and
 * redraw rectangles subtract them, while the bars themselves use local coordinates. Relayout
 * measures the content, then places the bars and sets their ranges. The content and the hovered
 * and pressed elements are remembered as handles and looked up at each use. Inner elements get the
 * hidden message window as their container, and its messages are handled in ProcessMsgBack.
 */
#include "zywin/controls/CZyScrollWindow.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "zywin/controls/CZyWindowScollBar.h"
#include "zywin/controls/ZyHoveredChild.h"
#include "zywin/controls/ZyListMessages.h"
#include "zywin/controls/ZyMouseDispatch.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyHostRequest.h"
#include "zywin/core/ZyItemMessages.h"
#include "zywin/core/ZyWindowRegistry.h"

CZyScrollWindow::CZyScrollWindow()
    : hovered_(0),
      pressed_(0),
      rightPressed_(0),
      paintRegion_(nullptr),
      wheelMove_(0),
      externLine_(1),
      msgWnd_(this),
      scrollClass_("listscrollbar"),
      vertical_(nullptr),
      horizontal_(nullptr),
      content_(0) {
    // The window stays hidden; it serves only as the container handle given to the content and the
    // bars.
    if (msgWnd_.Create()) msgWnd_.ShowWindow(SW_HIDE);
}

CZyScrollWindow::~CZyScrollWindow() {
    delete vertical_;
    delete horizontal_;
    vertical_ = horizontal_ = nullptr;
    // The handler is detached before the window is destroyed, so messages sent during
    // DestroyWindow do not reach an object already being torn down.
    msgWnd_.SetHandler(nullptr);
    if (msgWnd_.IsWindow()) msgWnd_.DestroyWindow();
}

CZyWindow* CZyScrollWindow::NewIfTag(const char* tag) {
    return (tag && std::strcmp(tag, "scrollwnd") == 0) ? new CZyScrollWindow : nullptr;
}

// --- Loading and attributes ----------------------------------------------------------------

HRESULT CZyScrollWindow::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyDialog::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyScrollWindow>;
    static const A::Entry kTable[] = {
        {"scrollclass", A::Name<&CZyScrollWindow::scrollClass_, 1>},
        {"externline", A::Decimal<&CZyScrollWindow::externLine_, 1>},
        {"wheelmove", A::Decimal<&CZyScrollWindow::wheelMove_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

int CZyScrollWindow::LoadChildren(const TiXmlElement* firstChild) {
    // Reuses the WM_DESTROY branch of HandleMessage, which deletes the bars and clears the content
    // and mouse handles before new ones are made.
    SendElementMessage(WM_DESTROY, 0, 0);
    for (const TiXmlElement* e = firstChild; e; e = e->NextSiblingElement()) {
        CZyWindow* made = CreateChild(e->Value());
        // Elements that cannot be created are skipped; the first one that can becomes the content,
        // and the break leaves its later siblings unread.
        if (!made) continue;
        // Parent and container are set before Load, so they are in place while the element reads
        // its attributes and children.
        made->SetParentHandle(handle_);
        made->SetContainerHwnd(msgWnd_.m_hWnd);
        made->Load(e);
        AppendChild(made);
        content_ = made->GetHandle();
        break;
    }
    CreateScrollBars();
    return 1;
}

CZyWindowScollBar* CZyScrollWindow::MakeBar(bool horizontal) {
    CZyWindow* made = CreateChild(scrollClass_);
    if (!made) return nullptr;
    // The tag comes from the "scrollclass" attribute and may name another kind of element. That
    // one is deleted and null returned, so code using the bars has to allow for null.
    CZyWindowScollBar* bar = dynamic_cast<CZyWindowScollBar*>(made);
    if (!bar) {
        delete made;
        return nullptr;
    }
    bar->SetParentHandle(handle_);
    bar->SetContainerHwnd(msgWnd_.m_hWnd);
    bar->SetPermanentHide(false);
    bar->SetHorizontal(horizontal);
    return bar;
}

void CZyScrollWindow::CreateScrollBars() {
    // Deleting first lets this run again without leaking; deleting null does nothing.
    delete vertical_;
    delete horizontal_;
    vertical_ = MakeBar(false);
    horizontal_ = MakeBar(true);
}

// --- Element operations -----------------------------------------------------------------------

CZyWindow* CZyScrollWindow::Live(UINT handle) {
    // Handle 0 stands for no element.
    return handle ? ZyWindowRegistry::Instance().Lookup(handle) : nullptr;
}

CZyWindow* CZyScrollWindow::GetContent() const {
    CZyWindow* content = Live(content_);
    // Only while it is still this window's child.
    return content && HasChild(content) ? content : nullptr;
}

bool CZyScrollWindow::IsOwnScrollBar(const CZyWindow* element) const {
    // The element is tested first so that null does not match a bar that was not created.
    return element && (element == vertical_ || element == horizontal_);
}

// A missing bar counts as position 0, which means not scrolled.
int CZyScrollWindow::HorizontalPos() const { return horizontal_ ? horizontal_->GetPos() : 0; }

int CZyScrollWindow::VerticalPos() const { return vertical_ ? vertical_->GetPos() : 0; }

CString CZyScrollWindow::GetTipText() { return ZyHoveredChild::TipText(hovered_, tip_); }

void CZyScrollWindow::UpdateCursor() {
    CZyWindow* hovered = Live(hovered_);
    if (hovered && !hovered->IsDisabled(true)) {
        hovered->UpdateCursor();
        return;
    }
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    CZyWindow::UpdateCursor();
}

void CZyScrollWindow::SetContainerHwnd(HWND window) { containerWnd_ = window; }

UINT CZyScrollWindow::HitTest(int x, int y, LPARAM extra) { return CZyWindow::HitTest(x, y, extra); }

// Inner elements are not found by id through this call; GetChildView runs the CZyDialog search for
// them.
CZyWindow* CZyScrollWindow::FindChildById(int) { return nullptr; }

void* CZyScrollWindow::GetChildView(int id) { return CZyDialog::FindChildById(id); }

void CZyScrollWindow::PlaceChild(CZyWindow* child) {
    // A bar can be placed alone, but a change of the content may alter which bars are needed, so
    // it leads to a full layout.
    if (child && IsOwnScrollBar(child)) CZyDialog::PlaceChild(child);
    else Relayout(true);
}

LRESULT CZyScrollWindow::WheelHook(UINT message, WPARAM wParam, LPARAM lParam) {
    return WheelHookBody(message, wParam, lParam);
}

CZyWindow* CZyScrollWindow::CreateChild(const char* tag) { return CreateChildBody(tag); }

// --- Layout -----------------------------------------------------------------------------------

SIZE CZyScrollWindow::GetContentSize(SIZE* out) {
    SIZE size = {0, 0};
    if (CZyWindow* content = GetContent()) {
        // The viewport size is offered as the starting value. Content that leaves it unchanged is
        // exactly as large as the viewport and needs no bars; without content the size is 0 by 0.
        size = SIZE{rect_.right - rect_.left, rect_.bottom - rect_.top};
        content->SendElementMessage(kMsgMeasure, 1, reinterpret_cast<LPARAM>(&size));
    }
    if (out) *out = size;
    return size;
}

void CZyScrollWindow::Relayout(bool full) {
    CZyWindow* content = GetContent();
    if (!vertical_ || !horizontal_ || !content) return;
    const SIZE size = GetContentSize(nullptr);
    PlaceScrollBars(size.cx, size.cy);
    // The content's rectangle does not move with scrolling; the offset is applied when painting
    // and hit testing.
    content->SetRect(RECT{0, 0, size.cx, size.cy});
    // The cast relies on IsContainer to tell that the content really is a CZyContainerWnd.
    if (full && content->IsContainer()) static_cast<CZyContainerWnd*>(content)->PlaceChildren();
    NotifyRedrawRect(rect_);
}

void CZyScrollWindow::PlaceScrollBars(int contentWidth, int contentHeight) {
    const int w = rect_.right - rect_.left, h = rect_.bottom - rect_.top;
    SIZE measured = {0, 0};
    vertical_->SendElementMessage(kMsgMeasure, 1, reinterpret_cast<LPARAM>(&measured));
    // The measured width of the vertical bar is also used as the height of the horizontal one.
    const int bw = measured.cx;
    // Both tests use the full viewport. With a viewport of 200 by 100, content of 200 by 300 and
    // bars 10 thick, only the vertical bar shows, at x 190 with height 100. If both showed, it
    // would be 90 high and leave the corner free.
    const bool showVertical = contentHeight > h, showHorizontal = contentWidth > w;
    vertical_->SetVisible(showVertical);
    horizontal_->SetVisible(showHorizontal);
    const bool both = showVertical && showHorizontal;
    WINDOWPOS verticalPos = {nullptr, nullptr, w - bw, 0, bw, both ? h - bw : h, 0};
    vertical_->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&verticalPos));
    WINDOWPOS horizontalPos = {nullptr, nullptr, 0, h - bw, both ? w - bw : w, bw, 0};
    horizontal_->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&horizontalPos));
    // Hidden bars get their range too, because HorizontalPos and VerticalPos read the positions
    // without regard to visibility.
    vertical_->SetRange(h, contentHeight);
    horizontal_->SetRange(w, contentWidth);
}

// --- Wheel ------------------------------------------------------------------------------------

LRESULT CZyScrollWindow::OnMouseWheel(WPARAM wParam, LPARAM) {
    if (!vertical_ || !horizontal_) return 0;
    // The cast restores the sign: a high word of 65416 becomes -120.
    const int delta = static_cast<short>(HIWORD(wParam));
    // A nonzero wheelMove_ is a fixed step for any turn. Otherwise whole notches count, and the
    // integer division turns less than one notch into a step of 0.
    int step = wheelMove_ != 0 ? wheelMove_ : (std::abs(delta) / kWheelNotch) * kWheelStep;
    CZyWindowScollBar* bar = vertical_;
    // When the vertical bar is already at its end in the direction of the turn, the wheel moves
    // the horizontal bar.
    if ((delta > 0 && bar->GetPos() <= 0) || (delta <= 0 && bar->GetPos() >= bar->GetMax())) bar = horizontal_;
    const int position = bar->GetPos(), maximum = bar->GetMax();
    // The step is positive towards the start and cut at both ends. Upwards from 30 with step 50 it
    // becomes 30 and the bar lands on 0; downwards from 80 with maximum 100 it becomes 80 - 100 =
    // -20 and the bar lands on 100.
    if (delta > 0) step = std::min(step, position);
    else step = (position + step >= maximum) ? position - maximum : -step;
    // A result of 0 tells the caller that nothing moved.
    if (step == 0) return 0;
    bar->SetPos(position - step);
    NotifyRedrawRect(rect_);
    return 1;
}

// --- Hit testing and mouse routing -------------------------------------------------------------

UINT CZyScrollWindow::HitTestChild(bool* onBar, POINT* point, LPARAM flag) {
    if (onBar) *onBar = false;
    if (!point) return 0;
    // The bars lie over the content, so they are asked first and with the point still in local
    // coordinates.
    for (CZyWindowScollBar* bar : {vertical_, horizontal_}) {
        if (!bar || !bar->IsVisible(false)) continue;
        if (UINT hit = bar->HitTest(point->x, point->y, flag)) {
            if (onBar) *onBar = true;
            return hit;
        }
    }
    // The caller's point is changed in place: with the vertical bar at 100, (10, 20) becomes (10,
    // 120). After a bar hit it stays local, so in both cases it suits the element returned.
    point->x += HorizontalPos();
    point->y += VerticalPos();
    CZyWindow* content = GetContent();
    if (!content || !content->IsVisible(false)) return 0;
    return content->HitTest(point->x, point->y, flag);
}

UINT CZyScrollWindow::Target(POINT* point) {
    bool onBar = false;
    return HitTestChild(&onBar, point, 1);
}

LRESULT CZyScrollWindow::SendTo(CZyWindow* element, UINT message, WPARAM wParam, POINT point) {
    return element->SendElementMessage(message, wParam, MAKELPARAM(point.x, point.y));
}

void CZyScrollWindow::ModifyInnerState(CZyWindow* element, DWORD add, DWORD remove) {
    if (!element) return;
    element->ModifyState(add, remove);
    // The state changes in any case; a redraw follows only when the element's look depends on it
    // and the element can be seen.
    if (!element->NeedsStateRedraw() || !element->IsVisible(true)) return;
    RECT local;
    if (TranslateChildRect(element, nullptr, &local)) InvalidateLocal(local);
}

void CZyScrollWindow::LeaveHovered() {
    CZyWindow* old = Live(hovered_);
    // OnMouseMove gives a disabled element neither the hover state nor mouse moves, so no leave
    // message is sent to one either.
    if (!old || old->IsDisabled(true)) return;
    ModifyInnerState(old, 0, kStateHover);
    old->SendElementMessage(WM_MOUSELEAVE, 0, 0);
}

void CZyScrollWindow::OnMouseMove(WPARAM wParam, POINT point) {
    // While a button is held on an element, it receives the moves even when the pointer is
    // elsewhere, and hover tracking rests until the release.
    if (CZyWindow* pressed = Live(pressed_)) {
        // A bar takes local points, anything else content points.
        if (!IsOwnScrollBar(pressed)) point = POINT{point.x + HorizontalPos(), point.y + VerticalPos()};
        SendTo(pressed, WM_MOUSEMOVE, wParam, point);
        return;
    }
    const UINT targetHandle = Target(&point);
    CZyWindow* target = Live(targetHandle);
    if (!target) {
        // Nothing is hit now and nothing was before, so there is no leave to send.
        if (hovered_ == targetHandle) return;
        LeaveHovered();
        hovered_ = 0;
        return;
    }
    const bool disabled = target->IsDisabled(true);
    if (!disabled) SendTo(target, WM_MOUSEMOVE, wParam, point);
    // Moves are passed on while the pointer stays over one element; the steps below run only on
    // entering another.
    if (targetHandle == hovered_) return;
    LeaveHovered();
    // A disabled element is recorded as well, so further moves over it stop at the comparison
    // above.
    hovered_ = targetHandle;
    if (disabled) return;
    ModifyInnerState(target, kStateHover, 0);
    const CString tip = target->GetTipText();
    // Only raw pointers into the tip's buffer are passed, so the local string must live through
    // the call.
    if (containerWnd_) ZyHostRequest::Send(containerWnd_, ZyMsgSetTipText, reinterpret_cast<WPARAM>(tip.GetString()), 0, tip.GetString());
}

void CZyScrollWindow::OnMouseLeave() {
    if (CZyWindow* hovered = Live(hovered_)) {
        ModifyInnerState(hovered, 0, kStateHover);
        hovered->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    }
    if (CZyWindow* pressed = Live(pressed_)) ModifyInnerState(pressed, 0, kStatePushed);
    // The press is forgotten too, so a button release after the pointer has left is ignored by
    // OnLButtonUp.
    hovered_ = pressed_ = rightPressed_ = 0;
}

void CZyScrollWindow::OnLButtonDown(WPARAM wParam, POINT point) {
    const UINT targetHandle = Target(&point);
    CZyWindow* target = Live(targetHandle);
    if (!target || target->IsDisabled(true)) return;
    // Recorded before the message goes out, so a handler that leads back into this window already
    // finds the element pressed.
    pressed_ = targetHandle;
    ModifyInnerState(target, kStatePushed, 0);
    SendTo(target, WM_LBUTTONDOWN, wParam, point);
}

void CZyScrollWindow::OnLButtonUp(WPARAM wParam, POINT point) {
    if (!pressed_) return;
    // Target shifts the point to suit the element under the pointer, which may not be the pressed
    // one. A press in the content released over a bar would get local coordinates, so the original
    // point is kept and converted for the pressed element below.
    POINT targetPoint = point;
    const UINT targetHandle = Target(&targetPoint);
    if (CZyWindow* pressed = Live(pressed_)) {
        // A bar takes local points, anything else content points.
        if (!IsOwnScrollBar(pressed)) point = POINT{point.x + HorizontalPos(), point.y + VerticalPos()};
        ModifyInnerState(pressed, 0, kStatePushed);
        SendTo(pressed, WM_LBUTTONUP, wParam, point);
        // Hover was not tracked during the press, so an element the pointer has left meanwhile
        // gets its leave now; clearing hovered_ lets the next move enter it afresh.
        if (targetHandle != pressed_) {
            ModifyInnerState(pressed, 0, kStateHover);
            pressed->SendElementMessage(WM_MOUSELEAVE, 0, 0);
            if (hovered_ == pressed_) hovered_ = 0;
        }
    }
    pressed_ = 0;
}

void CZyScrollWindow::OnLButtonDblClk(WPARAM wParam, POINT point) {
    // Target has to run first, since it shifts the point that SendTo then passes on.
    if (CZyWindow* target = Live(Target(&point))) SendTo(target, WM_LBUTTONDBLCLK, wParam, point);
}

void CZyScrollWindow::OnRButtonDown(WPARAM wParam, POINT point) {
    const UINT targetHandle = Target(&point);
    CZyWindow* target = Live(targetHandle);
    if (!target) return;
    rightPressed_ = targetHandle;
    SendTo(target, WM_RBUTTONDOWN, wParam, point);
}

void CZyScrollWindow::OnRButtonUp(WPARAM wParam, POINT point) {
    const UINT targetHandle = Target(&point);
    CZyWindow* target = Live(targetHandle);
    // The release is passed on only over the element that took the right button down; after a drag
    // to another one it is dropped.
    if (target && targetHandle == rightPressed_) SendTo(target, WM_RBUTTONUP, wParam, point);
    rightPressed_ = 0;
}

// --- Painting ---------------------------------------------------------------------------------

bool CZyScrollWindow::PaintRegion(HDC dc, HRGN region) { return PaintRegionBody(dc, region); }

void CZyScrollWindow::PaintBackground(HDC dc) { PaintBackgroundBody(dc); }

void CZyScrollWindow::PaintContent(HDC dc) {
    PaintOffscreenBody(dc, paintRegion_, [this](HDC memDc, HRGN clip) {
        CZyWindow* content = GetContent();
        if (content && content->IsVisible(false)) {
            // The content paints in its own coordinates, shifted by the bar positions.
            HRGN copy = CreateRectRgn(0, 0, 0, 0);
            // A copy is shifted because the bars below still need the clip in local coordinates.
            CombineRgn(copy, clip, nullptr, RGN_COPY);
            const int saved = SaveDC(memDc);
            const int dx = HorizontalPos(), dy = VerticalPos();
            if (dx != 0 || dy != 0) {
                // With the vertical bar at 100, content at y 120 appears at 20, so the origin
                // moves up while the region moves down by the same 100 to match content
                // coordinates. RestoreDC puts the origin back before the bars are painted.
                SetViewportOrgEx(memDc, -dx, -dy, nullptr);
                OffsetRgn(copy, dx, dy);
            }
            content->PaintRegion(memDc, copy);
            RestoreDC(memDc, saved);
            DeleteObject(copy);
        }
        // The bars are painted after the content so that they stay on top of it.
        for (CZyWindowScollBar* bar : {vertical_, horizontal_})
            if (bar && bar->IsVisible(false)) bar->PaintRegion(memDc, clip);
    });
}

// --- Element messages -------------------------------------------------------------------------

BOOL CZyScrollWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case ZyMsgScrollChanged:
        // Scrolling needs no new layout; the next paint reads the bar positions.
        NotifyRedrawRect(rect_);
        return Handled(result, 1);
    case WM_DESTROY:
        delete vertical_;
        delete horizontal_;
        vertical_ = horizontal_ = nullptr;
        content_ = 0;
        hovered_ = pressed_ = rightPressed_ = 0;
        // Does not return here, so the code below and the base also get to see the message.
        break;
    default:
        break;
    }
    // These item notices are answered with 0 and go no further.
    if (message == ZyItemMouseMoveMessage || message == ZyItemHoverChangedMessage ||
        message == ZyItemMouseLeaveMessage)
        return Handled(result, 0);
    if (HandleSharedMessage(message, wParam, lParam, result)) return TRUE;
    return CZyDialog::HandleMessage(window, message, wParam, lParam, result);
}

// --- Message window ---------------------------------------------------------------------------

bool CZyScrollWindow::TranslateChildRect(CZyWindow* element, const RECT* rect, RECT* out) {
    if (!element || !out || !vertical_ || !horizontal_) return false;
    *out = rect ? *rect : element->Rect();
    // The reverse of the shift in HitTestChild: content y 120 with the vertical bar at 100 becomes
    // local y 20, while the rectangle of a bar is local already.
    if (!IsOwnScrollBar(element)) OffsetRect(out, -HorizontalPos(), -VerticalPos());
    return true;
}

LRESULT CZyScrollWindow::ProcessMsgBack(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    // Timers of inner elements have no use here.
    if (message == WM_TIMER) return 0;
    // The shared code is given this translation so that the rectangle of an inner element can be
    // turned into one of this window, with the scroll offset taken off.
    return ProcessMsgBackBody(message, wParam, lParam, handled, [this](CZyWindow* element, const RECT* rect, RECT* out) {
        return TranslateChildRect(element, rect, out);
    });
}
