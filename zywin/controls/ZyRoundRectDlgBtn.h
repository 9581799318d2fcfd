#pragma once
// Tag "roundrectdlgbtn": a dialog button whose background is a rounded rectangle
// filled by the style's state colours and outlined by its own state line colours; it
// can clip its children to the rounded shape.
#include <windows.h>

#include "zywin/controls/CZyDialogButton.h"
#include "zywin/core/ZyGdiplus.h"

class ZyRoundRectDlgBtn : public CZyDialogButton {
public:
    ZyRoundRectDlgBtn();
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "roundrectdlgbtn"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    bool PaintRegion(HDC dc, HRGN region) override;
    void PaintBackground(HDC dc) override;
    // Its outline has hover and push colours of its own, which the style does not know of.
    bool NeedsStateRedraw() override;

    // 0xAARRGGBB of the outline for the current state; 0 when none.
    DWORD OutlineColor() const;
    // The rounded outline on `r` (the element's rectangle or the part of it worth drawing);
    // the corners keep the element's own radii and outline width.
    void BuildPath(Gdiplus::GraphicsPath* path, const RECT& r);

private:
    int roundWidth_;
    int roundHeight_;
    DWORD lineColor_;
    DWORD lineColorHover_;
    DWORD lineColorPush_;
    int lineSize_;
    int clipRegion_;
    int drawBackground_;
};
