/*
 * Mouse messages are sent straight to a slider and the effect is read from its thumb rectangle,
 * its position and the notifications the host window records. The position is a percentage of the
 * travel, which is the slider's width less the thumb's, and most sliders here are sized so that
 * one percent is one pixel. A user's change is first offered to the host, which can refuse it, and
 * is applied only afterwards. Releasing shows as the pushed state bit being cleared, not as a
 * mouse message.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/ZySlider.h"
#include "zywin/controls/ZySliderPosNotify.h"

namespace {

// A 110-wide slider at x = 20 with a 10-wide thumb (no thumb skin), in the host.
class SliderFixture : public testing::Test {
protected:
    // The position is loaded before the placement, because the placement message is what puts the
    // thumb at its pixel. The host's record is emptied last, so the tests count only notifications
    // they cause themselves.
    void SetUp() override {
        UseSkins({});
        LoadFromXml(slider_, "<slider id=\"7\" sliderpos=\"50\"/>");
        slider_.SetContainerHwnd(host_.Child());
        WINDOWPOS pos = {nullptr, nullptr, 20, 5, 110, 16, CZyWindow::kPosExactRect};
        slider_.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        ControlHost::received.clear();
    }
    std::vector<ReceivedNotify> Changes() const { return host_.Of(ZySliderPosNotify::kCodeChanging); }

    ControlHost host_;
    ZySlider slider_;
};

TEST(Slider, PositionAttributeIsClampedAndOnlyAChangeMovesTheThumb) {
    UseSkins({});
    ZySlider slider;
    // The width of 110 less the 10 wide thumb leaves a travel of 100, so positions and pixels
    // agree.
    slider.SetRect(RECT{0, 0, 110, 10});
    slider.SetAttribute("sliderpos", "-5", FALSE);
    EXPECT_EQ(0, slider.GetPos());
    slider.SetAttribute("sliderpos", "250", FALSE);
    EXPECT_EQ(100, slider.GetPos());
    EXPECT_EQ(100, slider.GetThumbRect().left);
    // The same value again leaves the thumb alone, even when the element moved.
    slider.SetRect(RECT{50, 0, 160, 10});
    slider.SetAttribute("sliderpos", "100", FALSE);
    // A thumb computed anew for the moved element would be at 50 + 100 = 150. It stays at 100
    // because an unchanged position ends the call early.
    EXPECT_EQ(100, slider.GetThumbRect().left);
}

TEST_F(SliderFixture, ThumbFollowsPlacement) {
    EXPECT_EQ(70, slider_.GetThumbRect().left);  // 20 + 100 * 50 / 100
    EXPECT_EQ(80, slider_.GetThumbRect().right);
    EXPECT_EQ(5, slider_.GetThumbRect().top);
    EXPECT_EQ(21, slider_.GetThumbRect().bottom);
}

TEST_F(SliderFixture, PressOnTrackCentresThumbAndAsks) {
    // The press at x = 100 is to the right of the thumb at 70 to 80. Half the thumb width is taken
    // off, 100 - 5 = 95, and the new position is (95 - 20) * 100 / 100 = 75.
    slider_.SendElementMessage(WM_LBUTTONDOWN, 0, PointParam(20 + 80, 10));
    EXPECT_EQ(95, slider_.GetThumbRect().left);
    EXPECT_EQ(105, slider_.GetThumbRect().right);
    const auto changes = Changes();
    ASSERT_EQ(1u, changes.size());
    const ReceivedNotify& n = changes[0];
    EXPECT_EQ(host_.Child(), n.from);
    EXPECT_EQ(42u, n.idFrom);
    EXPECT_EQ(42u, n.wParam);
    // The fields are the slider's id, the old position, the proposed one and a zero.
    EXPECT_EQ((std::vector<int>{7, 50, 75, 0}), n.fields);
    EXPECT_EQ(75, slider_.GetPos());
    // A press on the track also starts a drag, so the thumb can be moved on without a second
    // press.
    EXPECT_TRUE(slider_.GetMouseFlags() & ZySlider::kMouseDragging);
}

TEST_F(SliderFixture, RefusedChangeKeepsTheThumb) {
    // The host now answers the request with a refusal. It is still asked once, but thumb and
    // position both keep their old values.
    ControlHost::refuseSlider = 1;
    slider_.SendElementMessage(WM_LBUTTONDOWN, 0, PointParam(100, 10));
    EXPECT_EQ(1u, Changes().size());
    EXPECT_EQ(70, slider_.GetThumbRect().left);
    EXPECT_EQ(50, slider_.GetPos());
}

TEST_F(SliderFixture, DragMovesByOffsetAndAsksOnlyWhenThePercentChanges) {
    // The offset from the thumb's left edge, 73 - 70 = 3, is kept for the whole drag, so the thumb
    // does not jump under the mouse. A press on the thumb alone changes no position and asks
    // nothing.
    slider_.SendElementMessage(WM_LBUTTONDOWN, 0, PointParam(73, 10));  // on the thumb: offset 3
    EXPECT_EQ(0u, Changes().size());
    slider_.SendElementMessage(WM_MOUSEMOVE, 0, PointParam(74, 10));  // thumb left 71 -> position 51
    EXPECT_EQ(71, slider_.GetThumbRect().left);
    ASSERT_EQ(1u, Changes().size());
    EXPECT_EQ(51, slider_.GetPos());
    // Dragging past the end stops at the track's end.
    slider_.SendElementMessage(WM_MOUSEMOVE, 0, PointParam(500, 10));
    // The thumb's left edge stops at 20 + 110 - 10 = 120, so the thumb ends flush with the slider.
    EXPECT_EQ(120, slider_.GetThumbRect().left);
    EXPECT_EQ(100, slider_.GetPos());
    // Release: the dialog view takes the pushed bit; code 12 carries the position twice.
    slider_.ModifyState(CZyWindow::kStatePushed, 0);
    // Setting the bit first is needed, since the release is recognised by the pushed bit going
    // away.
    slider_.ModifyState(0, CZyWindow::kStatePushed);
    const auto released = host_.Of(ZySliderPosNotify::kCodeReleased);
    ASSERT_EQ(1u, released.size());
    // By now the position is final, so the old and the new field both hold 100.
    EXPECT_EQ((std::vector<int>{7, 100, 100, 0}), released[0].fields);
    EXPECT_FALSE(slider_.GetMouseFlags() & ZySlider::kMouseDragging);
    // Not dragging any more: moves change nothing.
    slider_.SendElementMessage(WM_MOUSEMOVE, 0, PointParam(30, 10));
    EXPECT_EQ(100, slider_.GetPos());
}

// The thumb follows the mouse by single pixels, while the host is asked only when the whole
// percentage changes.
TEST(Slider, OnePixelWithoutAPercentChangeSendsNothing) {
    ControlHost host;
    UseSkins({});
    ZySlider slider;
    slider.SetContainerHwnd(host.Child());
    // 310 wide, 10-wide thumb: 3 pixels per percent.
    WINDOWPOS pos = {nullptr, nullptr, 0, 0, 310, 10, CZyWindow::kPosExactRect};
    slider.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    slider.SendElementMessage(WM_LBUTTONDOWN, 0, PointParam(2, 5));  // on the thumb at 0..10
    slider.SendElementMessage(WM_MOUSEMOVE, 0, PointParam(3, 5));
    // The thumb has moved to 1, but 1 * 100 / 300 is cut to 0, which equals the current position.
    EXPECT_EQ(1, slider.GetThumbRect().left);
    EXPECT_EQ(0u, host.Of(ZySliderPosNotify::kCodeChanging).size());
    EXPECT_EQ(0, slider.GetPos());
}

// The thumb is drawn in state 0 when idle, 1 with the mouse over it and 2 while pressed. Each
// paint follows one mouse message, so the last recorded draw shows the state that message left.
TEST(Slider, PaintsTrackInsetAndThumbByMouseState) {
    auto skins = UseSkins({"track", "thumb"}, SIZE{12, 0});
    PixelCanvas canvas(200, 40);
    ZySlider slider;
    LoadFromXml(slider, "<slider skinbg=\"track\" skin=\"thumb\" bgleftmargin=\"2\" bgrightmargin=\"3\" "
                        "bgtopmargin=\"4\" bgbottommargin=\"5\"/>");
    WINDOWPOS pos = {nullptr, nullptr, 0, 0, 112, 20, CZyWindow::kPosExactRect};
    slider.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    EXPECT_EQ(12, slider.GetThumbRect().right);  // the thumb skin's width
    slider.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    // The margins are taken off each side of the track: 112 - 3 = 109 on the right and 20 - 5 = 15
    // at the bottom.
    EXPECT_EQ((RECT{2, 4, 109, 15}).left, skins[0]->draws[0].rect.left);
    EXPECT_EQ(109, skins[0]->draws[0].rect.right);
    EXPECT_EQ(15, skins[0]->draws[0].rect.bottom);
    EXPECT_EQ(0, skins[1]->draws.back().state);
    // The point (5, 5) lies on the thumb, which covers 0 to 12 at position 0.
    slider.SendElementMessage(WM_MOUSEMOVE, 0, PointParam(5, 5));
    slider.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(1, skins[1]->draws.back().state);
    slider.SendElementMessage(WM_LBUTTONDOWN, 0, PointParam(5, 5));
    slider.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(2, skins[1]->draws.back().state);
    // Leaving clears the mouse-over flag even though the button was pressed and not released.
    slider.SendElementMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(slider.GetMouseFlags() & ZySlider::kMouseOverThumb);
}

}  // namespace
