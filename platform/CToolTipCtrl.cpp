#include "CToolTipCtrl.h"

namespace {

// The control hides itself by moving to 0,0 with no size. A window manager that applies
// geometry requests late (a loaded one does) can apply that one after the next showing
// and leave the shown tip a 1x1 window in the screen's corner: the tip hides in place.
LRESULT CALLBACK HideInPlace(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (msg == WM_WINDOWPOSCHANGING) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (pos->flags & SWP_HIDEWINDOW) pos->flags |= SWP_NOMOVE | SWP_NOSIZE;
    } else if (msg == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hWnd, HideInPlace, 0);
    }
    return ::DefSubclassProc(hWnd, msg, wParam, lParam);
}

}  // namespace

HWND CToolTipCtrl::Create(HWND parent, const RECT* rect, LPCWSTR name, DWORD style, DWORD exStyle) {
    HWND tip = CWindow::Create(TOOLTIPS_CLASSW, parent, rect, name, style, exStyle);
    if (tip) ::SetWindowSubclass(tip, HideInPlace, 0, 0);
    return tip;
}

TTTOOLINFOW CToolTipCtrl::MakeToolInfo(UINT flags, HWND owner, UINT_PTR id, const RECT* rect, LPCWSTR text) {
    TTTOOLINFOW info;
    ZeroMemory(&info, sizeof(info));
    info.cbSize = sizeof(info);
    info.uFlags = flags;
    info.hwnd = owner;
    info.uId = id;
    if (rect) info.rect = *rect;
    info.lpszText = const_cast<LPWSTR>(text);
    return info;
}

BOOL CToolTipCtrl::AddTool(HWND tool, HWND owner, LPCWSTR text, UINT flags) {
    TTTOOLINFOW info = MakeToolInfo(flags | TTF_IDISHWND, owner, reinterpret_cast<UINT_PTR>(tool), nullptr, text);
    return AddTool(&info);
}

BOOL CToolTipCtrl::AddTool(HWND owner, UINT_PTR id, const RECT& rect, LPCWSTR text, UINT flags) {
    TTTOOLINFOW info = MakeToolInfo(flags & ~TTF_IDISHWND, owner, id, &rect, text);
    return AddTool(&info);
}

void CToolTipCtrl::DelTool(HWND owner, UINT_PTR id) {
    TTTOOLINFOW info = MakeToolInfo(0, owner, id);
    DelTool(&info);
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, HWND owner, UINT_PTR id, UINT flags) {
    TTTOOLINFOW info = MakeToolInfo(flags, owner, id, nullptr, text);
    UpdateTipText(&info);
}
