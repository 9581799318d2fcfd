// The owner-event dialog's mouse routing and listener calls, and the slider view built
// on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerFixtures.h"
#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "zywin/controls/CZyControlCreator.h"
#include "zywin/controls/CZyOwnerEventDlg.h"
#include "zywin/controls/CZySliderViewEx.h"

using containers_test::PlaceAt;
using containers_test::RegisterBox;

namespace {

// Records every listener call as "<event> <child id>".
class RecordingListener : public CZyOwnerEventDlg::IChildCtrlEventListener {
public:
    void OnChildLButtonDown(CZyOwnerEventDlg*, CZyWindow* c, const POINT*) override { Add("down", c); }
    // Recorded as "click" because this call comes only when the button is released on the child
    // that was pressed.
    void OnChildLButtonUp(CZyOwnerEventDlg*, CZyWindow* c, const POINT*) override { Add("click", c); }
    void OnChildRButtonDown(CZyOwnerEventDlg*, CZyWindow* c, const POINT*) override { Add("rdown", c); }
    void OnChildRButtonUp(CZyOwnerEventDlg*, CZyWindow* c, const POINT*) override { Add("rup", c); }
    void OnChildMouseEnter(CZyOwnerEventDlg*, CZyWindow* c, const POINT*) override { Add("enter", c); }
    void OnChildMouseLeave(CZyOwnerEventDlg*, CZyWindow* c) override { Add("leave", c); }
    void OnChildMouseWheel(CZyOwnerEventDlg*, CZyWindow* c, short delta, WORD, const POINT*) override {
        Add("wheel", c);
        // The delta is appended to the entry just added, giving for example "wheel 1 -120".
        events.back() += " " + std::to_string(delta);
    }
    void OnChildLButtonDblClk(CZyOwnerEventDlg*, CZyWindow* c, const POINT*) override { Add("dbl", c); }
    void OnChildMouseMove(CZyOwnerEventDlg*, CZyWindow* c, const POINT*) override { Add("move", c); }

    // Hands over the recorded calls and leaves the list empty, so each expectation covers only
    // what happened since the previous Take.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
    std::vector<std::string> events;

private:
    // Reads the id at once and stores text, so no pointer to a child is kept after the call. The
    // child must not be null.
    void Add(const char* what, CZyWindow* child) { events.push_back(std::string(what) + " " + std::to_string(child->GetId())); }
};

using Events = std::vector<std::string>;

// Three boxes side by side (ids 1, 2, 3 at x 0, 60, 120; 50 wide, 20 high).
class OwnerEventFixture : public testing::Test {
protected:
    void SetUp() override {
        UseSkins({});
        RegisterBox();
        // The creator has to be in place before the load, which needs it to make the child boxes.
        dlg_.SetControlCreator(&creator_);
        ASSERT_EQ(1, LoadFromXml(dlg_, "<ownereventdlg><box id=\"1\" pos=\"0,0,50,20\" tip=\"one\"/>"
                                       "<box id=\"2\" pos=\"60,0,110,20\"/><box id=\"3\" pos=\"120,0,170,20\"/>"
                                       "</ownereventdlg>"));
        PlaceAt(dlg_, RECT{0, 0, 200, 20});
        // Attached last, so nothing from loading or layout gets into the recorded calls.
        dlg_.SetListener(&listener_);
    }
    // The dialog is placed at (0, 0), so these host points equal dialog points and can be compared
    // directly with the box positions.
    void Send(UINT message, int x, int y, WPARAM wParam = 0) { dlg_.SendElementMessage(message, wParam, PointParam(x, y)); }
    CZyWindow* Child(int id) { return dlg_.FindChildById(id); }
    bool Has(int id, DWORD bit) { return (Child(id)->GetState() & bit) != 0; }

    CZyControlCreator creator_;
    CZyOwnerEventDlg dlg_;
    RecordingListener listener_;
};

}  // namespace

TEST_F(OwnerEventFixture, TakesTheMouseForItsWholeRectangle) {
    EXPECT_TRUE(dlg_.IsClass("ownereventdlg"));
    EXPECT_EQ(dlg_.GetHandle(), dlg_.HitTest(10, 10, 1));
    // x 190 is past the last box, which ends at 170. The dialog answers for its empty areas and
    // for its children alike, which lets it see every message and route it itself.
    EXPECT_EQ(dlg_.GetHandle(), dlg_.HitTest(190, 10, 1));
    EXPECT_EQ(0u, dlg_.HitTest(10, 30, 1));
}

