#pragma once
// Millisecond timers per (owner, id), all served by one window timer of a dialog.
// UI thread only.
#include <windows.h>

#include "zywin/core/IZyWndTimerCallback.h"

namespace ZyTimer {

class IZyWndTimer {
public:
    virtual void KillTimer(IZyWndTimerCallback* owner, UINT id) = 0;
    // Starts or restarts the owner's timer; false when refused (not bound, a null owner,
    // id 0 or interval 0, or the window's timer cannot be started).
    virtual bool SetTimer(IZyWndTimerCallback* owner, UINT id, UINT intervalMs) = 0;
    virtual void KillAllTimers(IZyWndTimerCallback* owner) = 0;

protected:
    ~IZyWndTimer() = default;
};

}  // namespace ZyTimer
