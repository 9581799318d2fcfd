#pragma once
// Tag "imgbtn": an image button with a centred icon, a caption under it and a mask over
// the idle look. In a group the checked bit is the group's selection.
#include "zywin/controls/CZyImageWnd.h"

class CZyImageBtnWnd : public CZyImageWnd {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgbtn"; }
    bool NeedsStateRedraw() override { return true; }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    // The state index of the background skin.
    int SkinState();

private:
    void PaintIcon(HDC dc);
    void PaintCaption(HDC dc);
    void OnLButtonUp();
};
