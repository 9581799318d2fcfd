#pragma once
// Tag "realwnd2": a real-window placeholder that asks its window to paint whenever the
// element paints.
#include "zywin/controls/CZyRealWnd.h"

class CZyRealWnd2 : public CZyRealWnd {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "realwnd2"; }
    bool NeedsStateRedraw() override { return false; }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_PAINT) return CZyRealWnd::HandleMessage(window, message, wParam, lParam, result);
        if (HWND real = GetRealWindow()) SendMessageW(real, WM_PAINT, 0, 0);
        return Handled(result, 0);
    }
};
