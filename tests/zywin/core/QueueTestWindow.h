/*
 * Gives tests a real window whose message map feeds the timer multiplexer and, while routeQueue is
 * true, the closure queue. The multiplexer is tied to the window's lifetime: initialised in
 * WM_CREATE, released in WM_DESTROY.
 */
#pragma once
// A plain popup window carrying a closure queue and a timer multiplexer, wired as the
// dialogs wire them; the message pump with its default deadline for these tests.
#include <windows.h>

#include <functional>

#include "CWindowImpl.h"
#include "support/MessagePump.h"
#include "zywin/core/CZyWndMsgFunction.h"
#include "zywin/core/CZyWndTimerMgr.h"

class QueueTestWindow : public CWindowImpl<QueueTestWindow, CWindow, CWinTraits<WS_POPUP, 0>>,
                        public ZyWin::CZyWndMsgFunction<QueueTestWindow> {
public:
    BEGIN_MSG_MAP(QueueTestWindow)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_TIMER, OnTimerMessage)
        if (routeQueue) {
            // Chained after the window's own handlers, so it sees only what they left unhandled.
            // With routeQueue false, queue messages go on to default processing instead.
            CHAIN_MSG_MAP(ZyWin::CZyWndMsgFunction<QueueTestWindow>)
        }
    END_MSG_MAP()

    HWND CreateHidden() { return Create(nullptr, nullptr, L"queue test", WS_POPUP, WS_EX_TOOLWINDOW); }

    ZyTimer::CZyWndTimerMgr timers;
    bool routeQueue = true;

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& handled) {
        timers.Init(m_hWnd);
        // Leaving the message unhandled lets it travel on through the map.
        handled = FALSE;
        return 0;
    }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
        timers.Uninit();
        handled = FALSE;
        return 0;
    }
    LRESULT OnTimerMessage(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
        // Only the multiplexer's own timer id stops here; other timers pass on.
        if (wParam != ZyTimer::CZyWndTimerMgr::kWindowTimerId) {
            handled = FALSE;
            return 0;
        }
        timers.OnTimer(wParam);
        return 0;
    }
};

inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
    return PumpMessagesUntil(done, timeoutMs);
}
inline void PumpFor(DWORD ms) { PumpMessagesFor(ms); }
