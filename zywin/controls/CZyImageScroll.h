#pragma once
// Tag "scrollimg": a window of the element's size onto a skin, moved along it by
// "hpos" (from the left) or "vpos" (up from the bottom); measures as "cx", "cy".
#include "CStringA.h"
#include "zywin/controls/ZySkinImageWnd.h"

class CZyImageScroll : public ZySkinImageWnd {
public:
    CZyImageScroll() : hscroll_(0), vscroll_(0), cx_(0), cy_(0), hpos_(0), vpos_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "scrollimg"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void OnPaint(HDC dc) override;
    // The part of a skin of that size that shows.
    RECT SourceRect(SIZE skinSize) const;

private:
    LRESULT MeasureImage(WPARAM wParam, SIZE* size) override;

    CStringA skin_;
    int hscroll_;
    int vscroll_;
    int cx_;
    int cy_;
    int hpos_;
    int vpos_;
};
