#pragma once
// Tag "lineviewex": one GDI+ line across the element, horizontal or vertical, as thick
// as the element is high (or wide), with caps, dash style and state colours.
#include <windows.h>

#include "zywin/core/CZyWindow.h"

class CZyLineViewEx : public CZyWindow {
public:
    CZyLineViewEx();
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "lineviewex"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    // Also when a hover or push colour is set, which the line takes in those states.
    bool NeedsStateRedraw() override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    // The colour (0xAARRGGBB) for the current state.
    DWORD CurrentColor() const;

private:
    DWORD lineColor_;
    DWORD hoverColor_;
    DWORD pushColor_;
    bool hoverSet_;
    bool pushSet_;
    int dashStyle_;
    int startCap_;
    int endCap_;
    int vertical_;
    int adjust_;
};
