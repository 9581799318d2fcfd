#pragma once
// "scrollwnd": one content element, usually a container larger than the window, seen
// through a viewport that a vertical bar (right edge) and a horizontal bar (bottom
// edge) move. The wheel moves the vertical bar, or the horizontal one when the
// vertical one cannot move further that way.
//
// Coordinates: the window's rectangle is in host coordinates; the bars in window-local
// ones (origin at the window's corner); the content and everything in it in content
// coordinates: content point = local point + (horizontal position, vertical position).
// Content and bars have the hidden message window as their host, so their redraws,
// tips and notifications come back here (ProcessMsgBack) to be translated and passed on.
#include <windows.h>

#include "CStringA.h"
#include "zywin/controls/CZyListImpl.h"
#include "zywin/controls/CZyMsgWnd.h"
#include "zywin/controls/IProcessMsgBack.h"
#include "zywin/controls/ZyChildViewImpl.h"
#include "zywin/core/CZyDialog.h"

class CZyWindowScollBar;

class CZyScrollWindow : public CZyDialog,
                        public CZyListImpl<CZyScrollWindow>,
                        public IProcessMsgBack,
                        public ZyChildViewImpl<CZyScrollWindow> {
    friend class CZyListImpl<CZyScrollWindow>;
    template <class T>
    friend bool DispatchMouseMessage(T& target, UINT message, WPARAM wParam, LPARAM lParam, POINT origin);

public:
    enum { kWheelNotch = 120, kWheelStep = 65 };

    CZyScrollWindow();
    // Deletes the bars and destroys the message window; the content goes with the dialog.
    ~CZyScrollWindow() override;
    static CZyWindow* NewIfTag(const char* tag);

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "scrollwnd"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    CString GetTipText() override;
    void UpdateCursor() override;
    // Keeps the host window; content and bars keep the message window.
    void SetContainerHwnd(HWND window) override;
    // The whole window is one target for the host.
    UINT HitTest(int x, int y, LPARAM extra) override;
    bool PaintRegion(HDC dc, HRGN region) override;
    void PaintBackground(HDC dc) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Ids inside the content are not searched this way (see GetChildView).
    CZyWindow* FindChildById(int id) override;
    // A bar by its own pos items; anything else relays the window out.
    void PlaceChild(CZyWindow* child) override;
    // The first creatable XML child becomes the content; then the bars.
    int LoadChildren(const TiXmlElement* firstChild) override;
    // The element with the id found depth-first below the window.
    void* GetChildView(int id) override;

    // --- Own operations, in slot order ---------------------------------------------------
    virtual LRESULT WheelHook(UINT message, WPARAM wParam, LPARAM lParam);
    virtual CZyWindow* CreateChild(const char* tag);
    virtual void Relayout(bool full);
    virtual SIZE GetContentSize(SIZE* out);
    // A bar (flag set) at a local point, else the element of the content at the content
    // point; `point` is local in and content coordinates out when no bar answers.
    virtual UINT HitTestChild(bool* onBar, POINT* point, LPARAM flag);

    LRESULT ProcessMsgBack(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

    void CreateScrollBars();
    void PlaceScrollBars(int contentWidth, int contentHeight);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    // An inner element's rectangle in local coordinates; false without both bars.
    bool TranslateChildRect(CZyWindow* element, const RECT* rect, RECT* out);

    CZyWindowScollBar* GetVerticalBar() const { return vertical_; }
    CZyWindowScollBar* GetHorizontalBar() const { return horizontal_; }
    CZyWindow* GetContent() const;
    HWND GetMsgWindow() const { return msgWnd_.m_hWnd; }
    UINT GetHoveredHandle() const { return hovered_; }
    UINT GetPressedHandle() const { return pressed_; }

protected:
    bool IsOwnScrollBar(const CZyWindow* element) const;

private:
    void OnMouseMove(WPARAM wParam, POINT point);
    void OnMouseLeave();
    void OnLButtonDown(WPARAM wParam, POINT point);
    void OnLButtonUp(WPARAM wParam, POINT point);
    void OnLButtonDblClk(WPARAM wParam, POINT point);
    void OnRButtonDown(WPARAM wParam, POINT point);
    void OnRButtonUp(WPARAM wParam, POINT point);
    // The target at a local point; `point` becomes the point the target takes.
    UINT Target(POINT* point);
    void LeaveHovered();
    // A state change of an inner element, redrawn where it shows.
    void ModifyInnerState(CZyWindow* element, DWORD add, DWORD remove);
    void PaintContent(HDC dc);
    CZyWindowScollBar* MakeBar(bool horizontal);
    int HorizontalPos() const;
    int VerticalPos() const;
    static CZyWindow* Live(UINT handle);
    static LRESULT SendTo(CZyWindow* element, UINT message, WPARAM wParam, POINT point);

    UINT hovered_;
    UINT pressed_;
    UINT rightPressed_;
    HRGN paintRegion_;
    int wheelMove_;
    int externLine_;
    CZyMsgWnd msgWnd_;
    CStringA scrollClass_;
    CZyWindowScollBar* vertical_;
    CZyWindowScollBar* horizontal_;
    UINT content_;
};
