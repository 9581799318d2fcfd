#pragma once
// The rectangle, and the work area, of the monitor that contains a screen point.
#include <windows.h>

// False when no monitor contains the point. `work` may be null.
bool GetMonitorRectFromPoint(POINT point, RECT* out, RECT* work = nullptr);
