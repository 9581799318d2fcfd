#pragma once
// A dialog's soft drop shadow: a click-through, never-activated, per-pixel-alpha popup
// owned by the dialog, covering the dialog's window rectangle enlarged by the shadow
// size on every side. The dialog passes it its own move, size, show and destroy
// messages (OnOwnerMessage) and it follows.
#include <windows.h>

#include "CWindowImpl.h"
#include "zywin/core/CZyBitmap.h"
#include "zywin/core/CZyWndMsgFunction.h"
#include "zywin/core/IShadowPaintHook.h"

class CShadowWnd : public CWindowImpl<CShadowWnd, CWindow, CWinTraits<0x56000000, 0>>,
                   public ZyWin::CZyWndMsgFunction<CShadowWnd> {
public:
    DECLARE_WND_CLASS(L"ZyShadowWndClass")

    static const DWORD kExStyle = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW;

    CShadowWnd();
    ~CShadowWnd() override;

    BEGIN_MSG_MAP(CShadowWnd)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        CHAIN_MSG_MAP(ZyWin::CZyWndMsgFunction<CShadowWnd>)
    END_MSG_MAP()

    // Makes the hidden shadow window for the owner (again when the owner changed).
    HWND Create(HWND owner);
    // One of the owner's messages; only acts while the shadow window exists.
    void OnOwnerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after each of the owner's paints: shows the shadow the first time.
    void Update();
    // Places the shadow around the visible owner, else hides it.
    void FollowOwner();
    void Hide();

    void SetPaintHook(IShadowPaintHook* hook) { m_paintHook = hook; }
    IShadowPaintHook* GetPaintHook() const { return m_paintHook; }
    void SetShadowSize(int size) { m_shadowSize = size; }
    int GetShadowSize() const { return m_shadowSize; }
    HWND GetOwnerWindow() const { return m_owner; }
    const CZyBitmap& GetBitmap() const { return m_bitmap; }

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSize(UINT, WPARAM, LPARAM lParam, BOOL& handled);
    void Paint();
    // The frame of the "dlg_shadow" skin around the rectangle, middle left empty.
    static void DrawDefaultFrame(HDC dc, const RECT& rect);
    bool IsShadowVisible() const { return m_hWnd && IsWindowVisible(); }

    HWND m_owner;
    int m_shadowSize;
    IShadowPaintHook* m_paintHook;
    CZyBitmap m_bitmap;
    int m_firstShow;
};
