#pragma once
// Tag "imgrotale": one sub-image of a PNG skin turned by "angle" degrees about the
// element's centre (angle 0: drawn plainly, any skin kind).
#include "CStringA.h"
#include "zywin/controls/ZySkinImageWnd.h"

class CZyImageRotale : public ZySkinImageWnd {
public:
    CZyImageRotale() : angle_(0), sub_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgrotale"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void OnPaint(HDC dc) override;

private:
    LRESULT MeasureImage(WPARAM wParam, SIZE* size) override;

    int angle_;
    int sub_;
    CStringA skin_;
};
