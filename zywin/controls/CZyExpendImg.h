#pragma once
// Tag "expendimg": a skin stretched over the element in nine parts (corners at the
// scaled margins, edges and centre stretched), then blended at "skinalpha". Without
// "stretch" a skin larger than the element is cut to it in the middle parts.
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class CZyExpendImg : public CZyWindow {
public:
    CZyExpendImg() : skinAlpha_(255), marginLeft_(0), marginRight_(0), marginTop_(0), marginBottom_(0), stretch_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "expendimg"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);

private:
    int skinAlpha_;
    CStringA skin_;
    int marginLeft_;
    int marginRight_;
    int marginTop_;
    int marginBottom_;
    int stretch_;
};
