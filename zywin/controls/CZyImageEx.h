#pragma once
// Tag "imgex": one sub-image of a skin (sub-images side by side, each the skin's
// size) blended over the element at a constant alpha.
#include "CStringA.h"
#include "zywin/controls/ZySkinImageWnd.h"

class CZyImageEx : public ZySkinImageWnd {
public:
    CZyImageEx() : alpha_(255), sub_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgex"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void OnPaint(HDC dc) override;

    // Source rectangle of sub-image `sub` of a skin of that size.
    static RECT SubImageRect(SIZE skinSize, int sub);

protected:
    LRESULT MeasureImage(WPARAM wParam, SIZE* size) override;

    int alpha_;
    int sub_;
    CStringA skin_;
};
