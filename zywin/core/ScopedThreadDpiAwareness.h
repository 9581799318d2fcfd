#pragma once
// The one thread-DPI scope of the framework, placed alike around window creation, the
// size bound and the centring, so that a window is made in the units its place and
// bound were read in. While it lives (active, with DPI scaling in mode 2) the thread is
// per-monitor v2 aware, or per-monitor aware where the system refuses v2: physical
// pixels either way, the units of the scaled lengths. Without the system function
// (Windows 7, 8.1) the thread keeps its own awareness throughout, and scaling in mode 2
// is off there. The previous awareness comes back at its end.
#include <windows.h>

class ScopedThreadDpiAwareness {
public:
    explicit ScopedThreadDpiAwareness(bool active);
    ~ScopedThreadDpiAwareness();
    ScopedThreadDpiAwareness(const ScopedThreadDpiAwareness&) = delete;
    ScopedThreadDpiAwareness& operator=(const ScopedThreadDpiAwareness&) = delete;

private:
    DPI_AWARENESS_CONTEXT previous_;
};
