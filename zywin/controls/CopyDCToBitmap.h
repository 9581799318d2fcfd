#pragma once
// Copies width x height pixels from (x, y) of a device context into (0, 0) of a bitmap,
// through a memory context compatible with the screen. False when the copy failed.
#include <windows.h>

bool CopyDCToBitmap(HBITMAP bitmap, int width, int height, HDC source, int x, int y);
