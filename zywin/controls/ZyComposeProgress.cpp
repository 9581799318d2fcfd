/*
 * Shows a value as a share of a track by moving two child elements along it. Loading keeps the
 * handles of the track, fill and thumb, and the window registry resolves them at each use. When a
 * child is placed, the base layout runs first, then a fill or thumb is fitted to the track's
 * rectangle, which must be current by then. A value or maximum changed after loading places both
 * parts again and repaints.
 */
#include "zywin/controls/ZyComposeProgress.h"

#include <algorithm>

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace {

UINT HandleOf(CZyWindow* element) { return element ? element->GetHandle() : 0; }

}  // namespace

ZyComposeProgress::ZyComposeProgress()
    : value_(0), maxValue_(100), clipRegion_(1), track_(0), fill_(0), thumb_(0) {
    onlyDrawChild_ = 1;
}

int ZyComposeProgress::Load(const TiXmlElement* element) {
    const int result = CZyDialog::Load(element);
    track_ = HandleOf(FindChildById(kTrackId));
    fill_ = HandleOf(FindChildById(kFillId));
    thumb_ = HandleOf(FindChildById(kThumbId));
    return result;
}

HRESULT ZyComposeProgress::SetAttribute(const char* name, const char* value, BOOL loading) {
    // The base class goes first; a name it accepts never reaches the table below.
    HRESULT hr = CZyDialog::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<ZyComposeProgress>;
    static const A::Entry kTable[] = {
        // Unsigned: a negative text is a large number, so it shows a full bar.
        {"value", [](ZyComposeProgress& self, const char* v, BOOL l) -> HRESULT {
             self.SetValue(static_cast<UINT>(ParseDecimal(v)), l);
             return 0;
         }},
        {"max_value", [](ZyComposeProgress& self, const char* v, BOOL l) -> HRESULT {
             self.SetMaxValue(static_cast<UINT>(ParseDecimal(v)), l);
             return 0;
         }},
        {"clip_region", A::Decimal<&ZyComposeProgress::clipRegion_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

void ZyComposeProgress::SetValue(UINT value, BOOL loading) {
    // Clamped against the maximum in force now: with the default of 100, a value of 150 is stored
    // as 100.
    const UINT clamped = std::min(value, maxValue_);
    if (clamped == value_) return;
    value_ = clamped;
    if (!loading) PlaceParts();
}

// The value is not clamped again: a later larger maximum shows it as it was set.
void ZyComposeProgress::SetMaxValue(UINT value, BOOL loading) {
    if (value == maxValue_) return;
    maxValue_ = value;
    if (!loading) PlaceParts();
}

void ZyComposeProgress::PlaceParts() {
    ZyWindowRegistry& registry = ZyWindowRegistry::Instance();
    if (CZyWindow* thumb = registry.Lookup(thumb_)) PlaceChild(thumb);
    if (CZyWindow* fill = registry.Lookup(fill_)) PlaceChild(fill);
    // Nothing else repaints the bar after a value change made by code.
    NotifyRedraw();
}

double ZyComposeProgress::Fraction() const {
    if (maxValue_ == 0) return 1.0;
    // A maximum lowered below the stored value gives a share above one, such as 80 / 50 = 1.6,
    // which is cut to 1.
    return std::min(1.0, static_cast<double>(value_) / static_cast<double>(maxValue_));
}

void ZyComposeProgress::PlaceChild(CZyWindow* child) {
    CZyDialog::PlaceChild(child);
    if (!child) return;
    const UINT handle = child->GetHandle();
    // A part that was not found is kept as 0, so a zero handle must not count as a match.
    if (handle == 0 || (handle != fill_ && handle != thumb_)) return;
    CZyWindow* track = ZyWindowRegistry::Instance().Lookup(track_);
    if (!track) {
        child->SetVisible(false);
        return;
    }
    PlaceOnTrack(child, track->Rect(), handle == fill_);
    // The part's rectangle has changed since the base placement, so its own children are placed
    // again.
    if (child->IsContainer()) static_cast<CZyContainerWnd*>(child)->PlaceChildren();
}

void ZyComposeProgress::PlaceOnTrack(CZyWindow* child, const RECT& track, bool isFill) {
    // A track from 10 to 210 with value 25 of 100 gives x = 60: the fill spans 10 to 60, a thumb
    // 20 wide spans 50 to 70.
    const double x = Fraction() * static_cast<double>(track.right - track.left) + track.left;
    RECT rect = child->Rect();
    if (isFill) {
        rect.left = track.left;
        rect.right = static_cast<LONG>(x);
    } else {
        const LONG width = rect.right - rect.left;
        rect.left = static_cast<LONG>(x - width / 2);
        rect.right = rect.left + width;
    }
    child->SetRect(rect);
}

bool ZyComposeProgress::PaintRegion(HDC dc, HRGN region) {
    if (IsRectEmpty(&rect_) || (region && !RectInRegion(region, &rect_))) return false;
    if (!clipRegion_) return CZyDialog::PaintRegion(dc, region);
    return PaintClipped(dc, region, CreateRectRgnIndirect(&rect_));
}

BOOL ZyComposeProgress::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_DESTROY) track_ = fill_ = thumb_ = 0;
    return CZyDialog::HandleMessage(window, message, wParam, lParam, result);
}
