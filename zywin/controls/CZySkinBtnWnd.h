#pragma once
// Tag "skinbtn": a button drawn by state from its own skin (else its style's skin),
// with the element text over it.
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class CZySkinBase;
class ZyStyle;

class CZySkinBtnWnd : public CZyWindow {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "skinbtn"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    bool NeedsStateRedraw() override { return true; }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // The own skin, else the style's, else null.
    CZySkinBase* GetSkin();
    void OnPaint(HDC dc);
    LRESULT MeasureSize(WPARAM wParam, SIZE* size);

private:
    void PaintCaption(HDC dc);
    void DrawCaptionGdiplus(HDC dc, const RECT& rect);

    CStringA skin_;
};
