#pragma once
// "shadowtext": a text element that draws a soft white glow behind its text while the
// pointer is over it ("hovershadow", default 1).
#include "zywin/core/CZyWindow.h"

class CZYShadowText : public CZyWindow {
public:
    // A new control when the tag is "shadowtext", else null.
    static CZyWindow* NewIfTag(const char* tag);

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "shadowtext"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    bool NeedsStateRedraw() override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Paint(HDC dc);
    void Measure(SIZE* size);

    int hoverShadow_ = 1;
};
