#pragma once
// Tag "rundrect": the element rectangle with rounded corners filled with the element's
// background colour (at the style's background alpha), drawn anti-aliased with GDI+.
// The element base draws no border, skin, colour or text for it.
#include <memory>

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

    // The outline on `r` (the element's rectangle or the part of it worth drawing): four
    // quarter arcs of the element's scaled radii, or the rectangle when a radius is not
    // positive.
    void BuildPath(Gdiplus::GraphicsPath* path, const RECT& r);
    // How far around the DC's clip box the element is drawn, with an outline `lineSize`
    // wide: enough for its corners and outline to show as they are.
    int DrawMargin(int lineSize);
    int GetRoundWidth() const { return roundWidth_; }
    int GetRoundHeight() const { return roundHeight_; }

protected:
    // The state background colour at the style's alpha; null when none is set.
    std::unique_ptr<Gdiplus::Brush> FillBrush();

    int roundWidth_;
    int roundHeight_;
};