TEST_F(OwnerEventFixture, HoverMovesBetweenChildrenWithEnterAndLeave) {
    Send(WM_MOUSEMOVE, 10, 10);
    EXPECT_EQ((Events{"move 1", "enter 1"}), listener_.Take());
    EXPECT_TRUE(Has(1, CZyWindow::kStateHover));
    EXPECT_EQ(CString(L"one"), dlg_.GetTipText());
    Send(WM_MOUSEMOVE, 12, 10);
    EXPECT_EQ((Events{"move 1"}), listener_.Take());
    Send(WM_MOUSEMOVE, 70, 10);
    // The move is reported first, then the old child's leave, then the new child's enter. A
    // listener that tracks hover gets a move for child 2 before its enter.
    EXPECT_EQ((Events{"move 2", "leave 1", "enter 2"}), listener_.Take());
    EXPECT_FALSE(Has(1, CZyWindow::kStateHover));
    EXPECT_TRUE(Has(2, CZyWindow::kStateHover));
    Send(WM_MOUSEMOVE, 190, 10);
    // The point is in the empty area after the boxes, so there is a leave but no move or enter.
    EXPECT_EQ((Events{"leave 2"}), listener_.Take());
    EXPECT_EQ(0u, dlg_.GetHoveredHandle());
    // Without a listener the routing goes on silently.
    dlg_.SetListener(nullptr);
    Send(WM_MOUSEMOVE, 10, 10);
    // The hover bit is kept by the dialog's routing and does not depend on a listener being set.
    EXPECT_TRUE(Has(1, CZyWindow::kStateHover));
}

TEST_F(OwnerEventFixture, ClickOnlyWhenReleasedOnThePressedChild) {
    Send(WM_MOUSEMOVE, 10, 10);
    Send(WM_LBUTTONDOWN, 10, 10);
    EXPECT_TRUE(Has(1, CZyWindow::kStatePushed));
    Send(WM_LBUTTONUP, 11, 10);
    EXPECT_FALSE(Has(1, CZyWindow::kStatePushed));
    EXPECT_EQ((Events{"move 1", "enter 1", "down 1", "click 1"}), listener_.Take());

    // Pressed on 1, released on 2: the moves stay with 1, no click, 1 is left.
    Send(WM_LBUTTONDOWN, 10, 10);
    // The point is over child 2, yet the press keeps the mouse with child 1, so this is recorded
    // as "move 1" and child 2 gets no enter.
    Send(WM_MOUSEMOVE, 70, 10);
    Send(WM_LBUTTONUP, 70, 10);
    EXPECT_EQ((Events{"down 1", "move 1", "leave 1"}), listener_.Take());
    EXPECT_FALSE(Has(1, CZyWindow::kStateHover) || Has(1, CZyWindow::kStatePushed));
    EXPECT_EQ(0u, dlg_.GetPressedHandle());
    // Hover is empty even though the pointer is over child 2; it takes another move to enter that
    // child.
    EXPECT_EQ(0u, dlg_.GetHoveredHandle());
    // A release without a press does nothing.
    Send(WM_LBUTTONUP, 10, 10);
    EXPECT_TRUE(listener_.Take().empty());
}

TEST_F(OwnerEventFixture, DisabledChildGetsNoHoverButRightClicksAndDoubleClicks) {
    Child(3)->ModifyState(CZyWindow::kStateDisabled, 0);
    Send(WM_MOUSEMOVE, 130, 10);
    EXPECT_TRUE(listener_.Take().empty());
    EXPECT_FALSE(Has(3, CZyWindow::kStateHover));
    // The dialog remembers a disabled child as hovered but sets no hover bit and reports neither
    // move nor enter.
    EXPECT_EQ(Child(3)->GetHandle(), dlg_.GetHoveredHandle());
    Send(WM_LBUTTONDOWN, 130, 10);
    EXPECT_EQ(0u, dlg_.GetPressedHandle());
    Send(WM_RBUTTONDOWN, 130, 10);
    Send(WM_RBUTTONUP, 130, 10);
    Send(WM_LBUTTONDBLCLK, 130, 10);
    EXPECT_EQ((Events{"rdown 3", "rup 3", "dbl 3"}), listener_.Take());
    // A right release over another child is no right click.
    Send(WM_RBUTTONDOWN, 130, 10);
    // The release on child 1 reports nothing, but it must still clear the remembered right press;
    // otherwise a later release on child 3 could pass for a right click.
    Send(WM_RBUTTONUP, 10, 10);
    EXPECT_EQ((Events{"rdown 3"}), listener_.Take());
    EXPECT_EQ(0u, dlg_.GetRightPressedHandle());
}

