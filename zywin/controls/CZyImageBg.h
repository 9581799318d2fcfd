#pragma once
// Tag "imgbg": a skin tiled over the element when "fill" is set; measures as "cx", "cy".
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class CZyImageBg : public CZyWindow {
public:
    CZyImageBg() : fill_(0), cx_(0), cy_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgbg"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);

    // The element's own measure, then (cx, cy) as the measured size whatever they are.
    static LRESULT MeasureFixed(CZyWindow& element, WPARAM wParam, SIZE* size, int cx, int cy);

private:
    CStringA skin_;
    int fill_;
    int cx_;
    int cy_;
};
