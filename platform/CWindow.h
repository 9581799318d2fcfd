/*
 * Wraps an HWND so that window calls can be written as methods: the inline ones pass m_hWnd to the
 * Win32 function, so their results and failures are the system's own. The leading :: in the bodies
 * is needed, since a member of the same name would otherwise hide the global function. Font, icon
 * and redraw state travel as messages through SendMessage, so the window's own procedure answers
 * them. The overloads taking a rectangle convert edges to a size, or treat the rectangle as two
 * points, before calling on. The handle is not checked first, so a null or stale one is left to
 * the system to refuse.
 */
#pragma once
// Thin wrapper of a window handle with the common window operations. It owns nothing:
// copying it copies the handle, and destroying it leaves the window alone.
#include <windows.h>

#include "CString.h"

class CWindow {
public:
    HWND m_hWnd;
    // Position and size left to the system (CW_USEDEFAULT), for Create.
    static const RECT rcDefault;

    // Not explicit, so a raw HWND converts by itself wherever a CWindow is expected.
    CWindow(HWND hWnd = nullptr) : m_hWnd(hWnd) {}
    CWindow& operator=(HWND hWnd) { m_hWnd = hWnd; return *this; }
    operator HWND() const { return m_hWnd; }

    // Replaces the handle only; the window held before is neither closed nor told.
    void Attach(HWND hWnd) { m_hWnd = hWnd; }
    HWND Detach() { HWND h = m_hWnd; m_hWnd = nullptr; return h; }

    // Creates a window of an existing class; `idOrMenu` is the child id or the menu.
    HWND Create(LPCWSTR className, HWND parent, const RECT* rect = nullptr, LPCWSTR name = nullptr,
                DWORD style = 0, DWORD exStyle = 0, UINT_PTR idOrMenu = 0, LPVOID param = nullptr);
    BOOL DestroyWindow();
    // Asks the system, so a non-null handle of a destroyed window gives FALSE. Handles are reused,
    // so TRUE may concern a newer window.
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

