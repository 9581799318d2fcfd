#pragma once
// The device-context settings an element changed to paint its text, so that
// CZyWindow::RestoreTextDc puts back exactly those.
#include <windows.h>

struct ZyTextDcState {
    bool bkModeChanged = false;
    int oldBkMode = OPAQUE;
    bool fontChanged = false;
    HGDIOBJ oldFont = nullptr;
    bool textColorChanged = false;
    COLORREF oldTextColor = CLR_INVALID;
    bool bkColorChanged = false;
    COLORREF oldBkColor = CLR_INVALID;
    // The element rectangle less the style's x- and y-margin.
    RECT textRect = {0, 0, 0, 0};
};
