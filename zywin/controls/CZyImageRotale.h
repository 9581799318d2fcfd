#pragma once
// Tag "imgrotale": one sub-image of a PNG skin turned by "angle" degrees about the
// element's centre (angle 0: drawn plainly, any skin kind).
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class CZyImageRotale : public CZyWindow {
public:
    CZyImageRotale() : angle_(0), sub_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgrotale"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);

private:
    int angle_;
    int sub_;
    CStringA skin_;
};
