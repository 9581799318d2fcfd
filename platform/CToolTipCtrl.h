#pragma once
// Wrapper of a tooltip control ("tooltips_class32"). Like CWindow it owns nothing.
// Tool records are filled with sizeof(TTTOOLINFOW) of the build.
#include <windows.h>
#include <commctrl.h>

#include "CWindow.h"

class CToolTipCtrl : public CWindow {
public:
    CToolTipCtrl(HWND hWnd = nullptr) : CWindow(hWnd) {}
    CToolTipCtrl& operator=(HWND hWnd) { m_hWnd = hWnd; return *this; }

    static LPCWSTR GetWndClassName() { return TOOLTIPS_CLASSW; }
    HWND Create(HWND parent, const RECT* rect = nullptr, LPCWSTR name = nullptr, DWORD style = 0,
                DWORD exStyle = 0);

    // A tool record for `tool` (a window with TTF_IDISHWND, else the id within `owner`).
    static TTTOOLINFOW MakeToolInfo(UINT flags, HWND owner, UINT_PTR id, const RECT* rect = nullptr,
                                    LPCWSTR text = LPSTR_TEXTCALLBACKW);

    BOOL AddTool(TTTOOLINFOW* info) { return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(info))); }
    // A tool that is the window `tool` itself; its owner window field is `owner`.
    BOOL AddTool(HWND tool, HWND owner, LPCWSTR text = LPSTR_TEXTCALLBACKW, UINT flags = TTF_IDISHWND | TTF_SUBCLASS);
    // A rectangle tool of `owner`, known by `id`.
    BOOL AddTool(HWND owner, UINT_PTR id, const RECT& rect, LPCWSTR text = LPSTR_TEXTCALLBACKW, UINT flags = TTF_SUBCLASS);
    void DelTool(TTTOOLINFOW* info) { SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(info)); }
    void DelTool(HWND owner, UINT_PTR id = 0);

    void UpdateTipText(TTTOOLINFOW* info) { SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(info)); }
    // For a window tool: id is the tool window and TTF_IDISHWND is set.
    void UpdateTipText(LPCWSTR text, HWND owner, UINT_PTR id, UINT flags = 0);
    BOOL GetToolInfo(TTTOOLINFOW* info) const { return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(info))); }
    void SetToolInfo(TTTOOLINFOW* info) { SendMessage(TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(info)); }
    void SetToolRect(TTTOOLINFOW* info) { SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(info)); }
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
    int GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
    void SetDelayTime(DWORD which, int milliseconds) { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(milliseconds, 0)); }
    int GetDelayTime(DWORD which) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which)); }
    void SetTipBkColor(COLORREF color) { SendMessage(TTM_SETTIPBKCOLOR, color); }
    void SetTipTextColor(COLORREF color) { SendMessage(TTM_SETTIPTEXTCOLOR, color); }
    void SetMargin(const RECT* margins) { SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(margins)); }
    void Pop() { SendMessage(TTM_POP); }
    void Popup() { SendMessage(TTM_POPUP); }
    void Update() { SendMessage(TTM_UPDATE); }
    void TrackActivate(TTTOOLINFOW* info, BOOL activate) { SendMessage(TTM_TRACKACTIVATE, activate, reinterpret_cast<LPARAM>(info)); }
    void TrackPosition(int x, int y) { SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(x, y)); }
};
