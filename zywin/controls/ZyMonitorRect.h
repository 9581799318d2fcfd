#pragma once
// The rectangle of the display device whose current mode contains a screen point.
#include <windows.h>

// Walks the display devices in order; false when a device or its mode cannot be read
// before one containing the point is found, or when none contains it.
bool GetMonitorRectFromPoint(POINT point, RECT* out);
