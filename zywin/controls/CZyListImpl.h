#pragma once
// The bodies that the list window and the scroll window share: child creation by tag,
// the wheel hook, the background, and the translation of an inner element's redraw
// rectangle into a redraw of the control. T derives from CZyDialog and this class, and
// supplies IsOwnScrollBar (whether an element is one of its bars, which lie in its
// local coordinates already) and OnMouseWheel.
#include <windows.h>

#include <cstring>

#include "zywin/controls/CZyListItem.h"
#include "zywin/controls/ZyListBackground.h"
#include "zywin/core/ZyWindowRegistry.h"

template <class T>
class CZyListImpl {
protected:
    // The core tag factory (with the control creator) first; "listitem" otherwise. A row
    // gets the control's creator so that its own children may use extension tags.
    CZyWindow* CreateChildBody(const char* tag) {
        CZyWindow* made = Self().CreateChildByTag(tag);
        if (!made && tag && std::strcmp(tag, "listitem") == 0) made = new CZyListItem;
        if (CZyListItem* row = dynamic_cast<CZyListItem*>(made)) row->SetControlCreator(Self().GetControlCreator());
        return made;
    }

    // A wheel message is the control's own; every message counts as handled.
    LRESULT WheelHookBody(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_MOUSEWHEEL) Self().OnMouseWheel(wParam, lParam);
        return 1;
    }

    void PaintBackgroundBody(HDC dc) {
        const RECT& r = Self().Rect();
        const RECT local = {0, 0, r.right - r.left, r.bottom - r.top};
        PaintListBackground(dc, local, *Self().GetStyle(), Self().bgColor_, Self().GetState());
    }

    // An inner element's rectangle (`rect`, or its own when null) in the control's local
    // coordinates: a bar's own rectangle; a row's whole rectangle; an element inside a
    // row clipped to the row and moved by the row's corner. False when the element does
    // not belong to a row of this control.
    bool ChildRectToLocal(CZyWindow* element, const RECT* rect, RECT* out) {
        if (!element || !out) return false;
        if (Self().IsOwnScrollBar(element)) {
            *out = element->Rect();
            return true;
        }
        ZyWindowRegistry& registry = ZyWindowRegistry::Instance();
        CZyWindow* row = element;
        while (row && row->GetParentHandle() != Self().GetHandle()) row = registry.Lookup(row->GetParentHandle());
        if (!row) return false;
        const RECT& rowRect = row->Rect();
        if (row == element) {
            *out = rowRect;
            return true;
        }
        const RECT given = rect ? *rect : element->Rect();
        const RECT rowLocal = {0, 0, rowRect.right - rowRect.left, rowRect.bottom - rowRect.top};
        if (!IntersectRect(out, &given, &rowLocal)) SetRectEmpty(out);
        OffsetRect(out, rowRect.left, rowRect.top);
        return true;
    }

    // A local rectangle, clipped to the control, reported for redraw in host coordinates.
    void InvalidateLocal(const RECT& local) {
        const RECT& r = Self().Rect();
        const RECT bounds = {0, 0, r.right - r.left, r.bottom - r.top};
        RECT clipped;
        if (!IntersectRect(&clipped, &local, &bounds)) return;
        OffsetRect(&clipped, r.left, r.top);
        Self().NotifyRedrawRect(clipped);
    }

    // An inner element's state change, redrawn when its look depends on its state and
    // it is visible with its ancestors.
    void ModifyChildState(CZyWindow* element, DWORD add, DWORD remove) {
        if (!element) return;
        element->ModifyState(add, remove);
        if (!element->NeedsStateRedraw() || !element->IsVisible(true)) return;
        RECT local;
        if (ChildRectToLocal(element, nullptr, &local)) InvalidateLocal(local);
    }

private:
    T& Self() { return static_cast<T&>(*this); }
};
