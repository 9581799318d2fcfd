#pragma once
// Tag "lineargradient": the element filled with a GDI+ linear gradient at an angle,
// from a start to an end colour with their own opacities, optionally with rounded
// corners.
#include <windows.h>

#include "zywin/core/CZyWindow.h"

class LinearGradientCtrl : public CZyWindow {
public:
    LinearGradientCtrl();
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "lineargradient"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    // 0xAARRGGBB of the two ends.
    DWORD StartColor() const;
    DWORD EndColor() const;

private:
    COLORREF startColor_;
    COLORREF stopColor_;
    int alpha_;
    int alphaEnd_;
    int angle_;
    int roundWidth_;
    int roundHeight_;
};
