/*
 * Turns mouse input and the position attribute into a thumb rectangle, and asks the container
 * window before a mouse move changes the position. A press or drag computes a clamped left edge,
 * TryMoveThumb converts it to a position and sends the question, and a refusal restores the old
 * rectangle. The thumb rectangle is derived from the element's rectangle, the skin width and the
 * position, so it is recomputed when the element moves or the attribute changes. Releasing the
 * button arrives through ModifyState, not through the button-up message.
 */
#include "zywin/controls/ZySlider.h"

#include <algorithm>

#include "zywin/controls/ZyControlNotify.h"
#include "zywin/controls/ZyControlPaint.h"
#include "zywin/controls/ZySliderPosNotify.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"

ZySlider::ZySlider()
    : pos_(0),
      dragOffset_(0),
      bgLeftMargin_(0),
      bgRightMargin_(0),
      bgTopMargin_(0),
      bgBottomMargin_(0),
      thumb_{0, 0, 0, 0},
      mouseFlags_(0) {}

// The base class gets the attribute first; the slider's own table is tried only when the base
// answers with a failure code.
HRESULT ZySlider::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<ZySlider>;
    static const A::Entry kTable[] = {
        {"sliderpos", [](ZySlider& s, const char* v, BOOL) { return s.SetPos(v); }},
        {"skinbg", A::Name<&ZySlider::skinBg_, 1>},
        {"skin", A::Name<&ZySlider::skinThumb_, 1>},
        {"bgleftmargin", A::Decimal<&ZySlider::bgLeftMargin_, 1>},
        {"bgrightmargin", A::Decimal<&ZySlider::bgRightMargin_, 1>},
        {"bgtopmargin", A::Decimal<&ZySlider::bgTopMargin_, 1>},
        {"bgbottommargin", A::Decimal<&ZySlider::bgBottomMargin_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

// Clamps the parsed number, so 150 is stored as 100. Unlike a mouse move, this path does not ask
// the container.
HRESULT ZySlider::SetPos(const char* value) {
    const int pos = std::min<int>(kMaxPos, std::max(0, ParseDecimal(value)));
    if (pos != pos_) {
        pos_ = pos;
        UpdateThumbRect();
    }
    return 0;
}

// The base applies the state change first and its old state is returned. The comparison is exact:
// a call that removes the pushed bit together with others does not end the drag or report a
// release.
DWORD ZySlider::ModifyState(DWORD add, DWORD remove) {
    const DWORD old = CZyWindow::ModifyState(add, remove);
    // The dialog view takes exactly the pushed bit away when the button is released.
    if (remove == kStatePushed) {
        mouseFlags_ &= ~kMouseDragging;
        NotifyRedrawRect(rect_);
        NotifyRelease(pos_);
    }
    return old;
}

BOOL ZySlider::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The casts through short keep the sign, since a pointer dragged left of or above the window
    // gives negative coordinates.
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_PAINT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case WM_LBUTTONDOWN:
        OnLButtonDown(point);
        return Handled(result, 0);
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return Handled(result, 0);
    // Nothing is left to do here, as ModifyState ends the drag and reports the position.
    case WM_LBUTTONUP:
        return Handled(result, 0);
    case WM_MOUSELEAVE:
        mouseFlags_ &= ~kMouseOverThumb;
        NotifyRedrawRect(rect_);
        return Handled(result, 0);
    // The base handler runs first because the thumb is laid out from the element's rectangle.
    case WM_WINDOWPOSCHANGED:
        CZyWindow::OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        UpdateThumbRect();
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

void ZySlider::OnPaint(HDC dc) {
    if (!dc) return;
    if (CZySkinBase* track = ZyControlPaint::LookupSkin(skinBg_))
        track->Draw(dc, rect_.left + bgLeftMargin_, rect_.top + bgTopMargin_, rect_.right - bgRightMargin_,
                    rect_.bottom - bgBottomMargin_, 0);
    if (CZySkinBase* thumb = ZyControlPaint::LookupSkin(skinThumb_)) {
        // Dragging outranks hovering, so the thumb keeps its pressed look while the pointer strays
        // off it.
        const int state = (mouseFlags_ & kMouseDragging) ? 2 : (mouseFlags_ & kMouseOverThumb) ? 1 : 0;
        thumb->Draw(dc, thumb_.left, thumb_.top, thumb_.right, thumb_.bottom, state);
    }
}

void ZySlider::OnLButtonDown(POINT point) {
    mouseFlags_ |= kMouseDragging;
    if (PtInRect(&thumb_, point)) {
        // Remembers where inside the thumb it was gripped; OnMouseMove subtracts this so the thumb
        // does not jump to the pointer.
        dragOffset_ = point.x - thumb_.left;
    } else {
        const int width = thumb_.right - thumb_.left;
        // A press beside the thumb centres it on the pointer: with width 10 and a press at x 100
        // the left edge goes to 95.
        TryMoveThumb(ClampThumbLeft(point.x - width / 2));
    }
    NotifyRedrawRect(rect_);
}

void ZySlider::OnMouseMove(POINT point) {
    if (PtInRect(&thumb_, point)) mouseFlags_ |= kMouseOverThumb;
    else mouseFlags_ &= ~kMouseOverThumb;
    if (mouseFlags_ & kMouseDragging) {
        const int left = ClampThumbLeft(point.x - dragOffset_);
        // The pressed look does not depend on the hover bit, so an unmoved thumb needs no redraw.
        if (left == thumb_.left) return;
        TryMoveThumb(left);
    }
    NotifyRedrawRect(rect_);
}

int ZySlider::ClampThumbLeft(int left) const {
    const int width = thumb_.right - thumb_.left;
    // The left limit is applied last, so it wins if the thumb is wider than the element.
    return std::max<int>(rect_.left, std::min<int>(left, rect_.right - width));
}

void ZySlider::TryMoveThumb(int left) {
    const RECT old = thumb_;
    OffsetRect(&thumb_, left - thumb_.left, 0);
    const int oldPos = PosFromX(old.left);
    const int newPos = PosFromX(left);
    // A shift of a few pixels can stay within one position; the thumb then keeps its new place and
    // the container is not asked.
    if (oldPos == newPos) return;
    if (NotifyPosChanging(newPos, oldPos)) thumb_ = old;
    else pos_ = newPos;
}

int ZySlider::PosFromX(int x) const {
    // The left edge can travel the element's width less the thumb's. With 200 and 10 that is 190,
    // so an edge 95 pixels in gives 95 * 100 / 190 = 50. A thumb filling the element leaves no
    // travel and would divide by zero.
    const int track = (rect_.right - rect_.left) - (thumb_.right - thumb_.left);
    if (track == 0) return 0;
    return (x - rect_.left) * kMaxPos / track;
}

int ZySlider::ThumbWidth() {
    CZySkinBase* thumb = ZyControlPaint::LookupSkin(skinThumb_);
    return thumb ? static_cast<int>(thumb->GetSkinSize().cx) : static_cast<int>(kDefaultThumbWidth);
}

void ZySlider::UpdateThumbRect() {
    const int width = ThumbWidth();
    // The inverse of PosFromX: position 50 on a travel of 190 puts the edge 95 pixels in.
    thumb_.left = rect_.left + (rect_.right - rect_.left - width) * pos_ / kMaxPos;
    thumb_.right = thumb_.left + width;
    thumb_.top = rect_.top;
    thumb_.bottom = rect_.bottom;
}

bool ZySlider::NotifyPosChanging(int newPos, int oldPos) {
    return SendPosNotify(ZySliderPosNotify::kCodeChanging, oldPos, newPos) != 0;
}

void ZySlider::NotifyRelease(int pos) { SendPosNotify(ZySliderPosNotify::kCodeReleased, pos, pos); }

LRESULT ZySlider::SendPosNotify(UINT code, int oldPos, int newPos) {
    ZySliderPosNotify notify = {};
    notify.elementId = id_;
    notify.oldPos = oldPos;
    notify.newPos = newPos;
    // Zero means consent, so a container that leaves the field alone allows the change.
    notify.result = 0;
    ZyControlNotify::Send(containerWnd_, &notify.hdr, code);
    return notify.result;
}
