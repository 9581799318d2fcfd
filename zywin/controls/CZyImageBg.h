#pragma once
// Tag "imgbg": a skin tiled over the element when "fill" is set; measures as "cx", "cy".
#include "CStringA.h"
#include "zywin/controls/ZySkinImageWnd.h"

class CZyImageBg : public ZySkinImageWnd {
public:
    CZyImageBg() : fill_(0), cx_(0), cy_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgbg"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void OnPaint(HDC dc) override;

    // The element's own measure, then (cx, cy) as the measured size whatever they are.
    static LRESULT MeasureFixed(CZyWindow& element, WPARAM wParam, SIZE* size, int cx, int cy);

private:
    LRESULT MeasureImage(WPARAM wParam, SIZE* size) override;

    CStringA skin_;
    int fill_;
    int cx_;
    int cy_;
};
