#pragma once
// Tag "rundrect": the element rectangle with rounded corners filled with the element's
// background colour (at the style's background alpha), drawn anti-aliased with GDI+.
// The element base draws no border, skin, colour or text for it.
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyGdiplus.h"

class CZyRoundRect : public CZyWindow {
public:
    CZyRoundRect() : roundWidth_(0), roundHeight_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "rundrect"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    bool PaintRegion(HDC dc, HRGN region) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    virtual void OnPaint(HDC dc);

    // The outline: four quarter arcs of the scaled radii, or the rectangle when a
    // radius is not positive.
    // The rounded outline on `r` (the element's rectangle or the part of it worth drawing);
    // the corners keep the element's own radii.
    void BuildPath(Gdiplus::GraphicsPath* path, const RECT& r);
    // The part of the element worth drawing on the DC, with an outline `lineSize` wide.
    RECT DrawnRect(HDC dc, int lineSize);
    int GetRoundWidth() const { return roundWidth_; }
    int GetRoundHeight() const { return roundHeight_; }

protected:
    // Fills the path with the state background colour; false when none is set.
    bool FillPath(Gdiplus::Graphics& graphics, Gdiplus::GraphicsPath& path);

    int roundWidth_;
    int roundHeight_;
};
