/*
 * Lays out and paints the children of a single list row and passes mouse input to them, in
 * coordinates local to the row, while rect_ holds the row's place in the list. A new size or an
 * unflagged placing makes the layout pending, and OnPlaced settles it only when the row is in
 * view, so "viewvisible" has to be set before WM_WINDOWPOSCHANGED arrives. HandleMessage answers
 * measuring, placing and the wheel itself, then tries the mouse handlers, the item router and the
 * base dialog in that order. The mouse handlers share three child handles, which Live looks up
 * again at each use because a child may be gone by then.
 */
#include "zywin/controls/CZyListItem.h"

#include <cstring>

#include "zywin/controls/CZyCheckBox.h"
#include "zywin/controls/ZyListBackground.h"
#include "zywin/controls/ZyListMessages.h"
#include "zywin/controls/ZyHoveredChild.h"
#include "zywin/controls/ZyListNotify.h"
#include "zywin/controls/ZyMouseDispatch.h"
#include "zywin/core/CZyBitmap.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyDialogFrame.h"
#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyHostRequest.h"
#include "zywin/core/ZyStyle.h"
#include "zywin/core/ZyWindowRegistry.h"

// The state changes first, so the redraw test and the repaint both see the new state. A null
// element is ignored.
void ModifyStateAndRedraw(CZyWindow* element, DWORD add, DWORD remove) {
    if (!element) return;
    element->ModifyState(add, remove);
    if (element->NeedsStateRedraw()) element->NotifyRedrawRect(element->Rect());
}

// The layout starts out pending, so even a first placing flagged as a scroll move lays out the
// children once the row is in view.
CZyListItem::CZyListItem()
    : height_(0),
      width_(0),
      layoutPending_(true),
      viewVisible_(0),
      hovered_(0),
      pressed_(0),
      rightPressed_(0) {}

CZyWindow* CZyListItem::NewIfTag(const char* tag) {
    return (tag && std::strcmp(tag, "listitem") == 0) ? new CZyListItem : nullptr;
}

