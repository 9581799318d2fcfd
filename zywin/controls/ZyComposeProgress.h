#pragma once
// Tag "composeprogress": a progress bar made of child elements. The child with id 1
// is the track, id 2 the fill (stretched from the track's left edge to the value's
// place) and id 3 the thumb (centred on that place). Optionally clips its children to
// its rectangle.
#include <windows.h>

#include "zywin/core/CZyDialog.h"

class ZyComposeProgress : public CZyDialog {
public:
    enum { kTrackId = 1, kFillId = 2, kThumbId = 3 };

    ZyComposeProgress();
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "composeprogress"; }
    // The dialog load, then the three parts found by id.
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    bool PaintRegion(HDC dc, HRGN region) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PlaceChild(CZyWindow* child) override;

    UINT GetValue() const { return value_; }
    UINT GetMaxValue() const { return maxValue_; }
    // The value's share of the bar, 0..1; a maximum of 0 counts as a full bar.
    double Fraction() const;

private:
    void SetValue(UINT value, BOOL loading);
    void SetMaxValue(UINT value, BOOL loading);
    // Thumb, then fill, placed again for a changed value.
    void PlaceParts();
    void PlaceOnTrack(CZyWindow* child, const RECT& track, bool isFill);

    UINT value_;
    UINT maxValue_;
    int clipRegion_;
    UINT track_;
    UINT fill_;
    UINT thumb_;
};
