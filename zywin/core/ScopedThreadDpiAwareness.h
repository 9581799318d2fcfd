#pragma once
// Placed around window creation: while it lives the thread is per-monitor DPI aware
// (when DPI scaling runs in mode 2); the previous awareness comes back at its end.
#include <windows.h>

class ScopedThreadDpiAwareness {
public:
    explicit ScopedThreadDpiAwareness(bool active);
    ~ScopedThreadDpiAwareness();
    ScopedThreadDpiAwareness(const ScopedThreadDpiAwareness&) = delete;
    ScopedThreadDpiAwareness& operator=(const ScopedThreadDpiAwareness&) = delete;

private:
    bool active_;
    DPI_AWARENESS_CONTEXT previous_;
};
