/*
 * Exercises the picture elements and picture buttons against recording skins. Most tests load an
 * element from a layout string, give it a rectangle and send WM_PAINT with the canvas DC in
 * wParam, then read either the draws a skin recorded or the pixels left on the canvas. Skins are
 * found by name, so UseSkins has to run before the paint or measure that needs them, and its
 * result follows the order of the names given. Group checks go through one shared registry, and
 * the group tests keep apart by using different group names.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyImageBtnWnd.h"
#include "zywin/controls/CZyImageWnd.h"
#include "zywin/controls/CZyImgGray.h"
#include "zywin/controls/CZyImgbtnsized.h"
#include "zywin/controls/CZySkinBtnWnd.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace {

void Place(CZyWindow& element, RECT rect) { element.SetRect(rect); }

TEST(ImageWnd, PlainDrawUsesSubAsState) {
    auto skins = UseSkins({"pic"});
    PixelCanvas canvas(100, 100);
    CZyImageWnd img;
    ASSERT_EQ(1, LoadFromXml(img, "<img skin=\"pic\" width=\"40\" height=\"20\"/>"));
    Place(img, RECT{5, 6, 45, 26});
    // Painting is done by the time SendElementMessage returns, so the skin's records can be read
    // straight away.
    img.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    ASSERT_EQ(1u, skins[0]->draws.size());
    EXPECT_EQ("drawex", skins[0]->draws[0].kind);
    EXPECT_EQ(-1, skins[0]->draws[0].state);  // no "sub"
    EXPECT_EQ(5, skins[0]->draws[0].rect.left);
    EXPECT_EQ(26, skins[0]->draws[0].rect.bottom);

    // The skin keeps adding to the same list, so from the second paint on the newest draw is read
    // with back().
    img.SetAttribute("sub", "2", FALSE);
    img.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(2, skins[0]->draws.back().state);

    // A skin name that finds nothing draws nothing.
    img.SetAttribute("skin", "missing", FALSE);
    // The count stays at the two draws of the earlier paints.
    img.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(2u, skins[0]->draws.size());
}

TEST(ImageWnd, ClipParametersSkipEmptyPiecesAndStopAtTwenty) {
    CZyImageWnd img;
    int p[CZyImageWnd::kClipParamCount];
    // An empty piece takes no slot, but a piece that is not a number does: 7 and 9 land in p[0]
    // and p[1], x becomes 0 in p[2], and -4 still reaches p[3]. The array starts uninitialised, so
    // the 0 in p[4] has to be written by the parser.
    img.SetAttribute("clipparam", "7,,9,x,-4", FALSE);
    img.ParseClipParam(p);
    EXPECT_EQ(7, p[0]);
    EXPECT_EQ(9, p[1]);
    EXPECT_EQ(0, p[2]);  // not numeric
    EXPECT_EQ(-4, p[3]);
    EXPECT_EQ(0, p[4]);

    std::string many;
    // Number n belongs in slot n - 1, so the last one kept is 20 in p[19]; 21 to 25 are surplus
    // input.
    for (int i = 1; i <= 25; ++i) many += std::to_string(i) + ",";
    img.SetAttribute("clipparam", many.c_str(), FALSE);
    img.ParseClipParam(p);
    EXPECT_EQ(1, p[0]);
    EXPECT_EQ(20, p[19]);
}

TEST(ImageWnd, ThreePointDraw) {
    auto skins = UseSkins({"pic"});
    PixelCanvas canvas(100, 100);
    CZyImageWnd img;
    LoadFromXml(img, "<img skin=\"pic\" cliptype=\"3\" clipparam=\"1,2,30,4,5,60\"/>");
    // The clip pairs are offsets from the element's upper-left corner (10, 20): (1, 2) becomes
    // (11, 22), (30, 4) becomes (40, 24) and (5, 60) becomes (15, 80). The last point lies below
    // the element's bottom edge of 40 and is passed on unclamped. The source takes the element's
    // size, 40 by 20.
    Place(img, RECT{10, 20, 50, 40});
    img.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    ASSERT_EQ(1u, skins[0]->draws.size());
    const ControlSkinDraw& d = skins[0]->draws[0];
    EXPECT_EQ("points", d.kind);
    EXPECT_EQ(11, d.points[0].x);
    EXPECT_EQ(22, d.points[0].y);
    EXPECT_EQ(40, d.points[1].x);
    EXPECT_EQ(24, d.points[1].y);
    EXPECT_EQ(15, d.points[2].x);
    EXPECT_EQ(80, d.points[2].y);
    EXPECT_EQ(40, d.source.right);
    EXPECT_EQ(20, d.source.bottom);
}

TEST(ImageWnd, PieClipAtHalfOpacityAndUnknownClipDrawsNothing) {
    // GDI+ objects cannot be made before the library is started, so this precedes the canvas and
    // the paints.
    EnsureGdiplus();
    UseSkins({"pic"}, SIZE{0, 0}, 0xFFFF0000);
    CZyImageWnd img;
    // A quarter pie of the element's upper-left area: centre (40, 40), radius 40,
    // from 180 to 270 degrees.
    LoadFromXml(img, "<img skin=\"pic\" cliptype=\"1\" clipparam=\"0,0,80,80,180,90\" alpha=\"50\"/>");
    Place(img, RECT{0, 0, 80, 80});
    PixelCanvas canvas(80, 80);
    // The block from (15, 25) to (20, 30) is at most about 29 pixels from the centre, well inside
    // the radius of 40. Opacity counts in percent here: 50 gives an alpha near 128 of 255, and
    // premultiplying brings the red down to the same value. The tolerance of 3 allows for
    // rounding.
    img.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    // Inside the pie: red at about half alpha (premultiplied).
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 15, 25, 20, 30, Argb(128, 128, 0, 0), 3));
    // Outside it (lower right): untouched.
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 60, 60, 70, 70, 0));

    // The new canvas starts fully zero, so a single pixel drawn for the unknown clip type would
    // show.
    img.SetAttribute("cliptype", "4", FALSE);
    PixelCanvas other(80, 80);
    img.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(other.Dc()), 0);
    EXPECT_EQ("", CheckBlock(other.Bitmap(), 0, 0, 80, 80, 0));

    // Type 2 reads x, y, width and height: 10,10,20,20 fills columns and rows 10 to 29. An alpha
    // of -1 draws at full opacity, which allows the exact colour comparison.
    img.SetAttribute("cliptype", "2", FALSE);
    img.SetAttribute("clipparam", "10,10,20,20", FALSE);
    img.SetAttribute("alpha", "-1", FALSE);
    PixelCanvas rect(80, 80);
    img.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(rect.Dc()), 0);
    EXPECT_EQ("", CheckBlock(rect.Bitmap(), 10, 10, 30, 30, 0xFFFF0000));
    EXPECT_EQ("", CheckBlock(rect.Bitmap(), 31, 31, 80, 80, 0));
}

TEST(ImageWnd, MeasureTakesTheSkinSizeUnlessTold) {
    UseSkins({"pic"}, SIZE{33, 0});
    CZyImageWnd img;
    LoadFromXml(img, "<img skin=\"pic\">some text</img>");
    SIZE base = {100, 100};
    // The qualified call bypasses the image's own measuring and gives the plain element's answer
    // as the reference for both checks below.
    img.CZyWindow::MeasureSize(0, &base);
    SIZE size = {100, 100};
    img.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
    EXPECT_EQ(33, size.cx);
    EXPECT_EQ(base.cy, size.cy);  // a zero component keeps the element's
    img.SetAttribute("use_pos_size", "1", FALSE);
    // The message overwrites the size in place, so it is set back to the same starting value
    // before measuring again.
    size = SIZE{100, 100};
    img.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
    EXPECT_EQ(base.cx, size.cx);
}

// One row of the table: state bits for the button under test, whether its neighbour in the group
// is checked, and the skin index that must result.
struct ImgBtnStateCase {
    DWORD state;
    bool groupHasChecked;
    int expected;
};

TEST(ImageBtnWnd, StateIndexWithAndWithoutASelectedGroup) {
    // Disabled outranks pushed, and pushed outranks hover. Once a member of the group is checked
    // the disabled bit stops counting, so disabled with hover gives 1 instead of 3.
    const ImgBtnStateCase cases[] = {
        {0, false, 0},
        {CZyWindow::kStateHover, false, 1},
        {CZyWindow::kStatePushed | CZyWindow::kStateHover, false, 2},
        {CZyWindow::kStateDisabled | CZyWindow::kStatePushed, false, 3},
        {CZyWindow::kStateDisabled, true, 0},
        {CZyWindow::kStateDisabled | CZyWindow::kStateHover, true, 1},
        {CZyWindow::kStatePushed, true, 2},
    };
    for (const ImgBtnStateCase& c : cases) {
        // Both buttons are new in each pass, so no state bit carries over from one row to the
        // next.
        CZyImageBtnWnd button, other;
        LoadFromXml(button, "<imgbtn group=\"stategroup\"/>");
        LoadFromXml(other, "<imgbtn group=\"stategroup\"/>");
        // The check goes on the other button, which shows that the index depends on the whole
        // group and not on the button's own check.
        if (c.groupHasChecked) other.ModifyState(CZyWindow::kStateChecked, 0);
        button.ModifyState(c.state, 0);
        EXPECT_EQ(c.expected, button.SkinState()) << c.state << " " << c.groupHasChecked;
    }
    // Without a group a disabled button is drawn disabled.
    CZyImageBtnWnd lone;
    lone.ModifyState(CZyWindow::kStateDisabled, 0);
    EXPECT_EQ(3, lone.SkinState());
}

TEST(ImageBtnWnd, IconCentredMaskOnlyWithIconAndWhenIdle) {
    // The three skins share one size, and their draw counts run on through the whole test, across
    // both buttons.
    auto skins = UseSkins({"bg", "icon", "mask"}, SIZE{10, 8});
    PixelCanvas canvas(100, 100);
    CZyImageBtnWnd button;
    LoadFromXml(button, "<imgbtn skin=\"bg\" ico=\"icon\" mask=\"mask\"/>");
    Place(button, RECT{0, 0, 41, 30});
    button.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    ASSERT_EQ(1u, skins[1]->draws.size());
    // The odd difference of 31 is halved downwards, from 15.5 to 15.
    EXPECT_EQ(15, skins[1]->draws[0].rect.left);  // (41 - 10) / 2
    EXPECT_EQ(11, skins[1]->draws[0].rect.top);   // (30 - 8) / 2
    EXPECT_EQ(1u, skins[2]->draws.size());

    // The attribute replaces the vertical centring, so the icon's top moves from 11 to 4.
    button.SetAttribute("ico_top", "4", FALSE);
    button.ModifyState(CZyWindow::kStateHover, 0);
    button.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(4, skins[1]->draws.back().rect.top);
    EXPECT_EQ(1u, skins[2]->draws.size());  // hovered: no mask

    CZyImageBtnWnd noIcon;
    LoadFromXml(noIcon, "<imgbtn skin=\"bg\" mask=\"mask\"/>");
    Place(noIcon, RECT{0, 0, 41, 30});
    noIcon.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    // Still the single mask draw of the first paint: a mask without an icon adds none.
    EXPECT_EQ(1u, skins[2]->draws.size());
}

TEST(ImageBtnWnd, WideCaptionExtendsOverBothEdges) {
    UseSkins({});
    PixelCanvas canvas(200, 60, 0xFFFFFFFF);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    CZyImageBtnWnd button;
    LoadFromXml(button, "<imgbtn caption=\"MMMMMMMMMMMMMMMM\" caption_top=\"5\"/>");
    // The button is only 20 pixels wide, far too narrow for sixteen capitals, so ink left of 90
    // and right of 110 can only come from a caption that overflows on both sides.
    Place(button, RECT{90, 0, 110, 60});
    button.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    bool leftInk = false, rightInk = false, topInk = false;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Only the colour bits are compared, because GDI text output does not keep the alpha
            // byte meaningful.
            if ((canvas.At(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            if (x < 90) leftInk = true;
            if (x >= 110) rightInk = true;
            if (y < 5) topInk = true;
        }
    }
    EXPECT_TRUE(leftInk);
    EXPECT_TRUE(rightInk);
    EXPECT_FALSE(topInk);
}

TEST(ImageBtnWnd, GroupClicksMoveAndClearTheCheck) {
    CZyImageBtnWnd a, b, loner;
    LoadFromXml(a, "<imgbtn group=\"tabs\"/>");
    LoadFromXml(b, "<imgbtn group=\"tabs\"/>");
    // Releasing the button toggles within the group: a gets the check, b then takes it from a, and
    // a second click on b removes it and leaves the group with none. A button without a group
    // ignores the click.
    a.SendElementMessage(WM_LBUTTONUP, 0, PointParam(500, 500));  // the point is not tested
    EXPECT_TRUE(a.GetState() & CZyWindow::kStateChecked);
    b.SendElementMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(a.GetState() & CZyWindow::kStateChecked);
    EXPECT_TRUE(b.GetState() & CZyWindow::kStateChecked);
    b.SendElementMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(ZyWindowRegistry::Instance().IsAnyCheckedInGroup("tabs"));
    loner.SendElementMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(loner.GetState() & CZyWindow::kStateChecked);
}

TEST(ImageWnd, GroupMembershipEndsWithTheElement) {
    {
        // The inner block destroys the element while it is checked. The registry has to forget it
        // then, or the group would still count as checked afterwards.
        CZyImageWnd img;
        LoadFromXml(img, "<img group=\"lifetime\"/>");
        img.ModifyState(CZyWindow::kStateChecked, 0);
        EXPECT_TRUE(ZyWindowRegistry::Instance().IsAnyCheckedInGroup("lifetime"));
    }
    EXPECT_FALSE(ZyWindowRegistry::Instance().IsAnyCheckedInGroup("lifetime"));
}

TEST(SkinBtnWnd, OwnSkinElseStyleSkinByState) {
    UseStyles("<style><class name=\"btnstyle\" skin=\"styleskin\"/></style>");
    auto skins = UseSkins({"own", "styleskin"}, SIZE{20, 0});
    PixelCanvas canvas(50, 50);
    CZySkinBtnWnd button;
    LoadFromXml(button, "<skinbtn class=\"btnstyle\"/>");
    Place(button, RECT{0, 0, 30, 30});
    // Index 1 is the style's skin, used as long as the button names none itself.
    EXPECT_EQ(skins[1], button.GetSkin());
    button.SetAttribute("skin", "own", FALSE);
    EXPECT_EQ(skins[0], button.GetSkin());

    const struct {
        DWORD state;
        int index;
    } cases[] = {{0, 0}, {CZyWindow::kStateHover, 1}, {CZyWindow::kStateHover | CZyWindow::kStatePushed, 2},
                 {CZyWindow::kStateDisabled | CZyWindow::kStatePushed, 3}};
    for (const auto& c : cases) {
        // The second argument clears every bit not in the row, so one button can serve all rows
        // without leftovers from the row before.
        button.ModifyState(c.state, ~c.state);
        button.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
        EXPECT_EQ(c.index, skins[0]->draws.back().state);
    }
    SIZE size = {5, 7};
    button.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
    EXPECT_EQ(20, size.cx);
    EXPECT_TRUE(button.NeedsStateRedraw());
    // The style sheet is shared beyond this test, so an empty one is put back at the end.
    UseStyles("<style/>");
}

TEST(ImgbtnSized, MiddleSkinInsetAndStateWithoutDisabled) {
    auto skins = UseSkins({"outer", "middle"}, SIZE{0, 24});
    PixelCanvas canvas(120, 40);
    CZyImgbtnsized button;
    LoadFromXml(button, "<imgbtnsized skin=\"outer\" skinmid=\"middle\" left=\"8\"/>");
    Place(button, RECT{0, 0, 100, 24});
    // This button has no disabled picture: the disabled bit is passed over and hover alone picks
    // index 1.
    button.ModifyState(CZyWindow::kStateDisabled | CZyWindow::kStateHover, 0);
    button.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    ASSERT_EQ(1u, skins[1]->draws.size());
    // The inset of 8 applies on both sides: 100 - 2 * 8 = 84.
    EXPECT_EQ(84, skins[1]->draws[0].rect.right - skins[1]->draws[0].rect.left);
    EXPECT_EQ("draw", skins[0]->draws[0].kind);
    EXPECT_EQ(1, skins[0]->draws[0].state);
    SIZE size = {50, 10};
    button.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
    // The outer skin's height of 24 replaces the 10 passed in.
    EXPECT_EQ(24, size.cy);
}

TEST(ImgGray, GreyFlagChoosesTheDraw) {
    auto skins = UseSkins({"pic"}, SIZE{16, 12});
    PixelCanvas canvas(40, 40);
    CZyImgGray img;
    LoadFromXml(img, "<imggray skin=\"pic\"/>");
    Place(img, RECT{2, 2, 34, 26});
    img.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    img.SetAttribute("gray", "1", FALSE);
    img.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    ASSERT_EQ(2u, skins[0]->draws.size());
    EXPECT_EQ("rect", skins[0]->draws[0].kind);
    EXPECT_EQ("gray", skins[0]->draws[1].kind);
    // The source is the skin's full 16 by 12, stretched onto the element's 32 by 24 rectangle.
    EXPECT_EQ(16, skins[0]->draws[1].source.right);
    EXPECT_EQ(26, skins[0]->draws[1].rect.bottom);
}

}  // namespace
