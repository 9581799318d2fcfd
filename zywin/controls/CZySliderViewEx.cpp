/*
 * Keeps an integer between 0 and a maximum and shows it by moving a thumb and stretching a fill
 * along a track. Clicks, drags, wheel turns and attributes all end in SetValue, which clamps and,
 * on a change, places the children again. PlaceChild turns the value into pixels and ValueAt turns
 * pixels back into a value, both measured against the track's current rectangle. Load has to run
 * before either works, since it finds the track.
 */
#include "zywin/controls/CZySliderViewEx.h"

#include "zywin/core/ZyWindowRegistry.h"

int CZySliderViewEx::Load(const TiXmlElement* element) {
    int loaded = CZyOwnerEventDlg::Load(element);
    CZyWindow* track = FindChildById(kTrackId);
    // The track is kept as a handle and looked up at each use, so users of Track must cope with
    // null.
    track_ = track ? track->GetHandle() : 0;
    // Clicks on the fill reach the track under it.
    if (CZyWindow* fill = FindChildById(kFillId)) fill->SetAttribute("transparent", "1", TRUE);
    return loaded;
}

HRESULT CZySliderViewEx::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT handled = CZyOwnerEventDlg::SetAttribute(name, value, loading);
    // Only E_FAIL from the base lets the slider's own names be tried.
    if (handled != E_FAIL || !name) return handled;
    if (strcmp(name, "current_value") == 0) {
        // Clamped to the maximum in force at this moment: a current_value of 150 needs a larger
        // max_value set before it, or it becomes 100 under the default.
        SetValue(ParseDecimal(value), !loading);
        return 0;
    }
    if (strcmp(name, "max_value") == 0) {
        int max = ParseDecimal(value);
        // At least 1, because PlaceChild divides by the maximum.
        if (max < 1) max = 1;
        if (max != maxValue_) {
            maxValue_ = max;
            if (!loading) Relayout();
        }
        return 0;
    }
    if (strcmp(name, "step_value") == 0) {
        stepValue_ = ParseDecimal(value);
        return 1;
    }
    if (strcmp(name, "enable_mousewhell") == 0) {
        enableMouseWheel_ = ParseDecimal(value);
        return 1;
    }
    return handled;
}

CZyWindow* CZySliderViewEx::Track() const { return track_ ? ZyWindowRegistry::Instance().Lookup(track_) : nullptr; }

void CZySliderViewEx::Relayout() {
    PlaceChildren();
    NotifyRedrawRect(Rect());
}

void CZySliderViewEx::SetValue(int value, bool relayout) {
    if (value < 0) value = 0;
    if (value > maxValue_) value = maxValue_;
    // An unchanged value stops here, so drag moves within one step cause no redraw.
    if (value == value_) return;
    value_ = value;
    if (relayout) Relayout();
}

void CZySliderViewEx::PlaceChild(CZyWindow* child) {
    // The base places the child first; the code below then adjusts only the horizontal edges of
    // that rectangle.
    CZyOwnerEventDlg::PlaceChild(child);
    if (!child || (child->GetId() != kFillId && child->GetId() != kThumbId)) return;
    CZyWindow* track = Track();
    if (!track) {
        child->SetVisible(false);
        return;
    }
    double ratio = static_cast<double>(value_) / maxValue_;
    // Lowering max_value leaves value_ as it is, so the ratio can exceed 1 and is capped to stay
    // on the track.
    if (ratio > 1.0) ratio = 1.0;
    const double off = ratio * (track->Rect().right - track->Rect().left);
    RECT rect = child->Rect();
    if (child->GetId() == kThumbId) {
        const int width = rect.right - rect.left;
        // Centres the thumb on the value: track 100 to 300, value 25 of 100 and a thumb 20 wide
        // give off 50, left 140 and right 160.
        rect.left = static_cast<int>(track->Rect().left + off - width / 2);
        rect.right = rect.left + width;
    } else {
        rect.right = static_cast<int>(rect.left + off);
    }
    child->SetRect(rect);
}

// Inverse of the placement, truncated: 50 pixels into a 200 pixel track with maximum 100 gives 25.
// Points outside the track give values out of range, which SetValue clamps.
bool CZySliderViewEx::ValueAt(int x, int* value) const {
    CZyWindow* track = Track();
    if (!track) return false;
    const int width = track->Rect().right - track->Rect().left;
    // A track without width has no positions to point at.
    if (width <= 0) return false;
    *value = static_cast<int>(static_cast<double>(x - track->Rect().left) / width * maxValue_);
    return true;
}

void CZySliderViewEx::OnChildLButtonDown(CZyOwnerEventDlg*, CZyWindow* child, const POINT* point) {
    if (!child || !point) return;
    if (child->GetId() == kThumbId) {
        dragging_ = true;
    } else if (child->GetId() == kTrackId) {
        int value = 0;
        if (ValueAt(point->x, &value)) SetValue(value, true);
    }
}

void CZySliderViewEx::OnChildLButtonUp(CZyOwnerEventDlg*, CZyWindow* child, const POINT*) {
    if (!child) return;
    switch (child->GetId()) {
        case kIncreaseId:
            SetValue(value_ + stepValue_, true);
            break;
        case kDecreaseId:
            SetValue(value_ - stepValue_, true);
            break;
        case kThumbId:
            dragging_ = false;
            break;
        default:
            break;
    }
}

void CZySliderViewEx::OnChildMouseMove(CZyOwnerEventDlg*, CZyWindow* child, const POINT* point) {
    if (!dragging_ || !child || !point || child->GetId() != kThumbId) return;
    int value = 0;
    if (ValueAt(point->x, &value)) SetValue(value, true);
}

// Leaving the thumb ends the drag, so a release elsewhere cannot leave it active.
void CZySliderViewEx::OnChildMouseLeave(CZyOwnerEventDlg*, CZyWindow* child) {
    if (dragging_ && child && child->GetId() == kThumbId) dragging_ = false;
}

BOOL CZySliderViewEx::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_MOUSEWHEEL) return CZyOwnerEventDlg::HandleMessage(window, message, wParam, lParam, result);
    if (OnMouseWheelMsg(wParam, lParam) != 0) return Handled(result, 1);
    if (enableMouseWheel_ == 0) return Handled(result, 0);
    const int old = value_;
    const short delta = static_cast<short>(HIWORD(wParam));
    // One step per message whatever the size of the delta; turning forward lowers the value. At an
    // end the clamp leaves the value alone and the result is 0.
    SetValue(delta >= 0 ? value_ - stepValue_ : value_ + stepValue_, true);
    return Handled(result, value_ != old ? 1 : 0);
}