TEST_F(OwnerEventFixture, LeavingWhilePressedReportsThePressedChild) {
    Send(WM_MOUSEMOVE, 70, 10);
    Send(WM_LBUTTONDOWN, 70, 10);
    listener_.Take();
    dlg_.SendElementMessage(WM_MOUSELEAVE, 0, 0);
    // The child is both pressed and hovered, yet only one leave may be reported.
    EXPECT_EQ((Events{"leave 2"}), listener_.Take());
    EXPECT_FALSE(Has(2, CZyWindow::kStatePushed) || Has(2, CZyWindow::kStateHover));
    EXPECT_EQ(0u, dlg_.GetPressedHandle());
    EXPECT_EQ(0u, dlg_.GetHoveredHandle());
}

TEST_F(OwnerEventFixture, WheelGoesToTheHoveredChild) {
    // The point is over child 1, but no move has made it hovered, so the wheel finds no target and
    // the message returns 0. The cast packs the negative delta into the high word, from which it
    // is read back as a signed short.
    EXPECT_EQ(0, dlg_.SendElementMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), PointParam(10, 10)));
    EXPECT_TRUE(listener_.Take().empty());
    Send(WM_MOUSEMOVE, 10, 10);
    listener_.Take();
    dlg_.SendElementMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), PointParam(10, 10));
    EXPECT_EQ((Events{"wheel 1 -120"}), listener_.Take());
}

namespace {

// Track 10..210, fill from 10, thumb 12 wide, buttons at both ends.
const char kSliderXml[] =
    "<sliderviewex max_value=\"100\" current_value=\"50\" step_value=\"5\">"
    "<box id=\"1\" pos=\"0,0,10,10\"/><box id=\"2\" pos=\"220,0,230,10\"/>"
    "<box id=\"3\" pos=\"10,0,210,10\"/><box id=\"4\" pos=\"10,0,20,10\"/><box id=\"5\" pos=\"0,0,12,10\"/>"
    "</sliderviewex>";

// A slider whose parts are found by child id: 1 lowers the value, 2 raises it, 3 is the track, 4
// the fill and 5 the thumb. The slider is placed at (0, 0), so message points match the positions
// in the XML.
class SliderViewFixture : public testing::Test {
protected:
    void SetUp() override {
        UseSkins({});
        RegisterBox();
        slider_.SetControlCreator(&creator_);
        ASSERT_EQ(1, LoadFromXml(slider_, kSliderXml));
        PlaceAt(slider_, RECT{0, 0, 240, 10});
    }
    void Send(UINT message, int x, WPARAM wParam = 0) { slider_.SendElementMessage(message, wParam, PointParam(x, 5)); }
    const RECT& Rect(int id) { return slider_.FindChildById(id)->Rect(); }

    CZyControlCreator creator_;
    CZySliderViewEx slider_;
};

}  // namespace

TEST_F(SliderViewFixture, FillAndThumbFollowTheValue) {
    EXPECT_EQ(50, slider_.GetValue());
    // The value maps to 10 + 200 * 50 / 100 = 110 on the track. The 12 pixel thumb is centred
    // there, giving 104..116, and the fill ends there.
    EXPECT_EQ(104, Rect(5).left);
    EXPECT_EQ(116, Rect(5).right);
    EXPECT_EQ(10, Rect(4).left);
    EXPECT_EQ(110, Rect(4).right);
    // Clicks on the fill reach the track under it.
    EXPECT_TRUE(slider_.FindChildById(4)->IsTransparent());
}

TEST_F(SliderViewFixture, AttributesClampAndMaximumIsAtLeastOne) {
    slider_.SetAttribute("max_value", "0", FALSE);
    EXPECT_EQ(1, slider_.GetMaxValue());
    // The value is not clamped again by a new maximum; the thumb stops at the track end.
    EXPECT_EQ(50, slider_.GetValue());
    // Value 50 against maximum 1 would lie far beyond the track, so the thumb is centred on the
    // track's end: 210 - 6 = 204.
    EXPECT_EQ(204, Rect(5).left);
    slider_.SetAttribute("max_value", "-7", FALSE);
    EXPECT_EQ(1, slider_.GetMaxValue());
    slider_.SetAttribute("max_value", "200", FALSE);
    // The value is clamped to the maximum in force when it is set, so the larger maximum has to be
    // set first.
    slider_.SetAttribute("current_value", "500", FALSE);
    EXPECT_EQ(200, slider_.GetValue());
    slider_.SetAttribute("current_value", "-3", FALSE);
    EXPECT_EQ(0, slider_.GetValue());
    // At value 0 the thumb is centred on the track's start at 10, so its left half sticks out
    // before the track.
    EXPECT_EQ(4, Rect(5).left);
}

