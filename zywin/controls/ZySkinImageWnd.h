#pragma once
// Base of the skin-drawn image controls ("imgex", "imgex2", "imgrotale", "imgbtnsized",
// "imggray", "imgbg", "scrollimg"): their one message switch. The element WM_PAINT draws
// through OnPaint, the measure message measures through MeasureImage, and everything
// else goes to the element.
#include <windows.h>

#include "zywin/core/CZyWindow.h"

class ZySkinImageWnd : public CZyWindow {
public:
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    virtual void OnPaint(HDC dc) = 0;

protected:
    // Measures into `size` as the measure message asks (wParam as for MeasureSize).
    virtual LRESULT MeasureImage(WPARAM wParam, SIZE* size) = 0;
};