    // --- Styles and window data ---
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    // Changes style bits; with swpFlags the frame is recomputed (SWP_FRAMECHANGED is added).
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0) { return ModifyBits(GWL_STYLE, remove, add, swpFlags); }
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0) { return ModifyBits(GWL_EXSTYLE, remove, add, swpFlags); }
    LONG_PTR GetWindowLongPtr(int index) const { return ::GetWindowLongPtrW(m_hWnd, index); }
    // Returns the previous value. Zero means failure or a previous value of zero, which only the
    // last error can tell apart if it was cleared beforehand.
    LONG_PTR SetWindowLongPtr(int index, LONG_PTR value) { return ::SetWindowLongPtrW(m_hWnd, index, value); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id)); }

    // --- Messages ---
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendMessageW(m_hWnd, msg, wParam, lParam); }
    // Returns before the message is handled, so anything wParam or lParam points to must outlive
    // this call. The result tells only whether the message was queued.
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::PostMessageW(m_hWnd, msg, wParam, lParam); }
    // Waits for the answer when the window belongs to the calling thread; for a window of another
    // thread it returns at once.
    BOOL SendNotifyMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendNotifyMessageW(m_hWnd, msg, wParam, lParam); }
    // TRUE means the message has been processed, so the message loop must not translate or
    // dispatch it again.
    BOOL IsDialogMessage(LPMSG msg) { return ::IsDialogMessageW(m_hWnd, msg); }

    // --- Text and font ---
    BOOL SetWindowText(LPCWSTR text) { return ::SetWindowTextW(m_hWnd, text); }
    // The size counts characters including the ending null: with size 5 the text "Window" is cut
    // to "Wind" and 4 is returned.
    int GetWindowText(LPWSTR buffer, int size) const { return ::GetWindowTextW(m_hWnd, buffer, size); }
    int GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    // The window does not take over the font; the caller must keep it alive while the window uses
    // it.
    void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    HICON SetIcon(HICON icon, BOOL big = TRUE) { return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon))); }

    // --- Relatives ---
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    // The system leaves WS_CHILD and WS_POPUP as they are, so a change between child and top level
    // also needs ModifyStyle.
    HWND SetParent(HWND parent) { return ::SetParent(m_hWnd, parent); }
    HWND GetWindow(UINT relation) const { return ::GetWindow(m_hWnd, relation); }
    HWND GetTopLevelParent() const;
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    BOOL IsChild(HWND hWnd) const { return ::IsChild(m_hWnd, hWnd); }

    // --- State ---
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    // Returns whether the window was disabled before, not whether the call worked.
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    HWND SetCapture() { return ::SetCapture(m_hWnd); }
    HWND SetActiveWindow() { return ::SetActiveWindow(m_hWnd); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    BOOL BringWindowToTop() { return ::BringWindowToTop(m_hWnd); }

    // --- Geometry ---
    BOOL GetClientRect(LPRECT rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL GetWindowRect(LPRECT rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL ClientToScreen(LPPOINT point) const { return ::ClientToScreen(m_hWnd, point); }
    BOOL ClientToScreen(LPRECT rect) const {
        // A RECT is laid out as two POINTs, left/top and right/bottom, so + 1 reaches the second
        // corner. With the client origin at screen (100, 50), (0, 0, 20, 10) becomes (100, 50,
        // 120, 60).
        return ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(rect)) && ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(rect) + 1);
    }
    BOOL ScreenToClient(LPPOINT point) const { return ::ScreenToClient(m_hWnd, point); }
    BOOL ScreenToClient(LPRECT rect) const {
        return ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(rect)) && ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(rect) + 1);
    }
    int MapWindowPoints(HWND to, LPPOINT points, UINT count) const { return ::MapWindowPoints(m_hWnd, to, points, count); }
    // Passing exactly 2 points lets the system treat them as a rectangle and keep left below right
    // when a window is mirrored.
    int MapWindowPoints(HWND to, LPRECT rect) const { return ::MapWindowPoints(m_hWnd, to, reinterpret_cast<LPPOINT>(rect), 2); }
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) { return ::MoveWindow(m_hWnd, x, y, width, height, repaint); }
    BOOL MoveWindow(const RECT* rect, BOOL repaint = TRUE) {
        // Right and bottom lie just outside the rectangle, so the differences are the size: (10,
        // 20, 110, 70) gives 100 by 50.
        return MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) { return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags); }
    BOOL SetWindowPos(HWND insertAfter, const RECT* rect, UINT flags) {
        // The rectangle is read whatever the flags say, so it must not be null even with
        // SWP_NOMOVE and SWP_NOSIZE.
        return SetWindowPos(insertAfter, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, flags);
    }
    // The system requires the length field to be set before the call, so callers need not fill it
    // in.
    BOOL GetWindowPlacement(WINDOWPLACEMENT* wp) const { wp->length = sizeof(*wp); return ::GetWindowPlacement(m_hWnd, wp); }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* wp) { return ::SetWindowPlacement(m_hWnd, wp); }
    // After success the system owns the region, and the caller must no longer use or delete it.
    int SetWindowRgn(HRGN rgn, BOOL redraw = FALSE) { return ::SetWindowRgn(m_hWnd, rgn, redraw); }
    // Centres the window on `center` (default: the parent of a child window, else the
    // owner), or on the work area when that window is hidden or minimised; a top-level
    // window is kept inside the work area of its monitor.
    BOOL CenterWindow(HWND center = nullptr);

    // --- Painting ---
    BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL ValidateRect(const RECT* rect) { return ::ValidateRect(m_hWnd, rect); }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(const RECT* rect = nullptr, HRGN rgn = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return ::RedrawWindow(m_hWnd, rect, rgn, flags);
    }
    // After FALSE the window stops drawing its changes until TRUE is sent; the caller then
    // invalidates it to show them.
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }
    // A device context from here or from GetWindowDC has to go back through ReleaseDC on the same
    // thread.
    HDC GetDC() { return ::GetDC(m_hWnd); }
    HDC GetWindowDC() { return ::GetWindowDC(m_hWnd); }
    int ReleaseDC(HDC dc) { return ::ReleaseDC(m_hWnd, dc); }

    // --- Timers ---
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapse, proc); }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

    DWORD GetWindowThreadID() const { return ::GetWindowThreadProcessId(m_hWnd, nullptr); }
    // The zero start value is what the caller gets when the handle is invalid.
    DWORD GetWindowProcessID() const { DWORD pid = 0; ::GetWindowThreadProcessId(m_hWnd, &pid); return pid; }

protected:
    // CreateWindowEx with a rectangle (rcDefault or null: system default) in the given module.
    static HWND CreateWindowIn(HINSTANCE module, LPCWSTR className, HWND parent, const RECT* rect, LPCWSTR name,
                               DWORD style, DWORD exStyle, UINT_PTR idOrMenu, LPVOID param);

private:
    BOOL ModifyBits(int index, DWORD remove, DWORD add, UINT swpFlags);
};
