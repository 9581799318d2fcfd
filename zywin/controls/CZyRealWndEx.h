#pragma once
// "realwndex": a real-window placeholder that, while its host dialog is translucent
// (layered), keeps a real top-level window over the element's rectangle in screen
// coordinates instead of a child window; otherwise it behaves as "realwnd".
#include <windows.h>

#include "zywin/controls/CZyRealWnd.h"

// The record of the host-window question (ZyMsgGetHostWindow): the host writes its
// window into the first field.
struct ZyRealWndHostQuery {
    HWND host;
    POINT origin;  // the element's left and top, client coordinates
    HWND real;
    RECT rect;
};

class CZyRealWndEx : public CZyRealWnd {
public:
    // A new control when the tag is "realwndex", else null.
    static CZyWindow* NewIfTag(const char* tag);

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "realwndex"; }
    void OnHostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // No layout attribute names the real window; code that owns one hands it over.
    void SetRealWindow(HWND window) { realWnd_ = window; }
    HWND GetTopLevelWindow() const { return realWnd_; }

private:
    bool IsHostTranslucent() const;
    void DestroyRealWindow();
    void OnPlacedTranslucent(const WINDOWPOS* pos);
    void OnShowTranslucent(bool show);
    void ShowRealWindowAgain();
    void MoveRealWindow(int x, int y);

    HWND realWnd_ = nullptr;
};
