#pragma once
// A horizontal slider (tag "sliderviewex") built from its own children, whose mouse
// events it receives as the owner-event listener of itself: id 1 decrease button, 2
// increase button, 3 track, 4 fill, 5 thumb. Any may be missing; other children are
// ordinary. The fill and the thumb follow the value along the track.
#include "zywin/controls/CZyOwnerEventDlg.h"

class CZySliderViewEx : public CZyOwnerEventDlg, public CZyOwnerEventDlg::IChildCtrlEventListener {
public:
    enum { kDecreaseId = 1, kIncreaseId = 2, kTrackId = 3, kFillId = 4, kThumbId = 5 };

    CZySliderViewEx() { SetListener(this); }

    bool IsClass(const char* tag) const override { return IsTag(tag, "sliderviewex"); }
    const char* GetClassName() const override { return "sliderviewex"; }
    // Attributes and children, then the track is found and the fill lets clicks through.
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // As any dialog child, then the fill's right and the thumb's edges follow the value.
    void PlaceChild(CZyWindow* child) override;

    void OnChildLButtonDown(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point) override;
    void OnChildLButtonUp(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point) override;
    void OnChildMouseLeave(CZyOwnerEventDlg* dlg, CZyWindow* child) override;
    void OnChildMouseMove(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point) override;

    // Clamped to 0 .. max; with relayout the children are placed again and redrawn.
    void SetValue(int value, bool relayout);
    int GetValue() const { return value_; }
    int GetMaxValue() const { return maxValue_; }
    int GetStepValue() const { return stepValue_; }
    bool IsDragging() const { return dragging_; }

private:
    CZyWindow* Track() const;
    // The value at a horizontal point of the track; false without a usable track.
    bool ValueAt(int x, int* value) const;
    void Relayout();

    int maxValue_ = 100;
    int value_ = 0;
    int stepValue_ = 1;
    bool dragging_ = false;
    UINT track_ = 0;
    int enableMouseWheel_ = 1;
};
