#pragma once
// Placed around bringing a window to the front: while it lives the system's foreground
// lock time-out is 0, so the window may take the foreground from another program; the
// value the user had comes back at its end (the setting is system-wide).
#include <windows.h>

class ScopedForegroundLockTimeout {
public:
    ScopedForegroundLockTimeout();
    ~ScopedForegroundLockTimeout();
    ScopedForegroundLockTimeout(const ScopedForegroundLockTimeout&) = delete;
    ScopedForegroundLockTimeout& operator=(const ScopedForegroundLockTimeout&) = delete;

private:
    bool changed_;
    DWORD previous_;
};
