#include "zywin/controls/CZyRoundDialogMenu.h"

CZyRoundDialogMenu::CZyRoundDialogMenu() {
    // The shadow helper turned the shadow on; the border stays off.
    Init();
    SetRoundCorner(kCornerWidth, kCornerHeight);
    EnableRoundFrame(true);
}

CZyRoundDialogMenu::~CZyRoundDialogMenu() {
    // The shadow paints through this object: the window (and its shadow) goes first.
    if (IsWindow()) DestroyWindow();
    ReleaseShadowDrawable();
}

BOOL CZyRoundDialogMenu::ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                              DWORD dwMsgMapID) {
    if (dwMsgMapID == 0) {
        if (uMsg == WM_SIZE) CWHRoundRectFrameHelper<CZyRoundDialogMenu>::OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        else if (uMsg == WM_DESTROY) ResetRoundFrameSize();
    }
    return CZyDialogMenu::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID);
}
