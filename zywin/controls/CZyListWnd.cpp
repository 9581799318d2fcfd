/*
 * Stacks rows along one axis, scrolls them and owns the scroll bar that holds the position. A
 * relayout measures the rows, gives the bar its range and rebuilds contentRect_ from the bar's
 * position, while a plain scroll only shifts contentRect_ by the distance moved, so the two have
 * to change together. Both end in PlaceItemsAlong, which tells each row whether it is in view
 * before placing it. Rows and bar have the hidden window msgWnd_ as their container, so it must
 * exist before anything is loaded.
 */
#include "zywin/controls/CZyListWnd.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

#include "zywin/controls/CZyWindowScollBar.h"
#include "zywin/controls/ZyListMessages.h"
#include "zywin/controls/ZyHoveredChild.h"
#include "zywin/controls/ZyListNotify.h"
#include "zywin/controls/ZyMouseDispatch.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyWindowRegistry.h"

CZyListWnd::CZyListWnd()
    : wheelRemainder_(0),
      paintRegion_(nullptr),
      wheelMove_(0),
      layoutMode_(0),
      contentHeight_(0),
      contentWidth_(0),
      contentRect_{0, 0, 0, 0},
      externLine_(1),
      showScrollBar_(1),
      scrollByWheel_(1),
      scrollByDrag_(0),
      placeHiddenChildren_(1),
      dragPending_(false),
      dragMoved_(false),
      dragAnchor_{0, 0},
      msgWnd_(this),
      scrollClass_("listscrollbar"),
      hovered_(0),
      pressed_(0),
      rightPressed_(0),
      bar_(nullptr) {
    // The window is never shown. It gives the rows and the bar a handle to send their messages to,
    // which brings them to this list first.
    if (msgWnd_.Create()) msgWnd_.ShowWindow(SW_HIDE);
}

CZyListWnd::~CZyListWnd() {
    // The bar is not one of children_, so the list has to delete it itself.
    delete bar_;
    bar_ = nullptr;
    // The handler is detached before the window goes, so messages sent during its destruction
    // cannot reach a list that is half torn down.
    msgWnd_.SetHandler(nullptr);
    if (msgWnd_.IsWindow()) msgWnd_.DestroyWindow();
}

CZyWindow* CZyListWnd::NewIfTag(const char* tag) {
    return (tag && std::strcmp(tag, "listwnd") == 0) ? new CZyListWnd : nullptr;
}

// --- Loading and attributes ----------------------------------------------------------------

int CZyListWnd::Load(const TiXmlElement* element) {
    const int loaded = CZyDialog::Load(element);
    // The bar comes after the base load because its class, direction and visibility are taken from
    // attributes read there.
    CreateScrollBar();
    return loaded;
}

