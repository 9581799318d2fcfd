#pragma once
// Tag "realwnd": keeps a real child window of the dialog (the one whose control id is
// the element's "id") on the element's rectangle and visible with it. The window is
// looked up at each use, never kept.
#include "zywin/core/CZyWindow.h"

class CZyRealWnd : public CZyWindow {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "realwnd"; }
    bool NeedsStateRedraw() override { return false; }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // The dialog's child window of the element's id, or null.
    HWND GetRealWindow() const;
    void ShowRealWindow(bool show);
    void OnWindowPosChanged(const WINDOWPOS* pos);

private:
    void SendMoveNotify();
};
