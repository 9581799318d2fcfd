#pragma once
// A hidden top-level window ("zymsgwnd") that a list or scroll window owns so that its
// inner elements have a host window of their own: whatever they send it (redraws, tips,
// notifications) goes back to the owner through IProcessMsgBack. It is never shown.
#include <windows.h>

#include "CWindowImpl.h"
#include "zywin/controls/IProcessMsgBack.h"

class CZyMsgWnd : public CWindowImpl<CZyMsgWnd, CWindow, CFrameWinTraits> {
public:
    enum : DWORD {
        kStyle = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW,
        kExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE,
    };

    explicit CZyMsgWnd(IProcessMsgBack* handler = nullptr) : handler_(handler) {}
    ~CZyMsgWnd() override;

    void SetHandler(IProcessMsgBack* handler) { handler_ = handler; }
    IProcessMsgBack* GetHandler() const { return handler_; }

    // The hidden window with the text "zymsgwnd"; null when it exists already or fails.
    HWND Create(HWND parent = nullptr, const RECT* rect = nullptr);

    // Map 0 with a handler: the handler's answer; anything else is left unhandled.
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                              DWORD dwMsgMapID = 0) override;

private:
    IProcessMsgBack* handler_;
};
