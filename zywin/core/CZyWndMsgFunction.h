#pragma once
// The closure queue of a window class T (a mixin of T, which derives from CWindowImpl):
// other threads hand work to T's window thread through it. T chains its message map
// to this one (CHAIN_MSG_MAP(ZyWin::CZyWndMsgFunction<T>)).
#include <windows.h>

#include "zywin/core/CZyRunnableQueue.h"
#include "zywin/core/IZyRunnableContext.h"

namespace ZyWin {

template <class T>
class CZyWndMsgFunction : public IZyRunnableContext, public CZyRunnableQueue {
public:
    using RunnableBase = CZyRunnableQueue::RunnableBase;
    using RunnableWrap = CZyRunnableQueue::RunnableWrap;

    bool Send(const ZyRefPtr<IRunnable>& closure) override { return SendTo(QueueWindow(), closure); }
    int Post(const ZyRefPtr<IRunnable>& closure, UINT_PTR key, DWORD delayMs) override {
        return PostTo(QueueWindow(), closure, key, delayMs);
    }
    void CancelById(int id) override { CancelQueuedById(id); }
    void CancelByKey(UINT_PTR key) override { CancelQueuedByKey(key); }

    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                              DWORD dwMsgMapID = 0) {
        if (dwMsgMapID != 0) return FALSE;
        return ProcessQueueMessage(hWnd, uMsg, wParam, lParam, lResult);
    }

private:
    HWND QueueWindow() const { return static_cast<const T*>(this)->m_hWnd; }
};

}  // namespace ZyWin
