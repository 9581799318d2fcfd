/*
 * Lays out a popup menu's content as a vertical stack. Each item is asked for its height with
 * kMsgMeasure, both when the whole menu is measured and when it is placed, so the two passes agree
 * as long as they skip the same children. Placement then hands each item its rectangle through
 * WM_WINDOWPOSCHANGED. Loading builds the items directly and leaves other tags to the general
 * control creation.
 */
#include "zywin/controls/CZyMenuRoot.h"

#include <tinyxml.h>

#include <cstring>

#include "zywin/controls/CZyMenuItem.h"
#include "zywin/core/ZyAttrTable.h"

HRESULT SetMenuLength(CZyWindow& element, int* field, const char* value, BOOL loading) {
    const int length = element.ScaleByDpi(CZyObject::ParseDecimal(value));
    // A negative or unchanged length is accepted but ignored: the old value stays and no relayout
    // is requested.
    if (length < 0 || length == *field) return 0;
    *field = length;
    if (!loading) element.RequestRelayout();
    return 0;
}

HRESULT CZyMenuRoot::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyDialog::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyMenuRoot>;
    static const A::Entry kTable[] = {
        {"width", [](CZyMenuRoot& r, const char* v, BOOL l) { return SetMenuLength(r, &r.width_, v, l); }},
        {"padding", [](CZyMenuRoot& r, const char* v, BOOL l) { return SetMenuLength(r, &r.padding_, v, l); }},
        {"max_height", [](CZyMenuRoot& r, const char* v, BOOL l) { return SetMenuLength(r, &r.maxHeight_, v, l); }},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

// Sums the shown items between two paddings: padding 4 with items of 24 and 30 gives 8 + 24 + 30 =
// 62. The maximum height is not applied here; it is only offered through GetMaxHeight.
SIZE CZyMenuRoot::Measure() {
    int height = 2 * padding_;
    for (CZyWindow* child : children_) {
        if (!child->IsVisible(false) || !child->IsClass("menuitem")) continue;
        // Zeroed first, so a child that does not answer adds no height.
        SIZE size = {0, 0};
        child->SendElementMessage(kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
        height += size.cy;
    }
    return SIZE{width_, height};
}

BOOL CZyMenuRoot::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case kMsgMeasure:
        if (SIZE* size = reinterpret_cast<SIZE*>(lParam)) *size = Measure();
        return Handled(result, 0);
    case WM_WINDOWPOSCHANGED:
        CZyWindow::OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        // Runs after the position change has been handled, because the layout starts from rect_.
        PlaceChildren();
        return Handled(result, 0);
    default:
        return CZyDialog::HandleMessage(window, message, wParam, lParam, result);
    }
}

// With a rectangle from 0 to 200 and padding 4, items start at x 4 and are 192 wide; the first, 24
// high, sits at y 4 and the next at y 28. Hidden items leave no gap, and other children do not
// advance y.
void CZyMenuRoot::PlaceChildren() {
    const int x = rect_.left + padding_;
    const int width = (rect_.right - rect_.left) - 2 * padding_;
    int y = rect_.top + padding_;
    for (CZyWindow* child : children_) {
        if (!child->IsVisible(false)) continue;
        if (!child->IsClass("menuitem")) {
            PlaceChild(child);
            continue;
        }
        SIZE size = {0, 0};
        child->SendElementMessage(kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
        WINDOWPOS pos = {nullptr, nullptr, x, y, width, size.cy, 0};
        child->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        y += size.cy;
    }
}

int CZyMenuRoot::LoadChildren(const TiXmlElement* firstChild) {
    SendElementMessage(WM_DESTROY, 0, 0);
    for (const TiXmlElement* e = firstChild; e; e = e->NextSiblingElement()) {
        const bool item = std::strcmp(e->Value(), "menuitem") == 0;
        CZyWindow* made = nullptr;
        if (item) {
            CZyMenuItem* menuItem = new CZyMenuItem;
            // Items create their own children by tag, so they are given the same creator as this
            // menu.
            menuItem->SetControlCreator(GetControlCreator());
            made = menuItem;
        } else {
            made = CreateChildByTag(e->Value());
        }
        if (!made) continue;
        made->SetParentHandle(handle_);
        made->SetContainerHwnd(containerWnd_);
        made->Load(e);
        // Applied after Load, so it comes later than any "pos" the item's own XML carries.
        if (item) made->SetAttribute("pos", "0,0,-0,-0", TRUE);
        AppendChild(made);
    }
    return 1;
}
