/*
 * Sends paint and measure messages to the two functions a subclass supplies; any other message
 * falls through to the base element's handler.
 */
#include "zywin/controls/ZySkinImageWnd.h"

BOOL ZySkinImageWnd::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case kMsgMeasure:
        return Handled(result, MeasureImage(wParam, reinterpret_cast<SIZE*>(lParam)));
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}
