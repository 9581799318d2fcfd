#pragma once
// Tag "scrollimg": a window of the element's size onto a skin, moved along it by
// "hpos" (from the left) or "vpos" (up from the bottom); measures as "cx", "cy".
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class CZyImageScroll : public CZyWindow {
public:
    CZyImageScroll() : hscroll_(0), vscroll_(0), cx_(0), cy_(0), hpos_(0), vpos_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "scrollimg"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    // The part of a skin of that size that shows.
    RECT SourceRect(SIZE skinSize) const;

private:
    CStringA skin_;
    int hscroll_;
    int vscroll_;
    int cx_;
    int cy_;
    int hpos_;
    int vpos_;
};
