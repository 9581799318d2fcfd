/*
 * Runs closures on a window's thread, either queued with an optional delay or sent synchronously.
 * PostTo stores an item and posts a wake-up message; ProcessQueueMessage answers that message, or
 * the queue timer, by running whatever is due and then adjusting the timer. A sent closure
 * bypasses the queue and travels in the message itself. One lock guards the list, the ids and the
 * timer state, and it is released before a closure runs.
 */
#include "zywin/core/CZyRunnableQueue.h"

#include "KAutoLock.h"

namespace ZyWin {

UINT ZyPostRunnableMessage() {
    static const UINT message = RegisterWindowMessageW(L"POST_{D07BC72F-4EAE-4c53-921B-5B576AD6192E}");
    return message;
}

UINT ZySendRunnableMessage() {
    static const UINT message = RegisterWindowMessageW(L"SEND_{D07BC72F-4EAE-4c53-921B-5B576AD6192E}");
    return message;
}

CZyRunnableQueue::RunnableWrap::RunnableWrap(const ZyRefPtr<IRunnable>& closure, UINT_PTR key, DWORD delayMs,
                                             int id)
    : m_postTime(GetTickCount()),
      m_delay(delayMs),
      m_id(id),
      m_cancelled(0),
      m_closure(closure),
      m_key(key),
      m_ran(false) {}

int CZyRunnableQueue::RunnableWrap::Run() {
    if (!m_closure) return 1;
    // Set before the call, so it tells that the closure was entered, whatever it does afterwards.
    m_ran = true;
    m_closure->Run();
    return 0;
}

CZyRunnableQueue::CZyRunnableQueue() : m_nextId(0), m_timerArmed(0), m_timerWindow(nullptr) {}

CZyRunnableQueue::~CZyRunnableQueue() {
    KAutoLock lock(m_lock);
    m_queue.clear();
}

int CZyRunnableQueue::PostTo(HWND window, const ZyRefPtr<IRunnable>& closure, UINT_PTR key, DWORD delayMs) {
    if (!closure || !window || !IsWindow(window)) return 0;
    KAutoLock lock(m_lock);
    int id = ++m_nextId;
    if (id <= 0) id = m_nextId = 1;  // ids stay positive after a wrap
    ZyRefPtr<RunnableWrap> item = ZyRefPtr<RunnableWrap>::Attach(new RunnableWrap(closure, key, delayMs, id));
    m_queue.push_back(item);
    // Just a wake-up: the handler takes items from the queue and ignores this pointer, so an item
    // cancelled before the message arrives is not touched through it.
    PostMessageW(window, ZyPostRunnableMessage(), 0, reinterpret_cast<LPARAM>(item.Get()));
    return id;
}

bool CZyRunnableQueue::SendTo(HWND window, const ZyRefPtr<IRunnable>& closure) {
    if (!closure || !window || !IsWindow(window)) return false;
    // Lives on this stack: the window's thread runs it before SendMessageW returns.
    // The stack keeps the creator's reference, so nobody releases it to zero.
    RunnableWrap item(closure, 0, 0, 0);
    SendMessageW(window, ZySendRunnableMessage(), 0, reinterpret_cast<LPARAM>(&item));
    // A window destroyed meanwhile also answers 0: only a closure that was called counts.
    return item.m_ran;
}

// Reaches waiting items only: one already taken by TakeDue runs to its end. An unknown id, such as
// the 0 of a refused PostTo, changes nothing.
void CZyRunnableQueue::CancelQueuedById(int id) {
    KAutoLock lock(m_lock);
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if ((*it)->m_id == id) {
            (*it)->m_cancelled = 1;
            m_queue.erase(it);
            return;
        }
    }
}

void CZyRunnableQueue::CancelQueuedByKey(UINT_PTR key) {
    // Items posted with key 0 carry no key; without this test they would all be cancelled
    // together.
    if (key == 0) return;
    KAutoLock lock(m_lock);
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if ((*it)->GetKey() == key) {
            (*it)->m_cancelled = 1;
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
}

BOOL CZyRunnableQueue::ProcessQueueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT& result) {
    if (message == ZyPostRunnableMessage() || (message == WM_TIMER && wParam == kQueueTimerId)) {
        RunDue(window);
        result = 0;
        return TRUE;
    }
    if (message == ZySendRunnableMessage()) {
        RunnableWrap* item = reinterpret_cast<RunnableWrap*>(lParam);
        result = item ? item->Run() : 1;
        return TRUE;
    }
    return FALSE;
}

// Scans from the front at each call, and an item not yet due does not hold up later ones: with
// delays of 100 and 0 ms posted in that order, the second runs first. Posted at tick 0xFFFFFFF0
// and checked at 0x10, an item has waited 32 ms.
ZyRefPtr<CZyRunnableQueue::RunnableWrap> CZyRunnableQueue::TakeDue() {
    KAutoLock lock(m_lock);
    DWORD now = GetTickCount();
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if ((*it)->m_cancelled) {
            it = m_queue.erase(it);
            continue;
        }
        // Unsigned difference: the tick counter's wrap does no harm.
        if (static_cast<DWORD>(now - (*it)->m_postTime) >= (*it)->m_delay) {
            // The reference is moved out before the erase, so the item outlives its list node and
            // can run without the lock.
            ZyRefPtr<RunnableWrap> due = std::move(*it);
            m_queue.erase(it);
            return due;
        }
        ++it;
    }
    return ZyRefPtr<RunnableWrap>();
}

void CZyRunnableQueue::RunDue(HWND window) {
    // Outside the lock: a closure may post, send or cancel on this queue.
    while (ZyRefPtr<RunnableWrap> item = TakeDue()) item->Run();
    UpdateTimer(window);
}

// Called after the due items have run, so whatever is left is waiting for its delay. An item with
// a 20 ms delay is not due when its message arrives; the timer armed here brings later checks
// until it runs.
void CZyRunnableQueue::UpdateTimer(HWND window) {
    KAutoLock lock(m_lock);
    // A timer of an earlier window of this object ended with that window.
    if (m_timerArmed && m_timerWindow != window) m_timerArmed = 0;
    if (!m_queue.empty() && !m_timerArmed) {
        SetTimer(window, kQueueTimerId, kTimerPeriodMs, nullptr);
        m_timerArmed = 1;
        m_timerWindow = window;
    } else if (m_queue.empty() && m_timerArmed) {
        KillTimer(window, kQueueTimerId);
        m_timerArmed = 0;
    }
}

size_t CZyRunnableQueue::QueuedCount() {
    KAutoLock lock(m_lock);
    return m_queue.size();
}

bool CZyRunnableQueue::IsTimerArmed() {
    KAutoLock lock(m_lock);
    return m_timerArmed != 0;
}

}  // namespace ZyWin
