#include "zywin/core/CZyWndTimerMgr.h"

#include <algorithm>

namespace ZyTimer {

CZyWndTimerMgr::CZyWndTimerMgr()
    : m_armed(0), m_timerId(0), m_period(0), m_window(nullptr), m_bound(0), m_walkDepth(0), m_generation(0) {}

CZyWndTimerMgr::~CZyWndTimerMgr() {
    for (Entry* entry : m_entries) delete entry;
    for (Entry* entry : m_retired) delete entry;
}

void CZyWndTimerMgr::Init(HWND window) {
    Uninit();
    m_window = window;
    m_timerId = kWindowTimerId;
    m_period = kPeriodMs;
    m_bound = 1;
}

void CZyWndTimerMgr::Uninit() {
    if (m_armed) {
        ::KillTimer(m_window, m_timerId);
        m_armed = 0;
    }
    m_window = nullptr;
    m_timerId = 0;
    m_period = 0;
    ++m_generation;
    for (Entry* entry : m_entries) FreeEntry(entry);
    m_entries.clear();
    m_bound = 0;
}

void CZyWndTimerMgr::FreeEntry(Entry* entry) {
    // A tick in progress may still hold the pointer in its copy.
    if (m_walkDepth > 0) {
        entry->removed = 1;
        m_retired.push_back(entry);
    } else {
        delete entry;
    }
}

bool CZyWndTimerMgr::SetTimer(IZyWndTimerCallback* owner, UINT id, UINT intervalMs) {
    if (!m_bound || !owner || id == 0 || intervalMs == 0) return false;
    if (!m_armed) {
        // Refused (a window of another thread, one already gone): nothing is added and
        // the next call tries again, so no timer of the dialog is left waiting for ticks.
        if (!::SetTimer(m_window, m_timerId, m_period, nullptr)) return false;
        m_armed = 1;
    }
    DWORD now = GetTickCount();
    if (Entry* entry = FindTimer(owner, id)) {
        entry->removed = 0;
        entry->lastTick = now;
        entry->interval = intervalMs;
    } else {
        m_entries.push_back(new Entry{owner, intervalMs, now, 0, id});
    }
    return true;
}

void CZyWndTimerMgr::KillTimer(IZyWndTimerCallback* owner, UINT id) {
    if (Entry* entry = FindTimer(owner, id)) {
        entry->lastTick = 0;
        entry->removed = 1;
    }
}

void CZyWndTimerMgr::KillAllTimers(IZyWndTimerCallback* owner) {
    if (!owner) return;
    for (Entry* entry : m_entries) {
        if (entry->owner == owner) entry->removed = 1;
    }
}

CZyWndTimerMgr::Entry* CZyWndTimerMgr::FindTimer(IZyWndTimerCallback* owner, UINT id) {
    if (!owner) return nullptr;
    for (Entry* entry : m_entries) {
        if (entry->owner == owner && entry->id == id) return entry;
    }
    return nullptr;
}

void CZyWndTimerMgr::OnTimer(UINT_PTR timerId) {
    if (!m_armed || timerId != m_timerId) return;
    if (m_entries.empty()) {
        ::KillTimer(m_window, m_timerId);
        m_armed = 0;
        return;
    }
    // The walk uses a copy: owners may set, kill or restart timers from their callback.
    std::vector<Entry*> walk(m_entries.begin(), m_entries.end());
    const unsigned generation = m_generation;
    ++m_walkDepth;
    for (Entry* entry : walk) {
        if (m_generation != generation) break;  // unbound inside a callback
        if (entry->removed) {
            // A nested tick (a callback running a modal loop) may have freed it already.
            auto it = std::find(m_entries.begin(), m_entries.end(), entry);
            if (it != m_entries.end()) {
                m_entries.erase(it);
                FreeEntry(entry);
            }
            continue;
        }
        if (static_cast<DWORD>(GetTickCount() - entry->lastTick) >= entry->interval) {
            entry->lastTick = GetTickCount();
            if (entry->owner) entry->owner->OnTimer(entry->id);
        }
    }
    if (--m_walkDepth == 0) {
        for (Entry* entry : m_retired) delete entry;
        m_retired.clear();
    }
}

}  // namespace ZyTimer
