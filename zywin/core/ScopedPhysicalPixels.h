#pragma once
// While it lives (when active) the thread reads screen metrics and window rectangles in
// physical pixels, as a per-monitor DPI-aware thread does, whatever its own awareness:
// a thread left DPI-unaware (a program without a manifest) reads the screens in logical
// pixels, which do not bound or place a window whose size was scaled. A system that
// refuses per-monitor v2 gets per-monitor awareness. The previous awareness comes back
// at its end.
#include <windows.h>

class ScopedPhysicalPixels {
public:
    explicit ScopedPhysicalPixels(bool active);
    ~ScopedPhysicalPixels();
    ScopedPhysicalPixels(const ScopedPhysicalPixels&) = delete;
    ScopedPhysicalPixels& operator=(const ScopedPhysicalPixels&) = delete;

private:
    DPI_AWARENESS_CONTEXT previous_;
};
