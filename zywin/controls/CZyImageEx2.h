#pragma once
// Tag "imgex2": a sub-image of a skin drawn from a chosen source row ("topdraw"),
// stretched over the element with "stretch", else cut to the smaller of the two sizes.
#include "zywin/controls/CZyImageEx.h"

class CZyImageEx2 : public CZyImageEx {
public:
    CZyImageEx2() : stretch_(0), topDraw_(0) {}
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgex2"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void OnPaint(HDC dc) override;
    // Source and destination of a skin of that size drawn into the element rectangle.
    void PaintRects(SIZE skinSize, RECT* source, RECT* destination) const;

private:
    LRESULT MeasureImage(WPARAM wParam, SIZE* size) override;

    int stretch_;
    int topDraw_;
};