// The base dialog gets the name first. Only when it answers with a failure code is the row's own
// table tried, so a name the base accepts never reaches it.
HRESULT CZyListItem::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyDialog::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyListItem>;
    static const A::Entry kTable[] = {
        {"height", [](CZyListItem& r, const char* v, BOOL l) { return r.SetLength(&r.height_, v, l); }},
        {"width", [](CZyListItem& r, const char* v, BOOL l) { return r.SetLength(&r.width_, v, l); }},
        {"viewvisible", A::Decimal<&CZyListItem::viewVisible_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

// The value is scaled before the comparison, so the field holds device pixels. A negative or
// unchanged length still returns 0 and leaves the layout as it was. During loading only the
// pending mark is set, with no relayout request.
HRESULT CZyListItem::SetLength(int* field, const char* value, BOOL loading) {
    const int length = ScaleByDpi(ParseDecimal(value));
    if (length < 0 || length == *field) return 0;
    *field = length;
    layoutPending_ = true;
    if (!loading) RequestRelayout();
    return 0;
}

// This asks for no relayout. The new height takes effect when the list next measures and places
// its rows, so the caller has to bring that about.
void CZyListItem::SetRowHeight(int height) {
    if (height < 0 || height == height_) return;
    height_ = height;
    layoutPending_ = true;
}

CZyWindow* CZyListItem::Live(UINT handle) { return handle ? ZyWindowRegistry::Instance().Lookup(handle) : nullptr; }

CString CZyListItem::GetTipText() { return ZyHoveredChild::TipText(hovered_, tip_); }

void CZyListItem::UpdateCursor() { ZyHoveredChild::UpdateCursor(hovered_); }

UINT CZyListItem::HitTest(int x, int y, LPARAM extra) { return CZyWindow::HitTest(x, y, extra); }

LRESULT CZyListItem::PositionHook(LPARAM) { return 0; }

// --- Layout -----------------------------------------------------------------------------------

void CZyListItem::OnPlaced(const WINDOWPOS* pos) {
    // The row's rectangle is updated on each placing, in view or not, because painting and hit
    // testing rely on it.
    if (!pos) return;
    rect_ = RECT{pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy};
    // Children are row-local, so moving a laid-out row from y 80 to y 40 needs nothing but the new
    // rect_. Without the flag the size may have changed, and the children have to be placed again.
    if (!(pos->flags & kPosExactRect)) layoutPending_ = true;
    else if (!layoutPending_) return;  // a scroll move of a row laid out already
    // A row out of view stays pending, so the scroll move that brings it in gets this far and lays
    // it out then. The mark is cleared before the children are placed, so a size change made
    // during that work stays pending.
    if (viewVisible_ != 0 && layoutPending_) {
        layoutPending_ = false;
        PlaceChildren();
    }
}

// The child is offered the whole inner size, wherever its position items put it. With a 200 by 40
// row and margins of 4 and 2 the area runs from 4,2 to 196,38, so the size sent is 192 by 36.
void CZyListItem::PlaceChild(CZyWindow* child) {
    if (!child) return;
    const ZyStyle& style = *GetStyle();
    RECT area = {0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top};
    InflateRect(&area, -style.xMargin, -style.yMargin);
    WINDOWPOS pos = {nullptr, nullptr, child->GetPosItem(0).Evaluate(area.left, area.right),
                     child->GetPosItem(1).Evaluate(area.top, area.bottom), area.right - area.left,
                     area.bottom - area.top, 0};
    child->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

UINT CZyListItem::HitTestChild(int x, int y, LPARAM flag) {
    if (onlyDrawChild_) return 0;
    // Children are painted from first to last, so the search from the end finds the topmost one.
    // Hidden and transparent children are passed over and the point falls to whatever lies
    // beneath.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        CZyWindow* child = *it;
        if (!child->IsVisible(false) || child->IsTransparent()) continue;
        if (UINT hit = child->HitTest(x, y, flag)) return hit;
    }
    return 0;
}

// --- Painting ---------------------------------------------------------------------------------

void CZyListItem::PaintBackground(HDC dc) {
    const RECT local = {0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top};
    PaintListBackground(dc, local, *GetStyle(), bgColor_, state_);
}

// The DC's origin must be at the row's corner before this is called. The order gives the stacking:
// background, the row's own text, then the children, with later ones covering earlier ones.
void CZyListItem::PaintChildren(HDC dc, HRGN region) {
    PaintBackground(dc);
    PaintOwnText(dc);
    ZyTextDcState state;
    PrepareTextDc(dc, &state);
    for (CZyWindow* child : children_)
        if (child->IsVisible(false)) child->PaintRegion(dc, region);
    RestoreTextDc(dc, state);
}

void CZyListItem::PaintOwnText(HDC dc) {
    // The origin is the row's corner here, while the element text is drawn in the row's
    // own rectangle: the origin goes back by that corner for it, so the text is not moved twice.
    POINT origin = {0, 0};
    // For a row at y 80 painted on the list's DC the origin goes from 80 back to 0, and text drawn
    // at 80 lands at 80 instead of 160. In an off-screen bitmap it goes from 0 to -80, and the
    // same text lands at the top.
    OffsetViewportOrgEx(dc, -rect_.left, -rect_.top, &origin);
    SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

bool CZyListItem::PaintRegion(HDC dc, HRGN region) {
    if (region && !RectInRegion(region, &rect_)) return false;
    // The saved state covers both the origin and the clipping changed below, so the one RestoreDC
    // undoes them together.
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, rect_.left, rect_.top, nullptr);
    // Clip regions are in device units and do not follow the viewport origin, so this one is built
    // from rect_ unshifted.
    HRGN clip = CreateRectRgnIndirect(&rect_);
    if (region) CombineRgn(clip, clip, region, RGN_AND);
    // The DC keeps a copy of the region, so clip can be shifted for the children and deleted later
    // without changing what is selected.
    ExtSelectClipRgn(dc, clip, RGN_AND);
    // The children test their row-local rectangles against it.
    OffsetRgn(clip, -rect_.left, -rect_.top);
    PaintChildren(dc, clip);
    RestoreDC(dc, saved);
    DeleteObject(clip);
    return true;
}

// The region only decides whether the row is painted at all. The children get a null region and so
// are not limited by it.
bool CZyListItem::PaintDirect(HDC dc, HRGN region) {
    if (region && !RectInRegion(region, &rect_)) return false;
    PaintChildren(dc, nullptr);
    return true;
}

bool CZyListItem::PaintRegionBuffered(HDC dc, HRGN region) {
    if (region && !RectInRegion(region, &rect_)) return false;
    const int w = rect_.right - rect_.left;
    const int h = rect_.bottom - rect_.top;
    CZyBitmap bitmap;
    if (!bitmap.CreateDib(w, h)) return false;
    HDC memDc = CreateCompatibleDC(dc);
    if (!memDc) return false;
    HGDIOBJ oldBitmap = SelectObject(memDc, bitmap.GetBitmap());
    HRGN clip = nullptr;
    if (region) {
        clip = CreateRectRgnIndirect(&rect_);
        CombineRgn(clip, clip, region, RGN_AND);
        // The bitmap's origin is the row's corner, so the clip moves there too: for a row at y 80,
        // a strip from 90 to 100 becomes 10 to 20.
        OffsetRgn(clip, -rect_.left, -rect_.top);
        SelectClipRgn(memDc, clip);
    }
    PaintChildren(memDc, clip);
    SelectClipRgn(memDc, nullptr);
    // A bitmap can be selected into only one DC at a time, so it leaves memDc before it serves as
    // the source of the blend.
    SelectObject(memDc, oldBitmap);
    DeleteDC(memDc);
    if (clip) DeleteObject(clip);
    return AlphaBlendBitmap(dc, rect_.left, rect_.top, w, h, bitmap.GetBitmap(), 0, 0, w, h, 255);
}

// --- Events -----------------------------------------------------------------------------------

void CZyListItem::NotifyChildEvent(CZyWindow* child, int event) {
    // A child with id 0 stays silent, since the host could not tell which element the event is
    // about.
    if (!child || child->GetId() == 0) return;
    CZyWindow* parent = ZyWindowRegistry::Instance().Lookup(parentHandle_);
    ZyListNotifyEx notify = {};
    notify.hdr.hwndFrom = containerWnd_;
    notify.hdr.idFrom = static_cast<UINT_PTR>(-1);
    notify.hdr.code = ZyListNotify::kCode;
    notify.listId = parent ? parent->GetId() : 0;
    notify.event = event;
    // The index is asked of the list for each event instead of being kept in the row, so it stays
    // right after the rows are reordered. With the list gone it is -1.
    notify.index = parent ? static_cast<int>(parent->SendElementMessage(ZyMsgGetItemIndex, handle_, 0)) : -1;
    notify.listClass = parent ? parent->GetClassName() : nullptr;
    // Here childId is the row's id, while elementId is that of the element inside the row.
    notify.childId = id_;
    notify.childClass = GetClassName();
    notify.elementId = child->GetId();
    notify.elementClass = child->GetClassName();
    if (std::strcmp(child->GetClassName(), "check") == 0) {
        notify.checked = (child->GetState() & kStateChecked) ? 1 : 0;
        if (const CZyCheckBox* check = dynamic_cast<const CZyCheckBox*>(child)) notify.uniqueId = check->GetUniqueId();
    }
    // The message is sent, not posted, so the structure on the stack lives until the host has
    // answered. A pointer to it kept by the host would dangle afterwards.
    SendMessageW(containerWnd_, WM_NOTIFY, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&notify));
}

// --- Mouse ------------------------------------------------------------------------------------

LRESULT CZyListItem::SendToChild(CZyWindow* child, UINT message, WPARAM wParam, POINT local) {
    // Each coordinate is packed into 16 bits, as in a real mouse message. A negative one, from a
    // drag past the row's edge, comes out right only when read back as a signed short.
    return child->SendElementMessage(message, wParam, MAKELPARAM(local.x, local.y));
}

// The hovered_ field is left as it is, so each caller sets it right after. A disabled child gets
// no leave, just as it was given no hover state.
void CZyListItem::LeaveHovered() {
    CZyWindow* old = Live(hovered_);
    if (!old || old->IsDisabled(true)) return;
    ModifyStateAndRedraw(old, 0, kStateHover);
    old->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    NotifyChildEvent(old, ZyListNotify::kItemLeave);
}

void CZyListItem::OnMouseMove(WPARAM wParam, POINT point) {
    // While a child is pressed it receives the moves wherever the pointer is, and hovering stands
    // still until the button is released.
    if (CZyWindow* pressed = Live(pressed_)) {
        SendToChild(pressed, WM_MOUSEMOVE, wParam, point);
        return;
    }
    const UINT hitHandle = HitTestChild(point.x, point.y, 1);
    CZyWindow* hit = Live(hitHandle);
    if (hit) {
        // A disabled child gets neither the move nor the hover state, but it still reports to the
        // host and becomes hovered_, so the tip text is looked up for it.
        const bool disabled = hit->IsDisabled(true);
        if (!disabled) SendToChild(hit, WM_MOUSEMOVE, wParam, point);
        NotifyChildEvent(hit, ZyListNotify::kItemMouseMove);
        if (hitHandle == hovered_) return;
        LeaveHovered();
        if (!disabled) ModifyStateAndRedraw(hit, kStateHover, 0);
        hovered_ = hitHandle;
    } else {
        if (hovered_ == 0) return;
        LeaveHovered();
        hovered_ = 0;
    }
    // The tip is read after hovered_ has changed because GetTipText goes by it. Moves within one
    // child return earlier and do not send it again.
    const CString tip = GetTipText();
    if (containerWnd_) ZyHostRequest::Send(containerWnd_, ZyMsgSetTipText, reinterpret_cast<WPARAM>(tip.GetString()), 0, tip.GetString());
}

void CZyListItem::OnMouseLeave() {
    const UINT pressedHandle = pressed_;
    CZyWindow* hovered = Live(hovered_);
    if (hovered) {
        ModifyStateAndRedraw(hovered, 0, kStateHover);
        hovered->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    }
    hovered_ = 0;
    CZyWindow* pressed = Live(pressed_);
    if (pressed) ModifyStateAndRedraw(pressed, 0, kStatePushed);
    pressed_ = 0;
    // At most one leave event goes out, and the pressed child comes before the hovered one. If the
    // pressed child no longer exists, none is sent. Both handles are already cleared, so a handler
    // calling back into the row finds neither.
    if (pressedHandle) {
        if (pressed) NotifyChildEvent(pressed, ZyListNotify::kItemLeave);
    } else if (hovered) {
        NotifyChildEvent(hovered, ZyListNotify::kItemLeave);
    }
    rightPressed_ = 0;
}

void CZyListItem::OnLButtonDown(WPARAM wParam, POINT point) {
    const UINT hitHandle = HitTestChild(point.x, point.y, 1);
    CZyWindow* hit = Live(hitHandle);
    if (!hit || hit->IsDisabled(true)) return;
    pressed_ = hitHandle;
    ModifyStateAndRedraw(hit, kStatePushed, 0);
    SendToChild(hit, WM_LBUTTONDOWN, wParam, point);
    NotifyChildEvent(hit, ZyListNotify::kItemLButtonDown);
}

void CZyListItem::OnLButtonUp(WPARAM wParam, POINT point) {
    // A release whose press did not start on a child of this row is ignored.
    if (!pressed_) return;
    CZyWindow* pressed = Live(pressed_);
    if (!pressed) {
        pressed_ = 0;
        return;
    }
    ModifyStateAndRedraw(pressed, 0, kStatePushed);
    SendToChild(pressed, WM_LBUTTONUP, wParam, point);
    // A click needs the release over the child that was pressed. The test runs after the child has
    // handled the button, so one that hides itself there ends in the leave branch below.
    if (HitTestChild(point.x, point.y, 1) == pressed_) {
        // Cleared before the link or the click is handled, so host code running from there does
        // not find the child still pressed.
        pressed_ = 0;
        // A link opens instead of reporting the click.
        if (!pressed->GetHref().IsEmpty()) ZyDialogFrame::OpenLink(pressed->GetHref().GetString());
        else NotifyChildEvent(pressed, ZyListNotify::kItemClick);
        return;
    }
    ModifyStateAndRedraw(pressed, 0, kStateHover);
    pressed->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    // It has just been told the mouse left, whatever its id: a hover kept on it would
    // send a second leave and keep a move straight back onto it from hovering it again.
    if (hovered_ == pressed_) hovered_ = 0;
    pressed_ = 0;
    NotifyChildEvent(pressed, ZyListNotify::kItemLeave);
}

void CZyListItem::OnRButtonDown(WPARAM wParam, POINT point) {
    const UINT hitHandle = HitTestChild(point.x, point.y, 1);
    CZyWindow* hit = Live(hitHandle);
    // Unlike the left button, a right press also reaches disabled children, and it sets no pushed
    // state.
    if (!hit) return;
    rightPressed_ = hitHandle;
    SendToChild(hit, WM_RBUTTONDOWN, wParam, point);
    NotifyChildEvent(hit, ZyListNotify::kItemRButtonDown);
}

void CZyListItem::OnRButtonUp(WPARAM wParam, POINT point) {
    const UINT hitHandle = HitTestChild(point.x, point.y, 1);
    CZyWindow* hit = Live(hitHandle);
    // Testing hit as well covers a release on empty space without a press, where both handles are
    // 0 and would compare equal.
    if (hit && hitHandle == rightPressed_) {
        SendToChild(hit, WM_RBUTTONUP, wParam, point);
        NotifyChildEvent(hit, ZyListNotify::kItemRButtonUp);
    }
    rightPressed_ = 0;
}

void CZyListItem::OnLButtonDblClk(WPARAM wParam, POINT point) {
    // No press is recorded here, so the button-up that ends a double click finds pressed_ at 0 and
    // reports no second click.
    CZyWindow* hit = Live(HitTestChild(point.x, point.y, 1));
    if (!hit) return;
    SendToChild(hit, WM_LBUTTONDBLCLK, wParam, point);
    NotifyChildEvent(hit, ZyListNotify::kItemDblClk);
}

// --- Element messages -------------------------------------------------------------------------

BOOL CZyListItem::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case kMsgMeasure:
        if (height_ < 0) height_ = 0;
        if (width_ < 0) width_ = 0;
        // The row answers with its set lengths and ignores the size offered. The list then uses
        // the one along its scrolling direction.
        if (SIZE* size = reinterpret_cast<SIZE*>(lParam)) *size = SIZE{width_, height_};
        return Handled(result, 0);
    case WM_WINDOWPOSCHANGED:
        OnPlaced(reinterpret_cast<const WINDOWPOS*>(lParam));
        return Handled(result, 0);
    case WM_MOUSEWHEEL: {
        // A row does not scroll by itself, so the wheel goes on to the list, whose answer becomes
        // the result.
        CZyWindow* parent = ZyWindowRegistry::Instance().Lookup(parentHandle_);
        return Handled(result, parent ? parent->SendElementMessage(message, wParam, lParam) : 0);
    }
    default:
        break;
    }
    const POINT origin = {rect_.left, rect_.top};
    if (DispatchMouseMessage(*this, message, wParam, lParam, origin)) return Handled(result, 0);
    if (itemRouter_.Route(message, wParam, lParam, origin, [this](int x, int y) { return HitTestChild(x, y, 1); }))
        return Handled(result, 0);
    return CZyDialog::HandleMessage(window, message, wParam, lParam, result);
}