HRESULT CZyListWnd::SetAttribute(const char* name, const char* value, BOOL loading) {
    // As with the rows, names the base dialog accepts never get to the list's own table.
    HRESULT hr = CZyDialog::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyListWnd>;
    static const A::Entry kTable[] = {
        {"scrollclass", A::Name<&CZyListWnd::scrollClass_, 1>},
        {"externline", A::Decimal<&CZyListWnd::externLine_, 1>},
        {"showscrollbar", A::Decimal<&CZyListWnd::showScrollBar_, 1>},
        {"scrollbymousewhell", A::Decimal<&CZyListWnd::scrollByWheel_, 1>},
        {"scrollbymousedragmove", A::Decimal<&CZyListWnd::scrollByDrag_, 1>},
        {"wheelmove", A::Decimal<&CZyListWnd::wheelMove_, 1>},
        {"layout", A::Decimal<&CZyListWnd::layoutMode_, 1>},
        {"poschild_while_hide", A::Decimal<&CZyListWnd::placeHiddenChildren_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

int CZyListWnd::LoadChildren(const TiXmlElement* firstChild) {
    SendElementMessage(WM_DESTROY, 0, 0);
    for (const TiXmlElement* e = firstChild; e; e = e->NextSiblingElement()) {
        CZyWindow* made = CreateChild(e->Value());
        // Only list items are kept. For an unknown tag made is null, the cast gives null too, and
        // deleting it does nothing.
        CZyListItem* row = dynamic_cast<CZyListItem*>(made);
        if (!row) {
            delete made;
            continue;
        }
        // Parent and container are set before the row loads, so both are known while its content
        // is built. Later the row uses the parent handle to ask for its index and to pass on the
        // wheel.
        row->SetParentHandle(handle_);
        row->SetContainerHwnd(msgWnd_.m_hWnd);
        row->Load(e);
        AppendChild(row);
    }
    return 1;
}

void CZyListWnd::CreateScrollBar() {
    delete bar_;
    bar_ = nullptr;
    CZyWindow* made = CreateChild(scrollClass_);
    if (!made) return;
    made->SetParentHandle(handle_);
    // A "scrollclass" that names some other kind of element leaves the list without a bar. That is
    // a valid state, and the scrolling, layout and painting code tests bar_ before using it.
    bar_ = dynamic_cast<CZyWindowScollBar*>(made);
    if (!bar_) {
        delete made;
        return;
    }
    bar_->SetContainerHwnd(msgWnd_.m_hWnd);
    bar_->SetHorizontal(layoutMode_ == 1);
    // The bar is created even when it is not to be shown, because it stores the scroll position
    // and range that SetScrollPos and ScrollTo work with.
    if (showScrollBar_ == 0) bar_->SetPermanentHide(true);
}

// --- Element operations -----------------------------------------------------------------------

CZyWindow* CZyListWnd::Live(UINT handle) { return handle ? ZyWindowRegistry::Instance().Lookup(handle) : nullptr; }

bool CZyListWnd::IsOwnScrollBar(const CZyWindow* element) const { return element && element == bar_; }

CString CZyListWnd::GetTipText() { return ZyHoveredChild::TipText(hovered_, tip_); }

void CZyListWnd::UpdateCursor() { ZyHoveredChild::UpdateCursor(hovered_); }

void CZyListWnd::SetContainerHwnd(HWND window) { containerWnd_ = window; }

UINT CZyListWnd::HitTest(int x, int y, LPARAM extra) { return CZyWindow::HitTest(x, y, extra); }

CZyWindow* CZyListWnd::FindChildById(int) { return nullptr; }

// A row's place depends on the lengths of the rows before it, so placing one means laying out the
// whole list.
void CZyListWnd::PlaceChild(CZyWindow*) { Relayout(false); }

LRESULT CZyListWnd::WheelHook(UINT message, WPARAM wParam, LPARAM lParam) {
    return WheelHookBody(message, wParam, lParam);
}

CZyWindow* CZyListWnd::CreateChild(const char* tag) { return CreateChildBody(tag); }

// The search compares handles in the current order, so the answer holds only until rows are added,
// removed or reordered. Handle 0 or an unknown one gives -1.
int CZyListWnd::GetItemIndex(UINT handle) const {
    if (!handle) return -1;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->GetHandle() == handle) return static_cast<int>(i);
    return -1;
}

// Each entry names the old index of the row that goes to that place: with rows A, B, C the order
// 2, 0, 1 gives C, A, B. All checks come before the change, so a refused order leaves the rows
// alone. Nothing is laid out again here, so the caller has to do that.
bool CZyListWnd::ReorderItems(const std::vector<int>& order) {
    if (order.size() != children_.size()) return false;
    // Anything but a permutation would lose some rows and own others twice.
    std::vector<bool> seen(order.size(), false);
    for (int k : order) {
        // An order such as 0, 0, 1 fails at the second 0.
        if (k < 0 || static_cast<size_t>(k) >= order.size() || seen[k]) return false;
        seen[k] = true;
    }
    std::vector<CZyWindow*> reordered;
    reordered.reserve(order.size());
    for (int k : order) reordered.push_back(children_[k]);
    children_.swap(reordered);
    return true;
}

// --- Scrolling --------------------------------------------------------------------------------

void CZyListWnd::SetScrollPos(int position, bool relayout) {
    // With relayout false the rows stay where they are until the next layout reads this position
    // from the bar.
    if (bar_) bar_->SetPos(position);
    if (relayout) Relayout(false);
}

bool CZyListWnd::EnsureVisible(int index) {
    CZyWindow* child = GetChildAt(index);
    if (!child) return false;
    // The row's leading edge is brought to the start of the view, as far as the range allows, even
    // when the row could already be seen.
    ScrollTo(layoutMode_ == 1 ? child->Rect().left : child->Rect().top, true);
    return true;
}

void CZyListWnd::ScrollTo(int offset, bool relayout) {
    if (!bar_) return;
    // Row rectangles already include the scrolling, so the start of the content is taken off to
    // get a position. Scrolled by 100, contentRect_.top is -100, and a row seen at 60 gives 60 +
    // 100 = 160.
    int target = offset - (layoutMode_ == 1 ? contentRect_.left : contentRect_.top);
    target = target < 0 ? 0 : std::min(target, bar_->GetMax());
    if (target == bar_->GetPos()) return;
    bar_->SetPos(target);
    if (relayout) Relayout(false);
}

void CZyListWnd::ScrollBy(int delta) {
    if (!bar_) return;
    // A positive delta moves the content towards its start: from position 50, a delta of 20 gives
    // 30 and one of 80 stops at 0.
    bar_->SetPos(std::max(0, std::min(bar_->GetPos() - delta, bar_->GetMax())));
    Relayout(false);
}

LRESULT CZyListWnd::OnMouseWheel(WPARAM wParam, LPARAM) {
    if (scrollByWheel_ == 0) return 1;
    if (!bar_ || !bar_->IsVisible(false)) return 0;
    const int delta = static_cast<short>(HIWORD(wParam));
    // A nonzero "wheelmove" is a fixed step for each message, however large the delta, and leaves
    // the remainder unused.
    int step = wheelMove_;
    if (step == 0) {
        // Small deltas add up until they make a notch.
        const int total = delta + wheelRemainder_;
        // The remainder keeps the sign of the total, so turning back first uses up what was left
        // over. Taking a notch of 120, three deltas of 50 give no step, no step, then one
        // kWheelStep with 30 kept.
        wheelRemainder_ = total % kWheelNotch;
        step = (std::abs(total) / kWheelNotch) * kWheelStep;
    }
    const int position = bar_->GetPos();
    const int maximum = bar_->GetMax();
    // From here step is the signed shift of the rows, cut at the ends. At position 30 an upward
    // step of 50 becomes 30. At position 80 of 100 a downward step of 50 becomes -20, and the bar
    // ends at 100.
    if (delta > 0) step = std::min(step, position);
    else step = (position + step >= maximum) ? position - maximum : -step;
    if (step == 0) return 0;
    bar_->SetPos(position - step);
    // The bar and the rows move by the same distance, so contentRect_ still matches the position
    // without measuring everything again.
    PlaceItems(step, false);
    return 1;
}

// --- Layout -----------------------------------------------------------------------------------

void CZyListWnd::Relayout(bool full) {
    if (layoutMode_ == 1) RelayoutHorizontal(full);
    else RelayoutVertical(full);
}

// Both directions are summed, but only the one the list scrolls along is a real content length:
// three rows of 40 give a height of 120, while the summed width has no use in a vertical list.
SIZE CZyListWnd::GetContentSize(SIZE* out) {
    SIZE total = {0, 0};
    for (CZyWindow* child : children_) {
        // Hidden rows take up room only when "poschild_while_hide" is 1.
        if (placeHiddenChildren_ != 1 && !child->IsVisible(false)) continue;
        SIZE size = {rect_.right - rect_.left, rect_.bottom - rect_.top};
        child->SendElementMessage(kMsgMeasure, 1, reinterpret_cast<LPARAM>(&size));
        total.cx += size.cx;
        total.cy += size.cy;
    }
    if (out) *out = total;
    return total;
}

void CZyListWnd::RelayoutVertical(bool full) { RelayoutAlong(false, full); }

void CZyListWnd::RelayoutHorizontal(bool full) { RelayoutAlong(true, full); }

// A vertical list lays out along y with the bar at the right edge; a horizontal one the
// same turned by a right angle, with the bar at the bottom.
void CZyListWnd::RelayoutAlong(bool horizontal, bool full) {
    const int w = rect_.right - rect_.left;
    const int h = rect_.bottom - rect_.top;
    int barSize = 0;
    if (bar_) {
        SIZE size = {0, 0};
        bar_->SendElementMessage(kMsgMeasure, 1, reinterpret_cast<LPARAM>(&size));
        barSize = horizontal ? size.cy : size.cx;
    }
    const SIZE content = GetContentSize(nullptr);
    contentHeight_ = content.cy;
    contentWidth_ = content.cx;
    if (bar_) {
        WINDOWPOS pos = horizontal ? WINDOWPOS{nullptr, nullptr, 0, h - barSize, w, barSize, 0}
                                   : WINDOWPOS{nullptr, nullptr, w - barSize, 0, barSize, h, 0};
        bar_->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        // The range is set before the bar's visibility and position are read below, so a change it
        // makes to either counts in this same pass.
        bar_->SetRange(horizontal ? w : h, horizontal ? contentWidth_ : contentHeight_);
    }
    // The rectangle starts unscrolled each time, so the shift in the last step is absolute. With
    // 500 of content at position 100 it ends up running from -100 to 400.
    contentRect_ = horizontal ? RECT{0, 0, contentWidth_, h} : RECT{0, 0, w, contentHeight_};
    // "externline" 0: the rows give up the room of a shown bar.
    if (externLine_ == 0 && bar_ && bar_->IsVisible(false)) (horizontal ? contentRect_.bottom : contentRect_.right) -= barSize;
    PlaceItemsAlong(horizontal, bar_ ? -bar_->GetPos() : 0, full);
}

void CZyListWnd::PlaceItems(int delta, bool full) { PlaceItemsAlong(layoutMode_ == 1, delta, full); }

void CZyListWnd::PlaceItemsVertical(int dy, bool full) { PlaceItemsAlong(false, dy, full); }

void CZyListWnd::PlaceItemsHorizontal(int dx, bool full) { PlaceItemsAlong(true, dx, full); }

void CZyListWnd::PlaceItemsAlong(bool horizontal, int delta, bool full) {
    // The delta is relative to where the content is now, and repeated scroll moves add up in
    // contentRect_.
    OffsetRect(&contentRect_, horizontal ? delta : 0, horizontal ? 0 : delta);
    const int viewLength = horizontal ? rect_.right - rect_.left : rect_.bottom - rect_.top;
    // One record for all rows; a pure scroll move is flagged so laid-out rows stay so.
    WINDOWPOS pos = {nullptr, nullptr, contentRect_.left, contentRect_.top, contentRect_.right - contentRect_.left,
                     contentRect_.bottom - contentRect_.top, full ? 0u : static_cast<UINT>(kPosExactRect)};
    // Both names refer into pos, so writing to them fills in the record sent to each row, and one
    // loop serves both directions.
    int& at = horizontal ? pos.x : pos.y;
    int& length = horizontal ? pos.cx : pos.cy;
    for (CZyWindow* child : children_) {
        if (placeHiddenChildren_ == 0 && !child->IsVisible(false)) continue;
        SIZE size = horizontal ? SIZE{0, pos.cy} : SIZE{pos.cx, 0};
        child->SendElementMessage(kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
        length = horizontal ? size.cx : size.cy;
        // A row that just touches an edge counts as in view. With a view of 200, a row of length
        // 40 is still in at -40 and at 200, but out at -41 and at 201.
        const bool outside = at + length < 0 || at > viewLength;
        // This has to come before the placing, where the row decides by it whether to lay out its
        // children.
        child->SetAttribute("viewvisible", outside ? "0" : "1", TRUE);
        // Rows out of view are placed too, so their rectangles stay right for EnsureVisible and
        // hit testing.
        child->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        at += length;
    }
    NotifyRedrawRect(rect_);
}

UINT CZyListWnd::HitTestChild(int x, int y, LPARAM flag) {
    // The bar is painted last and may lie over the rows, so it is asked first.
    if (bar_ && bar_->IsVisible(false)) {
        if (UINT hit = bar_->HitTest(x, y, flag)) return hit;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        CZyWindow* child = *it;
        if (!child->IsVisible(false) || child->IsTransparent()) continue;
        if (UINT hit = child->HitTest(x, y, flag)) return hit;
    }
    return 0;
}

// --- Painting ---------------------------------------------------------------------------------

bool CZyListWnd::PaintRegion(HDC dc, HRGN region) { return PaintRegionBody(dc, region); }

void CZyListWnd::PaintBackground(HDC dc) { PaintBackgroundBody(dc); }

void CZyListWnd::PaintContent(HDC dc) {
    PaintOffscreenBody(dc, paintRegion_, [this](HDC memDc, HRGN clip) {
        // Rows come first and the bar last, so it stays on top where the rows run beneath it.
        for (CZyWindow* child : children_)
            if (child->IsVisible(false)) child->PaintRegion(memDc, clip);
        if (bar_ && bar_->IsVisible(false)) bar_->PaintRegion(memDc, clip);
    });
}

// --- Element messages -------------------------------------------------------------------------

BOOL CZyListWnd::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case ZyMsgScrollChanged:
        // The message carries how far the position moved, and the rows go the other way: 20
        // further down the range shifts them by -20. The signed cast keeps a move back negative.
        if (wParam != 0) PlaceItems(-static_cast<int>(static_cast<INT_PTR>(wParam)), false);
        return Handled(result, 1);
    case ZyMsgGetItemIndex:
        // An unknown handle gives -1, which the asking row passes on as the index in its
        // notification.
        return Handled(result, GetItemIndex(static_cast<UINT>(wParam)));
    default:
        break;
    }
    if (HandleSharedMessage(message, wParam, lParam, result)) return TRUE;
    // The router gets the list's corner as the origin because rows and bar are placed relative to
    // it.
    const POINT origin = {rect_.left, rect_.top};
    if (itemRouter_.Route(message, wParam, lParam, origin, [this](int x, int y) { return HitTestChild(x, y, 1); }))
        return Handled(result, 0);
    return CZyDialog::HandleMessage(window, message, wParam, lParam, result);
}

// --- Message window ---------------------------------------------------------------------------

LRESULT CZyListWnd::ProcessMsgBack(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    // Here the messages that rows and bar send to the hidden window arrive. The lambda gives the
    // shared handling this list's own way of converting a child's rectangle.
    return ProcessMsgBackBody(message, wParam, lParam, handled, [this](CZyWindow* element, const RECT* rect, RECT* out) {
        return ChildRectToLocal(element, rect, out);
    });
}
