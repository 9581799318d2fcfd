#pragma once
// The main window's menu: a popup menu with a drop shadow and rounded corners.
#include "zywin/controls/CZyDialogMenuImpl.h"
#include "zywin/core/CWHRoundRectFrameHelper.h"
#include "zywin/core/WndShadowHelper.h"

class CZyRoundDialogMenu : public CZyDialogMenu,
                           public ZyWin::WndShadowHelper<CZyRoundDialogMenu>,
                           public CWHRoundRectFrameHelper<CZyRoundDialogMenu> {
public:
    enum { kCornerWidth = 13, kCornerHeight = 12 };

    CZyRoundDialogMenu();
    ~CZyRoundDialogMenu() override;

    // The rounded region follows every size; a new window starts from no size.
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                              DWORD dwMsgMapID = 0) override;
};
