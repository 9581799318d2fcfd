/*
 * Checks the check box, the radio boxes and the line without a real window: each test builds a
 * control from layout XML, gives it a rectangle and sends it element messages directly. Clicks are
 * read back through the checked state. Painting is read back in two ways: from the draws kept by
 * the skins that UseSkins puts in the skin table, or from the pixels of a memory canvas. Skins are
 * found by name in that shared table, so a test that looks at skin draws fills it before it
 * paints.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyCheckBox.h"
#include "zywin/controls/CZyLine.h"
#include "zywin/controls/CZyRadioBox.h"
#include "zywin/controls/CZySelfDefineRadioBox.h"
#include "zywin/core/ZyFontPool.h"

namespace {

// The hit test is half open: with the rectangle 10,10 to 60,30 the point 59,29 still toggles,
// while 60,15 does not. The points are in the same coordinates as the rectangle, not relative to
// the box, which is why 5,15 misses.
TEST(CheckBox, ReleaseInsideTogglesOutsideKeeps) {
    CZyCheckBox box;
    LoadFromXml(box, "<check/>");
    box.SetRect(RECT{10, 10, 60, 30});
    box.SendElementMessage(WM_LBUTTONUP, 0, PointParam(5, 15));
    EXPECT_FALSE(box.IsChecked());
    box.SendElementMessage(WM_LBUTTONUP, 0, PointParam(20, 15));
    EXPECT_TRUE(box.IsChecked());
    box.SendElementMessage(WM_LBUTTONUP, 0, PointParam(60, 15));  // right edge is outside
    EXPECT_TRUE(box.IsChecked());
    box.SendElementMessage(WM_LBUTTONUP, 0, PointParam(59, 29));
    EXPECT_FALSE(box.IsChecked());
    EXPECT_TRUE(box.NeedsStateRedraw());
}

// The 13 pixel box is centred in the 30 pixel height: (30 - 13) / 2 gives 8 after truncation, so
// it runs from 8 to 21. The checked flag chooses between the two skins, and the other flags choose
// the state index within the chosen skin.
TEST(CheckBox, SquareBoxCentredAndSkinByCheckAndState) {
    auto skins = UseSkins({"cmn_checkbox", "cmn_checkbox_check"});
    PixelCanvas canvas(100, 40);
    CZyCheckBox box;
    LoadFromXml(box, "<check checkbox_size=\"13\"/>");
    box.SetRect(RECT{0, 0, 80, 30});
    box.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    ASSERT_EQ(1u, skins[0]->draws.size());
    EXPECT_EQ((RECT{0, 8, 13, 21}).top, skins[0]->draws[0].rect.top);
    EXPECT_EQ(13, skins[0]->draws[0].rect.right);
    EXPECT_EQ(21, skins[0]->draws[0].rect.bottom);
    box.ModifyState(CZyWindow::kStateChecked | CZyWindow::kStatePushed, 0);
    box.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    ASSERT_EQ(1u, skins[1]->draws.size());
    EXPECT_EQ(2, skins[1]->draws[0].state);
    // The pushed flag is still set here, so state 3 instead of 2 shows that disabled takes
    // precedence over pushed.
    box.ModifyState(CZyWindow::kStateDisabled, 0);
    box.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(3, skins[1]->draws.back().state);
    // An element lower than the box: the box spans its height.
    box.SetRect(RECT{0, 0, 80, 10});
    box.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(0, skins[1]->draws.back().rect.top);
    EXPECT_EQ(10, skins[1]->draws.back().rect.bottom);
}

// The measured size must hold both the box and the text. A layout height of 5 is raised to at
// least the 13 of the box, and a separate box height of 20 raises the minimum to 20.
TEST(CheckBox, MeasureMakesRoomForTheBox) {
    UseSkins({});
    CZyCheckBox box;
    LoadFromXml(box, "<check checkbox_size=\"13\" text_spacing=\"4\" width=\"50\" height=\"5\"/>");
    SIZE size = {50, 5};
    box.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
    EXPECT_GE(size.cy, 13);
    CZyCheckBox tall;
    LoadFromXml(tall, "<check checkbox_size=\"13\" checkbox_sizeH=\"20\"/>");
    SIZE measured = {0, 0};
    tall.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&measured));
    SIZE plain = {0, 0};
    CZyWindow& base = tall;
    // The qualified call bypasses the check box's own measuring and gives the bare element size to
    // compare with. The difference of 17 is the box width 13 plus a spacing of 4, which applies
    // here although the layout sets no text_spacing.
    base.CZyWindow::MeasureSize(0, &plain);
    EXPECT_EQ(plain.cx + 17, measured.cx);
    EXPECT_GE(measured.cy, 20);
}

TEST(CheckBox, TextDrawnRightOfTheBox) {
    UseSkins({});
    PixelCanvas canvas(200, 30, 0xFFFFFFFF);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    CZyCheckBox box;
    LoadFromXml(box, "<check text_spacing=\"7\">MMMM</check>");
    box.SetRect(RECT{0, 0, 200, 30});
    box.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    // Columns are scanned from the left, so the first pixel that is not white marks the left edge
    // of the text. The skin table is empty, so no recording skin stands in for the box. If nothing
    // was drawn the value stays -1 and the check below fails.
    int firstInk = -1;
    for (int x = 0; x < 200 && firstInk < 0; ++x)
        for (int y = 0; y < 30; ++y)
            if ((canvas.At(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                firstInk = x;
                break;
            }
    EXPECT_GE(firstInk, 20);  // 13 + 7
    // Painting must leave the element's own rectangle as it was, even though the text starts
    // further right.
    EXPECT_EQ(0, box.Rect().left);
    EXPECT_TRUE(box.GetTextMode() & DT_VCENTER);
    EXPECT_FALSE(box.GetTextMode() & DT_BOTTOM);
}

TEST(RadioBox, GroupsSelectOneAndUngroupedShareOneGroup) {
    CZyRadioBox a, b, c;
    LoadFromXml(a, "<radio group=\"g1\"/>");
    LoadFromXml(b, "<radio group=\"g1\"/>");
    LoadFromXml(c, "<radio group=\"g2\"/>");
    // The g2 box is checked first, so that the last check on it proves that the clicks in g1 leave
    // other groups alone.
    c.SendElementMessage(WM_LBUTTONUP, 0, 0);
    a.SendElementMessage(WM_LBUTTONUP, 0, PointParam(999, 999));  // the point is not tested
    EXPECT_TRUE(a.IsChecked());
    b.SendElementMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(a.IsChecked());
    EXPECT_TRUE(b.IsChecked());
    b.SendElementMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(b.IsChecked());  // a radio box stays checked
    EXPECT_TRUE(c.IsChecked());

    // Boxes without a group, whichever dialog holds them, form one group.
    CZyRadioBox lone1;
    // The two boxes are of different classes on purpose: clicking the second clears the first, so
    // the shared group spans both classes.
    CZySelfDefineRadioBox lone2;
    LoadFromXml(lone1, "<radio/>");
    LoadFromXml(lone2, "<customradio/>");
    lone1.SendElementMessage(WM_LBUTTONUP, 0, 0);
    lone2.SendElementMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(lone1.IsChecked());
    EXPECT_TRUE(lone2.IsChecked());
}

TEST(RadioBox, BoxPlacementWithAndWithoutTheFaceOffset) {
    CZyRadioBox radio;
    CZySelfDefineRadioBox custom;
    LoadFromXml(radio, "<radio radiobox_size=\"12\"/>");
    LoadFromXml(custom, "<customradio radiobox_size=\"12\"/>");
    radio.SetRect(RECT{5, 0, 100, 30});
    custom.SetRect(RECT{5, 0, 100, 30});
    // The plain radio box sits one pixel lower when the font pool reports the YaHei face; the
    // custom one has no such shift. Centring gives (30 - 12) / 2 = 9, so the box runs from 9 to
    // 21, plus the offset.
    const int faceOffset = ZyFontPool::Instance().IsYaHeiFace() ? 1 : 0;
    EXPECT_EQ(9 + faceOffset, radio.BoxRect().top);
    EXPECT_EQ(21 + faceOffset, radio.BoxRect().bottom);
    EXPECT_EQ(5, radio.BoxRect().left);
    EXPECT_EQ(17, radio.BoxRect().right);
    EXPECT_EQ(9, custom.BoxRect().top);

    // The layout names no skin, so these are the names the radio box uses by default. Checked with
    // hover must draw state 1 of the second skin and leave the first untouched.
    auto skins = UseSkins({"cmn_radio", "cmn_radio_check"});
    PixelCanvas canvas(120, 40);
    radio.ModifyState(CZyWindow::kStateChecked | CZyWindow::kStateHover, 0);
    radio.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    ASSERT_EQ(1u, skins[1]->draws.size());
    EXPECT_EQ(1, skins[1]->draws[0].state);
    EXPECT_TRUE(skins[0]->draws.empty());
}

TEST(Line, DrawsCornerToCornerInTheBackgroundColour) {
    PixelCanvas canvas(50, 20);
    CZyLine line;
    LoadFromXml(line, "<hr crbg=\"FF0000\" size=\"1\"/>");
    // The rectangle has no height, so the line runs along row 10 from x 5 up to, but not
    // including, 45. The checks below cover that row, the row under it and the pixels left of the
    // start.
    line.SetRect(RECT{5, 10, 45, 10});
    line.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 5, 10, 45, 11, 0x00FF0000));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 5, 11, 45, 12, 0));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 10, 5, 11, 0));
}

}  // namespace
