/*
 * The bitmap is reached through a temporary memory context; a null bitmap or source fails before
 * anything is drawn.
 */
#include "zywin/controls/CopyDCToBitmap.h"

#include "zywin/core/ZyMemDc.h"

bool CopyDCToBitmap(HBITMAP bitmap, int width, int height, HDC source, int x, int y) {
    if (!bitmap || !source) return false;
    ZyMemDc memory(nullptr, bitmap);
    if (!memory.IsValid()) return false;
    return BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY) != FALSE;
}
