/*
 * Finds the monitor under a point and copies out its rectangles; on failure both outputs stay
 * untouched.
 */
#include "zywin/controls/ZyMonitorRect.h"

bool GetMonitorRectFromPoint(POINT point, RECT* out, RECT* work) {
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONULL);
    if (!monitor) return false;
    MONITORINFO info = {};
    // GetMonitorInfoW requires the size beforehand.
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return false;
    if (out) *out = info.rcMonitor;
    if (work) *work = info.rcWork;
    return true;
}
