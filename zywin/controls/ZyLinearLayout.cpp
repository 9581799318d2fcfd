/*
 * Places children by sending each one a measure message and then a position message, with the same
 * code for rows and columns. A changed flow attribute, a changed child or a new position of the
 * layout leads to LayoutChildren, which picks the axis for LayoutAlong. The pass takes rect_ as
 * its frame, so rect_ must be current before it starts. A child in the flow is placed from the
 * rectangle of the one before it, so the order of the messages matters.
 */
#include "zywin/controls/ZyLinearLayout.h"

#include "zywin/core/ZyAttrTable.h"

namespace ZyWin {

namespace {

// The edges of a rectangle along one axis: a row runs along x, a column along y.
struct Axis {
    bool row;
    LONG& Near(RECT& r) const { return row ? r.left : r.top; }
    LONG& Far(RECT& r) const { return row ? r.right : r.bottom; }
    LONG Near(const RECT& r) const { return row ? r.left : r.top; }
    LONG Far(const RECT& r) const { return row ? r.right : r.bottom; }
    LONG Cross(const RECT& r) const { return row ? r.top : r.left; }
    int NearMargin(const ZyLayoutParam& p) const { return row ? p.marginLeft : p.marginTop; }
    int FarMargin(const ZyLayoutParam& p) const { return row ? p.marginRight : p.marginBottom; }
    int CrossMargin(const ZyLayoutParam& p) const { return row ? p.marginTop : p.marginLeft; }
    int Length(const SIZE& s) const { return row ? s.cx : s.cy; }
};

}  // namespace

HRESULT ZyLinearLayout::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyDialog::SetAttribute(name, value, loading);
    // A name the base class accepts ends here; the table sees just the names it refused.
    if (hr >= 0) return hr;
    using A = ZyAttrTable<ZyLinearLayout>;
    static const A::Entry kTable[] = {
        {"layout_orientation",
         [](ZyLinearLayout& self, const char* v, BOOL l) { return self.SetFlowValue(self.orientation_, v, l); }},
        {"layout_reverse",
         [](ZyLinearLayout& self, const char* v, BOOL l) { return self.SetFlowValue(self.reverse_, v, l); }},
        {"layout_space",
         [](ZyLinearLayout& self, const char* v, BOOL l) { return self.SetFlowValue(self.space_, v, l); }},
        {"clip_region", A::Decimal<&ZyLinearLayout::clipRegion_, 1>},
        {"wrap_content", A::Decimal<&ZyLinearLayout::wrapContent_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

HRESULT ZyLinearLayout::SetFlowValue(int& field, const char* value, BOOL loading) {
    const int parsed = ParseDecimal(value);
    if (parsed == field) return 0;
    field = parsed;
    if (!loading) PlaceChildren();
    return 0;
}

ZyLinearLayout* ZyLinearLayout::NewIfTag(const char* tag) {
    return IsTag(tag, "linearlayout") ? new ZyLinearLayout : nullptr;
}

void ZyLinearLayout::PlaceChildren() {
    // The request covers rect_ as it is before the pass, which may move one of its edges when
    // wrapContent_ is set.
    NotifyRedrawRect(rect_);
    LayoutChildren();
}

void ZyLinearLayout::PlaceChild(CZyWindow* child) {
    if (child) LayoutChildren();
}

void ZyLinearLayout::OnChildAttributeChanged(CZyWindow* child, const char*) {
    if (child) PlaceChildren();
}

void ZyLinearLayout::LayoutChildren() {
    // Any other orientation value leaves the children where they are.
    if (orientation_ == kRow) LayoutAlong(true);
    else if (orientation_ == kColumn) LayoutAlong(false);
}

void ZyLinearLayout::LayoutAlong(bool row) {
    const Axis axis{row};
    const int count = GetChildCount();
    int sum = 0;
    CZyWindow* prev = nullptr;
    // By index: placing a child must not break the walk even if the list changes.
    for (int n = 0; n < count && n < GetChildCount(); ++n) {
        // The count is read again so the index stays in range if the list shrinks. Three children
        // in reverse are visited as 2, 1, 0.
        CZyWindow* child = children_[static_cast<size_t>(reverse_ ? GetChildCount() - 1 - n : n)];
        const ZyLayoutParam& lp = child->GetLayoutParam();
        if (lp.isFloat == 1) {
            CZyDialog::PlaceChild(child);  // by its "pos"; takes no room in the flow
            continue;
        }
        // A skipped child changes neither sum nor prev, so its neighbours close up.
        if ((child->GetState() & kStateHidden) && lp.placeHolder != 1) continue;

        // The offer is the layout's whole current size, not the room left after earlier children.
        SIZE size = {rect_.right - rect_.left, rect_.bottom - rect_.top};
        child->SendElementMessage(kMsgMeasure, 1, reinterpret_cast<LPARAM>(&size));
        const int length = axis.Length(size);
        if (wrapContent_) {
            // The space counts once per placed child, after the last one too.
            sum += axis.NearMargin(lp) + axis.FarMargin(lp) + space_ + length;
            // The edge the flow starts from stays fixed and the other one moves, so children
            // already placed keep their anchor.
            if (reverse_) axis.Near(rect_) = axis.Far(rect_) - sum;
            else axis.Far(rect_) = axis.Near(rect_) + sum;
        }

        LONG along;
        if (!reverse_) {
            // Margins of neighbours add up. From left 0 with space 10, two children 100 wide with
            // margins of 5 start at 5 and at 105 + 5 + 10 + 5 = 125. In reverse from right 300
            // they start at 195 and 75.
            along = prev ? axis.Far(prev->Rect()) + axis.FarMargin(prev->GetLayoutParam()) + space_ : axis.Near(rect_);
            along += axis.NearMargin(lp);
        } else {
            along = prev ? axis.Near(prev->Rect()) - axis.NearMargin(prev->GetLayoutParam()) - space_ : axis.Far(rect_);
            along -= axis.FarMargin(lp) + length;
        }
        const LONG across = axis.Cross(rect_) + axis.CrossMargin(lp);

        WINDOWPOS pos = {};
        pos.x = row ? along : across;
        pos.y = row ? across : along;
        pos.cx = size.cx;
        pos.cy = size.cy;
        pos.flags = kPosExactRect;
        child->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        // The next child starts from the rectangle this one reports after the message, so a child
        // that resizes itself while being positioned still pushes its neighbour.
        prev = child;
    }
}

void ZyLinearLayout::MeasureSelf(SIZE* size) const {
    if (!size) return;
    // An offer of 300 x 200 with width 120 and height 0 becomes 120 x 200.
    if (layout_.width > 0) size->cx = layout_.width;
    if (layout_.height > 0) size->cy = layout_.height;
}

BOOL ZyLinearLayout::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case kMsgMeasure:
        if (posCount_ == 4) break;
        MeasureSelf(reinterpret_cast<SIZE*>(lParam));
        return Handled(result, 0);
    case WM_WINDOWPOSCHANGED:
        // The new rectangle has to be taken over first, because LayoutChildren places everything
        // relative to rect_.
        OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        LayoutChildren();
        return Handled(result, 0);
    }
    return CZyDialog::HandleMessage(window, message, wParam, lParam, result);
}

bool ZyLinearLayout::PaintRegion(HDC dc, HRGN region) {
    if (IsRectEmpty(&rect_) || (region && !RectInRegion(region, &rect_))) return false;
    if (!clipRegion_) return CZyDialog::PaintRegion(dc, region);
    return PaintClipped(dc, region, CreateRectRgnIndirect(&rect_));
}

}  // namespace ZyWin
