#pragma once
// Tag "hicon": an icon handle given by the program, drawn over the element; destroyed
// by the control only when "autodel" says it owns it.
#include "zywin/core/CZyWindow.h"

class CZyHIcon : public CZyWindow {
public:
    CZyHIcon() : icon_(nullptr), autoDelete_(0) {}
    ~CZyHIcon() override;
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "hicon"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    HICON GetIcon() const { return icon_; }

private:
    void SetHandle(const char* value, BOOL loading);

    HICON icon_;
    int autoDelete_;
};
