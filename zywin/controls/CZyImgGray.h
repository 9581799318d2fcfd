#pragma once
// Tag "imggray": a skin image drawn as it is or in grey.
#include "CStringA.h"
#include "zywin/controls/ZySkinImageWnd.h"

class CZyImgGray : public ZySkinImageWnd {
public:
    CZyImgGray() : gray_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imggray"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void OnPaint(HDC dc) override;

private:
    LRESULT MeasureImage(WPARAM wParam, SIZE* size) override;

    CStringA skin_;
    int gray_;
};
