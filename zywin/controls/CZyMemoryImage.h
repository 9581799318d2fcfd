#pragma once
// Tag "memimage": a GDI+ image held by the code that set it, stretched over the element.
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyGdiplus.h"

class CZyMemoryImage : public CZyWindow {
public:
    CZyMemoryImage() : image_(nullptr) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "memimage"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    Gdiplus::Image* GetImage() const { return image_; }

private:
    // Not owned: the setter keeps it alive while the element may paint.
    Gdiplus::Image* image_;
};
