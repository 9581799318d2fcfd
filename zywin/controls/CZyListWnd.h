#pragma once
// "listwnd": the framework's scrolling list. Its children are list rows (CZyListItem)
// stacked in one column, or in one row with "layout" 1, scrolled by a thin scroll bar
// (CZyWindowScollBar), by the wheel and, with "scrollbymousedragmove", by dragging the
// content. For its host the list is one element: it routes the mouse to its rows and
// its bar itself and reports what happens to them as ZyListNotify records.
//
// Coordinates: the list's rectangle is in host coordinates; rows and bar are placed in
// list-local coordinates (origin at the list's top-left corner); a row's children in
// row-local ones. Rows and bar have the list's hidden message window as their host, so
// their redraws, tips and notifications come back here (ProcessMsgBack) to be
// translated and passed on to the real host.
#include <windows.h>

#include <vector>

#include "CStringA.h"
#include "zywin/controls/CZyListImpl.h"
#include "zywin/controls/CZyMsgWnd.h"
#include "zywin/controls/IProcessMsgBack.h"
#include "zywin/controls/ZyItemRouter.h"
#include "zywin/core/CZyDialog.h"

class CZyWindowScollBar;

class CZyListWnd : public CZyDialog, public CZyListImpl<CZyListWnd>, public IProcessMsgBack {
    friend class CZyListImpl<CZyListWnd>;

public:
    enum { kWheelNotch = 120, kWheelStep = 65 };

    CZyListWnd();
    // Deletes the bar, destroys the message window, then the rows go with the dialog.
    ~CZyListWnd() override;

    // A new list when the tag is "listwnd", else null.
    static CZyWindow* NewIfTag(const char* tag);

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "listwnd"; }
    // Attributes and rows, then the scroll bar.
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    CString GetTipText() override;
    void UpdateCursor() override;
    // Keeps the host window; rows and bar keep the message window.
    void SetContainerHwnd(HWND window) override;
    // The whole list is one target for the host.
    UINT HitTest(int x, int y, LPARAM extra) override;
    bool PaintRegion(HDC dc, HRGN region) override;
    void PaintBackground(HDC dc) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Ids inside a list are not searched.
    CZyWindow* FindChildById(int id) override;
    // Any child's placement request re-lays the whole list out.
    void PlaceChild(CZyWindow* child) override;
    // Rows only: other tags are discarded.
    int LoadChildren(const TiXmlElement* firstChild) override;

    // --- Own operations, in slot order ---------------------------------------------------
    virtual LRESULT WheelHook(UINT message, WPARAM wParam, LPARAM lParam);
    // Entry k names the current position of the child that becomes the k-th; refused
    // (false, nothing changes) unless it is a permutation of the current positions.
    virtual bool ReorderItems(const std::vector<int>& order);
    virtual void SetScrollPos(int position, bool relayout);
    virtual bool EnsureVisible(int index);
    virtual void ScrollTo(int offset, bool relayout);
    virtual void ScrollBy(int delta);
    virtual void Relayout(bool full);
    virtual void RelayoutVertical(bool full);
    virtual void RelayoutHorizontal(bool full);
    virtual CZyWindow* CreateChild(const char* tag);
    virtual SIZE GetContentSize(SIZE* out);
    // The bar (when shown), then the rows from the last, at a list-local point.
    virtual UINT HitTestChild(int x, int y, LPARAM flag);

    // --- IProcessMsgBack: what inner elements send to the message window ----------------
    LRESULT ProcessMsgBack(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

    void CreateScrollBar();
    void PlaceItemsVertical(int dy, bool full);
    void PlaceItemsHorizontal(int dx, bool full);
    // Short ZyListNotify for a row or the bar to the host window.
    void NotifyChildEvent(CZyWindow* child, int event);
    // Position among the children (the bar is not one); -1 for 0 and strangers.
    int GetItemIndex(UINT handle) const;
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);

    CZyWindowScollBar* GetScrollBar() const { return bar_; }
    HWND GetMsgWindow() const { return msgWnd_.m_hWnd; }
    const RECT& GetContentRect() const { return contentRect_; }
    UINT GetHoveredHandle() const { return hovered_; }
    UINT GetPressedHandle() const { return pressed_; }
    bool IsDragPending() const { return dragPending_; }

protected:
    bool IsOwnScrollBar(const CZyWindow* element) const;

private:
    template <class T>
    friend bool DispatchMouseMessage(T& target, UINT message, WPARAM wParam, LPARAM lParam, POINT origin);

    // Mouse routing to rows and bar (points in host coordinates in lParam).
    void OnMouseMove(WPARAM wParam, POINT point);
    void OnMouseLeave();
    void OnLButtonDown(WPARAM wParam, POINT point);
    void OnLButtonUp(WPARAM wParam, POINT point);
    void OnLButtonDblClk(WPARAM wParam, POINT point);
    void OnRButtonDown(WPARAM wParam, POINT point);
    void OnRButtonUp(WPARAM wParam, POINT point);
    void DragScroll(WPARAM wParam, POINT point);
    void CancelPressForDrag();
    // Drops the hover of the hovered child (live, not disabled) with its leave event.
    void LeaveHovered();

    // The element for a handle, or null when it is gone.
    static CZyWindow* Live(UINT handle);
    LRESULT SendToChild(CZyWindow* child, UINT message, WPARAM wParam, POINT local);
    int EventFor(const CZyWindow* child, int barEvent, int rowEvent) const;
    void PaintContent(HDC dc);
    // Along the list's axis of "layout".
    void PlaceItems(int delta, bool full);
    void RelayoutAlong(bool horizontal, bool full);
    void PlaceItemsAlong(bool horizontal, int delta, bool full);

    int wheelRemainder_;
    HRGN paintRegion_;
    int wheelMove_;
    int layoutMode_;
    int contentHeight_;
    int contentWidth_;
    RECT contentRect_;
    int externLine_;
    int showScrollBar_;
    int scrollByWheel_;
    int scrollByDrag_;
    int placeHiddenChildren_;
    bool dragPending_;
    bool dragMoved_;
    POINT dragAnchor_;
    CZyMsgWnd msgWnd_;
    CStringA scrollClass_;
    UINT hovered_;
    UINT pressed_;
    UINT rightPressed_;
    ZyItemRouter itemRouter_;
    CZyWindowScollBar* bar_;
};
