#pragma once
// Tag "imgbtnsized": a button of two skins drawn by state, the second inset on both
// sides by "left".
#include "CStringA.h"
#include "zywin/controls/ZySkinImageWnd.h"

class CZyImgbtnsized : public ZySkinImageWnd {
public:
    CZyImgbtnsized() : inset_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgbtnsized"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    bool NeedsStateRedraw() override { return true; }

    void OnPaint(HDC dc) override;

private:
    LRESULT MeasureImage(WPARAM wParam, SIZE* size) override;

    CStringA skin_;
    CStringA skinMid_;
    int inset_;
};
