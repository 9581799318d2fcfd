/*
 * Creates, destroys, restyles and centers a window through the handle in m_hWnd. Create stores the
 * handle CreateWindowIn returns, DestroyWindow clears it, and the text, style and centering
 * methods work on the one held. Positions follow SetWindowPos: parent client coordinates for a
 * child, screen coordinates otherwise.
 */
#include "CWindow.h"

// CreationGeometry recognises the default by the left field, so the zeros here do not become a
// size.
const RECT CWindow::rcDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

namespace {

// x, y, width and height for CreateWindowEx: a default rectangle keeps all four default.
void CreationGeometry(const RECT* rect, int* x, int* y, int* cx, int* cy) {
    // Other rectangles are turned from edges into a size: {10, 20, 110, 70} gives 100 by 50 at
    // (10, 20).
    if (!rect || rect->left == CW_USEDEFAULT) {
        *x = *y = *cx = *cy = CW_USEDEFAULT;
        return;
    }
    *x = rect->left;
    *y = rect->top;
    *cx = rect->right - rect->left;
    *cy = rect->bottom - rect->top;
}

RECT WorkAreaNear(HWND hWnd) {
    RECT area = {0, 0, 0, 0};
    MONITORINFO mi;
    // GetMonitorInfoW fails unless cbSize is set beforehand.
    mi.cbSize = sizeof(mi);
    HMONITOR monitor = ::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST);
    if (monitor && ::GetMonitorInfoW(monitor, &mi))
        area = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// Moves start so that [start, start + size) lies inside [low, high) where it fits,
// the low edge winning when it does not.
LONG KeepInside(LONG start, LONG size, LONG low, LONG high) {
    // The low edge is tested last so that it wins. In [0, 100) a size of 50 at 80 moves to 50,
    // while a size of 120 at 10 goes to -20 and then to 0.
    if (start + size > high) start = high - size;
    if (start < low) start = low;
    return start;
}

}  // namespace

HWND CWindow::CreateWindowIn(HINSTANCE module, LPCWSTR className, HWND parent, const RECT* rect, LPCWSTR name,
                             DWORD style, DWORD exStyle, UINT_PTR idOrMenu, LPVOID param) {
    int x, y, cx, cy;
    CreationGeometry(rect, &x, &y, &cx, &cy);
    return ::CreateWindowExW(exStyle, className, name, style, x, y, cx, cy, parent,
                             reinterpret_cast<HMENU>(idOrMenu), module, param);
}

HWND CWindow::Create(LPCWSTR className, HWND parent, const RECT* rect, LPCWSTR name, DWORD style,
                     DWORD exStyle, UINT_PTR idOrMenu, LPVOID param) {
    m_hWnd = CreateWindowIn(::GetModuleHandleW(nullptr), className, parent, rect, name, style, exStyle, idOrMenu,
                            param);
    return m_hWnd;
}

BOOL CWindow::DestroyWindow() {
    if (!::DestroyWindow(m_hWnd)) return FALSE;
    // Cleared only after success, so a failed call leaves the object with its handle.
    m_hWnd = nullptr;
    return TRUE;
}

int CWindow::GetWindowText(CString& text) const {
    int length = GetWindowTextLength();
    int copied = ::GetWindowTextW(m_hWnd, text.GetBufferSetLength(length), length + 1);
    // The reported length may exceed the real text, so the string is cut to the count actually
    // copied.
    text.ReleaseBuffer(copied < 0 ? 0 : copied);
    return text.GetLength();
}

HWND CWindow::GetTopLevelParent() const {
    HWND top = m_hWnd;
    // For a popup GetParent would return the owner, so the climb stops at the first window without
    // WS_CHILD.
    while (top && (::GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD)) {
        HWND parent = ::GetParent(top);
        if (!parent) break;
        top = parent;
    }
    return top;
}

BOOL CWindow::ModifyBits(int index, DWORD remove, DWORD add, UINT swpFlags) {
    DWORD old = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, index));
    // Removal comes first, so a bit in both masks ends up set. Old 5, remove 1, add 2 gives 6.
    DWORD now = (old & ~remove) | add;
    if (old == now) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, index, static_cast<LONG_PTR>(static_cast<LONG>(now)));
    // Windows caches the frame, so a changed border or caption takes effect only after
    // SWP_FRAMECHANGED; with zero flags this step is left out.
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | swpFlags);
    return TRUE;
}

BOOL CWindow::CenterWindow(HWND center) {
    DWORD style = GetStyle();
    bool child = (style & WS_CHILD) != 0;
    if (!center) center = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

    RECT self;
    GetWindowRect(&self);
    RECT area, target;
    if (child) {
        HWND parent = ::GetParent(m_hWnd);
        if (!parent) return FALSE;
        ::GetClientRect(parent, &area);
        // The window to center on may differ from the parent, so its client rectangle is mapped
        // into the parent's coordinates.
        if (!center) center = parent;
        ::GetClientRect(center, &target);
        ::MapWindowPoints(center, parent, reinterpret_cast<LPPOINT>(&target), 2);
    } else {
        if (center) {
            DWORD centerStyle = static_cast<DWORD>(::GetWindowLongPtrW(center, GWL_STYLE));
            // A hidden or minimized window is no useful target, so the work area takes its place.
            if (!(centerStyle & WS_VISIBLE) || (centerStyle & WS_MINIMIZE)) center = nullptr;
        }
        area = WorkAreaNear(center ? center : m_hWnd);
        if (center)
            ::GetWindowRect(center, &target);
        else
            target = area;
    }

    LONG width = self.right - self.left;
    LONG height = self.bottom - self.top;
    // A width of 200 over a target from 100 to 500 starts at 300 - 100 = 200, and KeepInside then
    // corrects it to the area.
    LONG x = KeepInside((target.left + target.right) / 2 - width / 2, width, area.left, area.right);
    LONG y = KeepInside((target.top + target.bottom) / 2 - height / 2, height, area.top, area.bottom);
    // SWP_NOSIZE makes the two -1 sizes ignored.
    return ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
