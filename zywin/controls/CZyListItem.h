#pragma once
// "listitem": one row of a list window, a dialog of fixed "height" (or "width" in a
// horizontal list) whose children are placed in row-local coordinates. The list moves
// rows by placing them again; a row places its children only while it lies in the
// list's view ("viewvisible"), and after a pure scroll move only when its layout is
// still pending. It routes the mouse the list passes it to its children and reports
// their events to the host as the long ZyListNotify (events 101 to 107).
#include <windows.h>

#include "zywin/controls/ZyItemRouter.h"
#include "zywin/core/CZyDialog.h"

class CZyListItem : public CZyDialog {
public:
    CZyListItem();

    // A new row when the tag is "listitem", else null.
    static CZyWindow* NewIfTag(const char* tag);

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "listitem"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    CString GetTipText() override;
    void UpdateCursor() override;
    // The whole row is one target for the list.
    UINT HitTest(int x, int y, LPARAM extra) override;
    bool PaintRegion(HDC dc, HRGN region) override;
    void PaintBackground(HDC dc) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // By the child's first two pos items in the row-local rectangle less the margins.
    void PlaceChild(CZyWindow* child) override;

    // --- Own operations, in slot order ---------------------------------------------------
    // Paints as if the DC's origin were the row's top-left corner, without clipping.
    virtual bool PaintDirect(HDC dc, HRGN region);
    // Paints into an off-screen bitmap blended onto the DC at the row's corner.
    virtual bool PaintRegionBuffered(HDC dc, HRGN region);
    virtual LRESULT PositionHook(LPARAM value);
    // The children from the last, at a row-local point; 0 with "onlydrawchild".
    virtual UINT HitTestChild(int x, int y, LPARAM flag);

    // Long ZyListNotify for a child (nothing for a child without id).
    void NotifyChildEvent(CZyWindow* child, int event);

    int GetRowHeight() const { return height_; }
    // A height in pixels as it is (not scaled again); the layout becomes pending.
    void SetRowHeight(int height);
    int GetRowWidth() const { return width_; }
    bool IsLayoutPending() const { return layoutPending_; }
    int GetViewVisible() const { return viewVisible_; }
    UINT GetHoveredHandle() const { return hovered_; }
    UINT GetPressedHandle() const { return pressed_; }

private:
    template <class T>
    friend bool DispatchMouseMessage(T& target, UINT message, WPARAM wParam, LPARAM lParam, POINT origin);

    void OnPlaced(const WINDOWPOS* pos);
    void PaintChildren(HDC dc, HRGN region);
    // The element text of the row (its WM_PAINT) at the row's corner of the origin.
    void PaintOwnText(HDC dc);
    void OnMouseMove(WPARAM wParam, POINT point);
    void OnMouseLeave();
    void OnLButtonDown(WPARAM wParam, POINT point);
    void OnLButtonUp(WPARAM wParam, POINT point);
    void OnRButtonDown(WPARAM wParam, POINT point);
    void OnRButtonUp(WPARAM wParam, POINT point);
    void OnLButtonDblClk(WPARAM wParam, POINT point);
    // Drops the hover of the hovered child (live, not disabled) with its leave event.
    void LeaveHovered();

    static CZyWindow* Live(UINT handle);
    static LRESULT SendToChild(CZyWindow* child, UINT message, WPARAM wParam, POINT local);
    HRESULT SetLength(int* field, const char* value, BOOL loading);

    int height_;
    int width_;
    bool layoutPending_;
    int viewVisible_;
    UINT hovered_;
    UINT pressed_;
    UINT rightPressed_;
    ZyItemRouter itemRouter_;
};

// The element's state change; redrawn when its look depends on its state.
void ModifyStateAndRedraw(CZyWindow* element, DWORD add, DWORD remove);
