#pragma once
// Tag "imggray": a skin image drawn as it is or in grey.
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class CZyImgGray : public CZyWindow {
public:
    CZyImgGray() : gray_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imggray"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);

private:
    CStringA skin_;
    int gray_;
};
