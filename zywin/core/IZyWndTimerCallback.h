#pragma once
// An owner of multiplexed window timers: told on the dialog's thread when one is due.
#include <windows.h>

namespace ZyTimer {

class IZyWndTimerCallback {
public:
    virtual void OnTimer(UINT id) = 0;

protected:
    ~IZyWndTimerCallback() = default;
};

}  // namespace ZyTimer
