#pragma once
// What check and radio boxes share: a state skin drawn as a box at the element's left
// edge, the element text to the right of it, and a measure that makes room for both.
#include "CStringA.h"
#include "zywin/core/CZyWindow.h"

class CZyBoxText : public CZyWindow {
public:
    bool NeedsStateRedraw() override { return true; }
    bool IsChecked() const { return (state_ & kStateChecked) != 0; }

protected:
    // The checked or unchecked skin by state (3 disabled, 2 pushed, 1 hovered, 0).
    void DrawBox(HDC dc, const RECT& box, const CStringA& skin, const CStringA& checkedSkin);
    // The element text vertically centred, with the left edge moved right by `offset`
    // (unscaled) for the time of the drawing.
    void PaintTextBeside(HDC dc, int offset);
    // The element's measure, widened by `offset` and at least `boxHeight` high (both
    // unscaled).
    LRESULT MeasureBeside(WPARAM wParam, SIZE* size, int offset, int boxHeight);
};
