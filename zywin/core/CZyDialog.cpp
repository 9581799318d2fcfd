/*
 * Lays out and paints child elements inside the rectangle of their container. A position change
 * updates the dialog's own rectangle and then sends each child WM_WINDOWPOSCHANGED with a position
 * inside the margins. Painting draws the background first and then the shown children in list
 * order, so later ones cover earlier ones.
 */
#include "zywin/core/CZyDialog.h"

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyStyle.h"

HRESULT CZyDialog::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyPanel::SetAttribute(name, value, loading);
    // A result of 0 or more means the panel took the attribute; only a failure lets the own table
    // be searched.
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyDialog>;
    static const A::Entry kTable[] = {
        {"onlydrawchild",
         [](CZyDialog& self, const char* v, BOOL) -> HRESULT {
             self.onlyDrawChild_ = ParseDecimal(v);
             return 1;
         }},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool CZyDialog::PaintRegion(HDC dc, HRGN region) {
    if (!CZyWindow::PaintRegion(dc, region)) return false;
    ZyTextDcState state;
    PrepareTextDc(dc, &state);
    for (CZyWindow* child : children_)
        if (!(child->GetState() & kStateHidden)) child->PaintRegion(dc, region);
    RestoreTextDc(dc, state);
    return true;
}

bool CZyDialog::PaintClipped(HDC dc, HRGN region, HRGN shape) {
    if (!shape) return false;
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    if (region) CombineRgn(clip, shape, region, RGN_AND);
    else CombineRgn(clip, shape, nullptr, RGN_COPY);
    // Two regions are needed: clip is moved to device coordinates below, while copy stays in the
    // element coordinates that PaintRegion expects.
    CombineRgn(copy, clip, nullptr, RGN_COPY);
    const int saved = SaveDC(dc);
    // Clip regions are in device coordinates.
    POINT origin = {0, 0};
    GetViewportOrgEx(dc, &origin);
    // With a viewport origin of (10, 20), a shape starting at (0, 0) clips from device point (10,
    // 20).
    OffsetRgn(clip, origin.x, origin.y);
    ExtSelectClipRgn(dc, clip, RGN_AND);
    // The qualified call bypasses virtual dispatch, so an override of PaintRegion can call
    // PaintClipped without recursing into itself.
    const bool painted = CZyDialog::PaintRegion(dc, copy);
    RestoreDC(dc, saved);
    DeleteObject(clip);
    DeleteObject(copy);
    DeleteObject(shape);
    return painted;
}

BOOL CZyDialog::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_WINDOWPOSCHANGED) {
        // Must come before PlaceChildren, which computes every position from the updated rect_.
        OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        PlaceChildren();
        return Handled(result, 0);
    }
    return CZyPanel::HandleMessage(window, message, wParam, lParam, result);
}

void CZyDialog::PlaceChildren() {
    // By index: a child's placement may not change the list, but must not break the walk.
    for (int i = 0; i < GetChildCount(); ++i) PlaceChild(children_[static_cast<size_t>(i)]);
}

void CZyDialog::PlaceChild(CZyWindow* child) {
    if (!child) return;
    const ZyStyle& style = *GetStyle();
    RECT content = rect_;
    InflateRect(&content, -style.xMargin, -style.yMargin);
    // The first two items are read whatever the count: a child without pos lands at the
    // content rectangle's top-left corner.
    WINDOWPOS pos = {};
    pos.x = child->GetPosItem(0).Evaluate(content.left, content.right);
    pos.y = child->GetPosItem(1).Evaluate(content.top, content.bottom);
    // The size offered is the full content size, not the space left beyond pos.x and pos.y.
    pos.cx = content.right - content.left;
    pos.cy = content.bottom - content.top;
    child->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

bool CZyDialog::AddChild(CZyWindow* element) {
    // A second entry for the same child would be deleted twice by the container's destructor.
    if (!element || HasChild(element) || IsSelfOrAncestor(element)) return false;
    element->SetParentHandle(handle_);
    element->SetContainerHwnd(containerWnd_);
    AppendChild(element);
    PlaceChildren();
    NotifyRedrawRect(rect_);
    return true;
}
