#include "zywin/controls/CZyMsgWnd.h"

CZyMsgWnd::~CZyMsgWnd() {
    // The window must not call back into an owner that is going away.
    handler_ = nullptr;
    if (IsWindow()) DestroyWindow();
}

HWND CZyMsgWnd::Create(HWND parent, const RECT* rect) {
    return CWindowImpl<CZyMsgWnd, CWindow, CFrameWinTraits>::Create(parent, rect, L"zymsgwnd", kStyle, kExStyle);
}

BOOL CZyMsgWnd::ProcessWindowMessage(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                     DWORD dwMsgMapID) {
    if (dwMsgMapID != 0 || !handler_) return FALSE;
    BOOL handled = TRUE;
    lResult = handler_->ProcessMsgBack(uMsg, wParam, lParam, handled);
    return handled;
}
