#pragma once
// A container that places its children one after another in a row or a column from
// their layout parameters (margins, measured size, "layout_float",
// "layout_place_holder"), optionally from the far end, with a fixed space between
// neighbours, growing its own far edge to enclose them ("wrap_content") and clipping
// them when painting. No weights, no gravity, no second line: a child that does not fit
// runs past the edge.
#include "zywin/core/CZyDialog.h"

namespace ZyWin {

class ZyLinearLayout : public CZyDialog {
public:
    enum { kRow = 0, kColumn = 1 };

    ZyLinearLayout() {}

    bool IsClass(const char* tag) const override { return IsTag(tag, "linearlayout"); }
    const char* GetClassName() const override { return "linearlayout"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    bool PaintRegion(HDC dc, HRGN region) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Redraw request for the layout, then a new layout pass.
    void PlaceChildren() override;
    // Any one child moves its neighbours: every child is placed again.
    void PlaceChild(CZyWindow* child) override;
    // A child shown, hidden or resized: PlaceChildren.
    void OnChildAttributeChanged(CZyWindow* child, const char* name) override;

    // A new layout for the tag "linearlayout", else null.
    static ZyLinearLayout* NewIfTag(const char* tag);

    void LayoutChildren();

private:
    // One pass along the axis: a row when `row`, else a column.
    void LayoutAlong(bool row);
    // The offered size of a measure: the "layout_" sizes when positive, else the offer.
    void MeasureSelf(SIZE* size) const;
    // Stores a flow attribute; a change after loading lays the children out again.
    HRESULT SetFlowValue(int& field, const char* value, BOOL loading);

    int clipRegion_ = 1;
    int orientation_ = kRow;
    int reverse_ = 0;
    int space_ = 0;
    int wrapContent_ = 0;
};

}  // namespace ZyWin
