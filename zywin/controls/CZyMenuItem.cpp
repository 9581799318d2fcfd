/*
 * Implements a menu entry that reports its height when measured, takes its rectangle from the menu
 * and lays out its own controls inside it. Loading splits the XML children: ordinary tags become
 * live controls, while a sub-menu definition is copied and kept as XML.
 */
#include "zywin/controls/CZyMenuItem.h"

#include <tinyxml.h>

#include <cstring>

#include "zywin/controls/CZyMenuRoot.h"
#include "zywin/core/ZyAttrTable.h"

CZyMenuItem::~CZyMenuItem() { delete subMenu_; }

HRESULT CZyMenuItem::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyOwnerEventDlg::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyMenuItem>;
    static const A::Entry kTable[] = {
        {"height", [](CZyMenuItem& m, const char* v, BOOL l) { return SetMenuLength(m, &m.height_, v, l); }},
        {"pos", [](CZyMenuItem& m, const char* v, BOOL l) -> HRESULT { return m.ParsePos(v, l); }},
        {"name", A::Text<&CZyMenuItem::name_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyMenuItem::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case kMsgMeasure:
        // Only the height comes from the layout; the width is a fixed 20, and the menu root reads
        // just the height.
        if (SIZE* size = reinterpret_cast<SIZE*>(lParam)) *size = SIZE{20, height_ < 0 ? 0 : height_};
        return Handled(result, 0);
    case WM_WINDOWPOSCHANGED:
        if (const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam)) {
            // WINDOWPOS carries a size, so x 4 with cx 100 gives a right edge of 104. The
            // rectangle must be set before the children are placed in it.
            rect_ = RECT{pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy};
            PlaceChildren();
        }
        return Handled(result, 0);
    default:
        return CZyOwnerEventDlg::HandleMessage(window, message, wParam, lParam, result);
    }
}

int CZyMenuItem::LoadChildren(const TiXmlElement* firstChild) {
    SendElementMessage(WM_DESTROY, 0, 0);
    for (const TiXmlElement* e = firstChild; e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Value(), "menuroot") == 0) {
            // Only the first sub-menu definition counts.
            if (!subMenu_) subMenu_ = static_cast<TiXmlElement*>(e->Clone());
            continue;
        }
        CZyWindow* made = CreateChildByTag(e->Value());
        if (!made) continue;
        // Parent and host window are set before Load, so they are already in place while the child
        // reads its attributes.
        made->SetParentHandle(handle_);
        made->SetContainerHwnd(containerWnd_);
        made->Load(e);
        AppendChild(made);
    }
    return 1;
}
