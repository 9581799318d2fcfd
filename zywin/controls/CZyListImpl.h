#pragma once
// The bodies that the list window and the scroll window share: child creation by tag,
// the wheel hook, the background, and the translation of an inner element's redraw
// rectangle into a redraw of the control, and the element messages both handle alike.
// T derives from CZyDialog and this class, and supplies IsOwnScrollBar (whether an
// element is one of its bars, which lie in its local coordinates already), OnMouseWheel,
// PaintContent, the paint region field paintRegion_ and the mouse handlers of
// DispatchMouseMessage.
#include <windows.h>

#include <cstring>

#include "zywin/controls/CZyListItem.h"
#include "zywin/controls/ZyListBackground.h"
#include "zywin/controls/ZyListMessages.h"
#include "zywin/controls/ZyMouseDispatch.h"
#include "zywin/core/CZyBitmap.h"
#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyRedrawNotify.h"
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

    // The element messages both controls handle alike: placement, paint, wheel, the bar's
    // button and the cursor, then the mouse routed to the inner elements from the
    // control's corner. False, with `result` untouched, for any other message.
    bool HandleSharedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        T& self = Self();
        switch (message) {
        case WM_WINDOWPOSCHANGED:
            OnPlacedBody(lParam);
            return self.Handled(result, 0);
        case WM_PAINT:
            self.PaintContent(reinterpret_cast<HDC>(wParam));
            return self.Handled(result, 0);
        case WM_MOUSEWHEEL:
            return self.Handled(result, self.OnMouseWheel(wParam, lParam));
        case ZyMsgScrollBarButton:
            return self.Handled(result, 1);
        case WM_SETCURSOR:
            self.UpdateCursor();
            return self.Handled(result, 1);
        default:
            break;
        }
        const RECT& r = self.Rect();
        const POINT origin = {r.left, r.top};
        return DispatchMouseMessage(self, message, wParam, lParam, origin) && self.Handled(result, 0);
    }

    // A wheel message is the control's own; every message counts as handled.
    LRESULT WheelHookBody(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_MOUSEWHEEL) Self().OnMouseWheel(wParam, lParam);
        return 1;
    }

    // Region paint: the element WM_PAINT, with the region kept for the off-screen
    // painting meanwhile; false when the control lies outside the region.
    bool PaintRegionBody(HDC dc, HRGN region) {
        T& self = Self();
        if (region && !RectInRegion(region, &self.Rect())) return false;
        self.paintRegion_ = region;
        self.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        self.paintRegion_ = nullptr;
        return true;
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

    // Off-screen painting of the control: a bitmap of its size filled from the target,
    // the local clip (its rectangle within `paintRegion`, selected), background and own
    // text, then paintInner(memory DC, clip) for content and bars, copied back.
    template <class PaintInner>
    void PaintOffscreenBody(HDC dc, HRGN paintRegion, PaintInner paintInner) {
        T& self = Self();
        const RECT& r = self.Rect();
        const int w = r.right - r.left, h = r.bottom - r.top;
        if (!dc || w <= 0 || h <= 0) return;
        CZyBitmap bitmap;
        if (!bitmap.CreateDib(w, h)) return;
        HDC memDc = CreateCompatibleDC(dc);
        if (!memDc) return;
        HGDIOBJ oldBitmap = SelectObject(memDc, bitmap.GetBitmap());
        // What lies behind the control shows through.
        BitBlt(memDc, 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
        SetBkMode(memDc, TRANSPARENT);
        HRGN clip = CreateRectRgnIndirect(&r);
        if (paintRegion) CombineRgn(clip, clip, paintRegion, RGN_AND);
        OffsetRgn(clip, -r.left, -r.top);
        SelectClipRgn(memDc, clip);
        self.PaintBackground(memDc);
        // The control's own text is laid out in host coordinates.
        POINT oldOrigin;
        SetViewportOrgEx(memDc, -r.left, -r.top, &oldOrigin);
        self.PaintText(memDc);
        SetViewportOrgEx(memDc, oldOrigin.x, oldOrigin.y, nullptr);
        paintInner(memDc, clip);
        SelectClipRgn(memDc, nullptr);
        BitBlt(dc, r.left, r.top, w, h, memDc, 0, 0, SRCCOPY);
        DeleteObject(clip);
        SelectObject(memDc, oldBitmap);
        DeleteDC(memDc);
    }

    // Element WM_WINDOWPOSCHANGED: the base placement, then a full relayout when the
    // size changed and a light one when the control only moved.
    void OnPlacedBody(LPARAM lParam) {
        T& self = Self();
        const RECT old = self.Rect();
        self.OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        const RECT& now = self.Rect();
        self.Relayout(old.right - old.left != now.right - now.left || old.bottom - old.top != now.bottom - now.top);
    }

    // What inner elements send to the message window: a redraw rectangle turned local by
    // toLocal(element, rect, out) and reported; notices, tips, host-window and
    // translucency questions passed on to the real host. Anything else is left unhandled.
    template <class ToLocal>
    LRESULT ProcessMsgBackBody(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled, ToLocal toLocal) {
        if (message == WM_NOTIFY && lParam &&
            reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(ZyRedrawNotify::kCode)) {
            const ZyRedrawNotify* notify = reinterpret_cast<const ZyRedrawNotify*>(lParam);
            CZyWindow* element = notify->element ? ZyWindowRegistry::Instance().Lookup(notify->element) : nullptr;
            RECT local;
            if (toLocal(element, &notify->rect, &local)) InvalidateLocal(local);
            return 0;
        }
        if (message == WM_NOTIFY || message == ZyMsgSetTipText || message == ZyMsgGetHostWindow ||
            message == ZyMsgIsTranslucent) {
            HWND host = Self().GetContainerHwnd();
            return host ? SendMessageW(host, message, wParam, lParam) : 0;
        }
        handled = FALSE;
        return 0;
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
