#pragma once
// A dialog view with a closure queue and a timer multiplexer, handed out through
// IZyDialogWndContext (the main window and the quit-guide dialog). T chains its map to
// this one: CHAIN_MSG_MAP(ZyWin::ZyDialogViewExtend<T>); this map ends in the view's.
#include <windows.h>

#include "MessageMap.h"
#include "zywin/controls/CZyDialogViewImplEx.h"
#include "zywin/core/CZyDialog.h"
#include "zywin/core/CZyWndMsgFunction.h"
#include "zywin/core/CZyWndTimerMgr.h"
#include "zywin/core/IZyDialogWndContext.h"

namespace ZyWin {

template <class T, class TPanel = CZyDialog>
class ZyDialogViewExtend : public CZyDialogViewImplEx<T, TPanel>,
                           public CZyWndMsgFunction<T>,
                           public IZyDialogWndContext {
    using View = CZyDialogViewImplEx<T, TPanel>;
    using Queue = CZyWndMsgFunction<T>;

public:
    explicit ZyDialogViewExtend(int layoutId) : View(layoutId) {}

    ZyTimer::IZyWndTimer* GetTimerMgr() override { return &m_timerMgr; }
    IZyRunnableContext* GetRunnableContext() override { return static_cast<IZyRunnableContext*>(this); }
    ZyTimer::CZyWndTimerMgr& GetWndTimerMgr() { return m_timerMgr; }

    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                              DWORD dwMsgMapID = 0) override {
        MessageHandledScope handledScope(m_bExtendMsgHandled);
        return HandleMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID);
    }

    BOOL HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, DWORD dwMsgMapID) {
        if (dwMsgMapID == 0) {
            if (uMsg == WM_CREATE) {
                m_timerMgr.Init(hWnd);
            } else if (uMsg == WM_DESTROY) {
                this->DestroyLayers();
                m_timerMgr.Uninit();
            } else if (uMsg == WM_TIMER && wParam == ZyTimer::CZyWndTimerMgr::kWindowTimerId) {
                m_timerMgr.OnTimer(wParam);
                lResult = 0;
                return TRUE;
            }
            if (Queue::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID)) return TRUE;
        }
        return View::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID);
    }

private:
    BOOL m_bExtendMsgHandled = TRUE;
    // Destroyed before the queue and the view (members go before bases).
    ZyTimer::CZyWndTimerMgr m_timerMgr;
};

}  // namespace ZyWin
