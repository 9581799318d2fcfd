#include "zywin/controls/ZyMonitorRect.h"

bool GetMonitorRectFromPoint(POINT point, RECT* out) {
    const int count = GetSystemMetrics(SM_CMONITORS);
    for (int i = 0; i < count; ++i) {
        DISPLAY_DEVICEW device = {};
        device.cb = sizeof(device);
        if (!EnumDisplayDevicesW(nullptr, static_cast<DWORD>(i), &device, 0)) return false;
        DEVMODEW mode = {};
        mode.dmSize = sizeof(mode);
        if (!EnumDisplaySettingsW(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode)) return false;
        const RECT rect = {mode.dmPosition.x, mode.dmPosition.y, mode.dmPosition.x + static_cast<LONG>(mode.dmPelsWidth),
                           mode.dmPosition.y + static_cast<LONG>(mode.dmPelsHeight)};
        if (PtInRect(&rect, point)) {
            if (out) *out = rect;
            return true;
        }
    }
    return false;
}
