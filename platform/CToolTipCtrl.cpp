#include "CToolTipCtrl.h"

HWND CToolTipCtrl::Create(HWND parent, const RECT* rect, LPCWSTR name, DWORD style, DWORD exStyle) {
    return CWindow::Create(TOOLTIPS_CLASSW, parent, rect, name, style, exStyle);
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
