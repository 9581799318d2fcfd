#pragma once
// A container (tag "ownereventdlg") that takes the mouse for its whole rectangle and
// routes it to its children itself: it keeps the hovered, pressed and right-pressed
// child, gives them their state bits and reports every child mouse event to one
// listener. The common window header is one; the slider view builds on it.
#include <windows.h>

#include "zywin/controls/ZyChildViewImpl.h"
#include "zywin/core/CZyDialog.h"

class CZyOwnerEventDlg : public CZyDialog, public ZyChildViewImpl<CZyOwnerEventDlg> {
public:
    // Told of the children's mouse events; points are in host window coordinates. The
    // bodies do nothing, so a listener overrides only what it needs.
    class IChildCtrlEventListener {
    public:
        virtual void OnChildLButtonDown(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point);
        // The left button went up on the child that took it: a click.
        virtual void OnChildLButtonUp(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point);
        virtual void OnChildRButtonDown(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point);
        virtual void OnChildRButtonUp(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point);
        virtual void OnChildMouseEnter(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point);
        virtual void OnChildMouseLeave(CZyOwnerEventDlg* dlg, CZyWindow* child);
        virtual void OnChildMouseWheel(CZyOwnerEventDlg* dlg, CZyWindow* child, short delta, WORD keyState,
                                       const POINT* point);
        virtual void OnChildLButtonDblClk(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point);
        virtual void OnChildMouseMove(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point);

    protected:
        ~IChildCtrlEventListener() {}
    };

    CZyOwnerEventDlg() {}

    bool IsClass(const char* tag) const override { return IsTag(tag, "ownereventdlg"); }
    const char* GetClassName() const override { return "ownereventdlg"; }
    // The hovered child's tip while it lives, else the own one.
    CString GetTipText() override;
    // The hovered child's cursor while it lives and is enabled, else the own one.
    void UpdateCursor() override;
    // The element's own test: the host's routing stops here, never at a child.
    UINT HitTest(int x, int y, LPARAM extra) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Not owned; null for none.
    void SetListener(IChildCtrlEventListener* listener) { listener_ = listener; }
    IChildCtrlEventListener* GetListener() const { return listener_; }

    UINT GetHoveredHandle() const { return hovered_; }
    UINT GetPressedHandle() const { return pressed_; }
    UINT GetRightPressedHandle() const { return rightPressed_; }

protected:
    // The shown, not transparent child under the point, last child first; null for none.
    CZyWindow* ChildAt(POINT point);
    // The element of a handle while it lives, else null.
    static CZyWindow* Live(UINT handle);
    // Adds and removes state bits, redrawing the child when its look follows its state.
    static void ChangeState(CZyWindow* child, DWORD add, DWORD remove);

    void OnMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    void OnLButtonDownMsg(WPARAM wParam, LPARAM lParam);
    void OnLButtonUpMsg(WPARAM wParam, LPARAM lParam);
    void OnRButtonDownMsg(WPARAM wParam, LPARAM lParam);
    void OnRButtonUpMsg(WPARAM wParam, LPARAM lParam);
    void OnLButtonDblClkMsg(WPARAM wParam, LPARAM lParam);
    void OnMouseLeaveMsg();
    LRESULT OnMouseWheelMsg(WPARAM wParam, LPARAM lParam);
    // The hovered child (live, enabled) loses its hover and is told it was left.
    void LeaveHovered(WPARAM wParam, LPARAM lParam);

private:
    UINT hovered_ = 0;
    UINT pressed_ = 0;
    UINT rightPressed_ = 0;
    IChildCtrlEventListener* listener_ = nullptr;
};
