#pragma once
// The window-independent body of a window's closure queue (CZyWndMsgFunction<T> binds
// it to the window): posted closures wait in posting order and run on the window's
// thread when the posted message arrives or, while any wait, on a 5 ms window timer.
// Posting and cancelling may happen on any thread; closures run outside the lock.
#include <windows.h>

#include <list>

#include "KCritSec.h"
#include "zywin/core/IRunnable.h"
#include "zywin/core/ZyRefPtr.h"

namespace ZyWin {

// Registered once per process; the same numbers every window uses.
UINT ZyPostRunnableMessage();  // "POST_{D07BC72F-4EAE-4c53-921B-5B576AD6192E}"
UINT ZySendRunnableMessage();  // "SEND_{D07BC72F-4EAE-4c53-921B-5B576AD6192E}"

class CZyRunnableQueue {
public:
    static const UINT_PTR kQueueTimerId = 10000001;
    static const UINT kTimerPeriodMs = 5;

    class RunnableBase : public ZyRefImpl {
    public:
        virtual int Run() = 0;
        virtual UINT_PTR GetKey() const = 0;
    };

    // One queued (or sent) closure.
    class RunnableWrap : public RunnableBase {
    public:
        RunnableWrap(const ZyRefPtr<IRunnable>& closure, UINT_PTR key, DWORD delayMs, int id);
        // 1 without a closure; else runs it and gives 0.
        int Run() override;
        UINT_PTR GetKey() const override { return m_key; }

        DWORD m_postTime;
        DWORD m_delay;
        int m_id;
        int m_cancelled;
        ZyRefPtr<IRunnable> m_closure;
        UINT_PTR m_key;
        bool m_ran;  // the closure was called (a sent item's answer)
    };

    CZyRunnableQueue();
    ~CZyRunnableQueue();
    CZyRunnableQueue(const CZyRunnableQueue&) = delete;
    CZyRunnableQueue& operator=(const CZyRunnableQueue&) = delete;

    int PostTo(HWND window, const ZyRefPtr<IRunnable>& closure, UINT_PTR key, DWORD delayMs);
    bool SendTo(HWND window, const ZyRefPtr<IRunnable>& closure);
    void CancelQueuedById(int id);
    void CancelQueuedByKey(UINT_PTR key);

    // The queue's messages (posted, sent, its timer); true when consumed.
    BOOL ProcessQueueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    size_t QueuedCount();
    bool IsTimerArmed();

private:
    // Runs every due item, then arms or kills the queue timer.
    void RunDue(HWND window);
    // Removes and returns the first due item (cancelled ones are dropped on the way).
    ZyRefPtr<RunnableWrap> TakeDue();
    void UpdateTimer(HWND window);

    int m_nextId;
    std::list<ZyRefPtr<RunnableWrap>> m_queue;
    int m_timerArmed;
    HWND m_timerWindow;  // the window the armed timer belongs to
    KCritSec m_lock;
};

}  // namespace ZyWin
