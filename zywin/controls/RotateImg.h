#pragma once
// Tag "rotateimg": an image window whose PNG skin is drawn turned by "angle" degrees
// about the element's centre; without a skin name it is a plain image window.
#include "zywin/controls/CZyImageWnd.h"

class CZyPngSkin;

class RotateImg : public CZyImageWnd {
public:
    RotateImg() : angle_(0), center_(0) {}
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "rotateimg"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    int GetAngle() const { return angle_; }

protected:
    // Draws the whole skin into the element rectangle.
    virtual void DrawTurned(HDC dc, CZyPngSkin* skin, const RECT& source);
    // The image window painting without a skin name; else the turned skin, nothing
    // when the skin is unknown or not a PNG skin.
    void PaintTurned(HDC dc);

    int angle_;
    int center_;
};
