#pragma once
// Tag "rotatescaleimg": a rotating image that is also scaled about the element's
// centre by "scale" percent.
#include "zywin/controls/RotateImg.h"

class RotateScaleImg : public RotateImg {
public:
    RotateScaleImg() : scale_(100) {}
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "rotatescaleimg"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

protected:
    void DrawTurned(HDC dc, CZyPngSkin* skin, const RECT& source) override;

private:
    int scale_;
};