TEST_F(SliderViewFixture, TrackClicksButtonsAndDragging) {
    Send(WM_MOUSEMOVE, 209);
    Send(WM_LBUTTONDOWN, 209);
    // (209 - 10) * 100 / 200 is 99.5. The track's right edge, 210, is exclusive, so a click on the
    // track can't reach the maximum; the button or a drag can.
    EXPECT_EQ(99, slider_.GetValue());  // the last pixel, truncated
    Send(WM_LBUTTONUP, 209);
    Send(WM_MOUSEMOVE, 225);
    Send(WM_LBUTTONDOWN, 225);
    Send(WM_LBUTTONUP, 225);
    // A step of 5 from 99 would give 104 and is held at 100. The other button then lowers it to
    // 95.
    EXPECT_EQ(100, slider_.GetValue());
    Send(WM_MOUSEMOVE, 5);
    Send(WM_LBUTTONDOWN, 5);
    Send(WM_LBUTTONUP, 5);
    EXPECT_EQ(95, slider_.GetValue());

    // Dragging the thumb follows the mouse beyond its ends.
    int thumb = (Rect(5).left + Rect(5).right) / 2;
    Send(WM_MOUSEMOVE, thumb);
    Send(WM_LBUTTONDOWN, thumb);
    EXPECT_TRUE(slider_.IsDragging());
    // Both 300 and -40 are outside the slider. The moves still reach the pressed thumb, and the
    // value is held at 100 and 0.
    Send(WM_MOUSEMOVE, 300);
    EXPECT_EQ(100, slider_.GetValue());
    Send(WM_MOUSEMOVE, -40);
    EXPECT_EQ(0, slider_.GetValue());
    Send(WM_MOUSEMOVE, 110);
    EXPECT_EQ(50, slider_.GetValue());
    // Released elsewhere: the drag ends with the leave.
    Send(WM_LBUTTONUP, 300);
    EXPECT_FALSE(slider_.IsDragging());
}

TEST_F(SliderViewFixture, WheelStepsUnlessAChildTakesItOrItIsOff) {
    Send(WM_MOUSEMOVE, 60);
    EXPECT_EQ(1, slider_.SendElementMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), PointParam(60, 5)));
    // One wheel notch changes the value by the step of 5. The result 1 says the wheel was used.
    EXPECT_EQ(45, slider_.GetValue());  // wheel up lowers
    slider_.SendElementMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), PointParam(60, 5));
    EXPECT_EQ(50, slider_.GetValue());
    slider_.SetAttribute("enable_mousewhell", "0", FALSE);
    // With the wheel switched off the message returns 0, so the caller can tell it was not
    // handled.
    EXPECT_EQ(0, slider_.SendElementMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), PointParam(60, 5)));
    EXPECT_EQ(50, slider_.GetValue());
}

TEST(SliderView, WithoutTrackFillAndThumbAreHidden) {
    UseSkins({});
    RegisterBox();
    CZyControlCreator creator;
    CZySliderViewEx slider;
    slider.SetControlCreator(&creator);
    ASSERT_EQ(1, LoadFromXml(slider, "<sliderviewex><box id=\"4\" pos=\"0,0,5,5\"/><box id=\"5\" pos=\"0,0,5,5\"/>"
                                     "</sliderviewex>"));
    PlaceAt(slider, RECT{0, 0, 100, 10});
    // Fill and thumb are placed relative to the track, child 3; without it they have no valid
    // position and are hidden.
    EXPECT_FALSE(slider.FindChildById(4)->IsVisible(false));
    EXPECT_FALSE(slider.FindChildById(5)->IsVisible(false));
    // The point lies in both hidden boxes, and the press must reach neither of them.
    EXPECT_EQ(0, slider.SendElementMessage(WM_LBUTTONDOWN, 0, PointParam(2, 2)));
}

TEST(SliderView, CreatorMakesTheOwnerEventTags) {
    CZyControlCreator creator;
    for (const char* tag : {"ownereventdlg", "sliderviewex"}) {
        CZyWindow* made = creator.CreateControl(tag);
        // Stops the test here on an unknown tag, before the pointer is used.
        ASSERT_NE(nullptr, made) << tag;
        EXPECT_TRUE(made->IsClass(tag));
        // The creator hands over ownership, so the caller deletes the control.
        delete made;
    }
}
