#pragma once
// Tag "imgbtnsized": a button of two skins drawn by state, the second inset on both
// sides by "left".
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class CZyImgbtnsized : public CZyWindow {
public:
    CZyImgbtnsized() : inset_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgbtnsized"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    bool NeedsStateRedraw() override { return true; }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);

private:
    CStringA skin_;
    CStringA skinMid_;
    int inset_;
};
