#pragma once
// Gives any number of owners their own timers over a single 5 ms Win32 timer of one
// window, which runs only while timers exist. Bound from the window's WM_CREATE to its
// WM_DESTROY; the window's map passes it WM_TIMER with its timer id.
#include <windows.h>

#include <list>
#include <memory>
#include <vector>

#include "zywin/core/IZyWndTimer.h"

namespace ZyTimer {

class CZyWndTimerMgr : public IZyWndTimer {
public:
    static const UINT_PTR kWindowTimerId = 0xFFFF7777;
    static const UINT kPeriodMs = 5;

    struct Entry {
        IZyWndTimerCallback* owner;
        DWORD interval;
        DWORD lastTick;
        int removed;
        UINT id;
    };

    CZyWndTimerMgr();
    ~CZyWndTimerMgr();
    CZyWndTimerMgr(const CZyWndTimerMgr&) = delete;
    CZyWndTimerMgr& operator=(const CZyWndTimerMgr&) = delete;

    void Init(HWND window);
    void Uninit();

    void KillTimer(IZyWndTimerCallback* owner, UINT id) override;
    bool SetTimer(IZyWndTimerCallback* owner, UINT id, UINT intervalMs) override;
    void KillAllTimers(IZyWndTimerCallback* owner) override;

    // One tick of the window timer.
    void OnTimer(UINT_PTR timerId);
    // The owner's entry of the id, removed ones included; null when none.
    Entry* FindTimer(IZyWndTimerCallback* owner, UINT id);

    bool IsArmed() const { return m_armed != 0; }
    bool IsBound() const { return m_bound != 0; }
    size_t EntryCount() const { return m_entries.size(); }

private:
    void FreeEntry(Entry* entry);

    int m_armed;
    UINT_PTR m_timerId;
    UINT m_period;
    HWND m_window;
    int m_bound;
    std::list<Entry*> m_entries;
    // Entries freed by Uninit while a tick walks its copy wait here until the walk ends.
    std::vector<Entry*> m_retired;
    int m_walkDepth;
    unsigned m_generation;  // counts Uninit calls, so a walk notices one
};

}  // namespace ZyTimer
