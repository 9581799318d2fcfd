#pragma once
// Tag "hr": a straight line from the element's top-left to its bottom-right corner in
// the background colour; a horizontal rule is an element of height 0.
#include "zywin/core/CZyWindow.h"

class CZyLine : public CZyWindow {
public:
    CZyLine() : penStyle_(PS_SOLID), penWidth_(1) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "hr"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    int GetPenStyle() const { return penStyle_; }
    int GetPenWidth() const { return penWidth_; }

protected:
    // The pen colour: own "crbg", else the style's, else black.
    COLORREF LineColor() const;

    int penStyle_;
    int penWidth_;

private:
    HRESULT SetPenStyle(const char* value);
};
