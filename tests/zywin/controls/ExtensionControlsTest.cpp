// The further extension controls: attribute tables, what they paint into 32-bit DIBs,
// the composed progress placing its parts, state sharing of the sync-status button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ContainerFixtures.h"
#include "ControlTestSupport.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyControlCreator.h"
#include "zywin/controls/CZyLineViewEx.h"
#include "zywin/controls/CZySyncStatusDlgBtn.h"
#include "zywin/controls/LinearGradientCtrl.h"
#include "zywin/controls/ZyComposeProgress.h"
#include "zywin/controls/ZyDrawableView.h"
#include "zywin/controls/ZyRoundRectDlgBtn.h"

using namespace containers_test;

namespace {

// With alpha 255 the premultiplied and the plain value of a colour are the same, so these compare
// directly with canvas pixels.
const DWORD kWhite = Argb(255, 255, 255, 255);
const DWORD kBlack = Argb(255, 0, 0, 0);
const DWORD kRed = Argb(255, 255, 0, 0);
const DWORD kGreen = Argb(255, 0, 255, 0);
const DWORD kBlue = Argb(255, 0, 0, 255);

// Goes through the creator rather than a constructor, so the tests also prove that the tag is
// known there. The caller owns the element.
std::unique_ptr<CZyWindow> Make(const char* tag) {
    CZyControlCreator creator;
    return std::unique_ptr<CZyWindow>(creator.CreateControl(tag));
}

// The element has no window here: WM_PAINT carries the target DC in wParam, and the drawing lands
// in the canvas's bitmap.
void Paint(CZyWindow& element, PixelCanvas& canvas) {
    element.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
}

TEST(ExtensionControls, AttributeResults) {
    // A known name gives 0 or 1 depending on the attribute, and an unknown one gives E_FAIL, so
    // both 0 and 1 mean the name was accepted. Some E_FAIL rows use a name that another control
    // does know: "clip_region" belongs to composeprogress and "clipregion" to roundrectdlgbtn, and
    // each refuses the other's spelling. The spelling "rndwidht" is accepted beside "rndwidth" and
    // must stay so.
    const AttributeCase cases[] = {
        {"lineviewex", "linecolor", "FF0000", 0},
        {"lineviewex", "hover_linecolor", "FF0000", 0},
        {"lineviewex", "push_linecolor", "FF0000", 0},
        {"lineviewex", "dashstyle", "1", 1},
        {"lineviewex", "startcap", "2", 1},
        {"lineviewex", "endcap", "2", 1},
        {"lineviewex", "vertical", "1", 1},
        {"lineviewex", "adjust", "0", 1},
        {"lineviewex", "linecolorhover", "1", E_FAIL},
        {"drawableview", "linecolor", "1", E_FAIL},
        {"syncstatusbtn", "onlydrawchild", "1", 1},
        {"syncstatusbtn", "value", "1", E_FAIL},
        {"lineargradient", "startcolor", "FF0000", 0},
        {"lineargradient", "stopcolor", "FF0000", 0},
        {"lineargradient", "alpha", "1", 0},
        {"lineargradient", "alpha_end", "1", 0},
        {"lineargradient", "angle", "90", 0},
        {"lineargradient", "rndwidth", "4", 0},
        {"lineargradient", "rndwidht", "4", 0},
        {"lineargradient", "rndheight", "4", 0},
        {"lineargradient", "linecolor", "4", E_FAIL},
        {"composeprogress", "value", "1", 0},
        {"composeprogress", "max_value", "1", 0},
        {"composeprogress", "clip_region", "0", 0},
        {"composeprogress", "clipregion", "0", E_FAIL},
        {"roundrectdlgbtn", "rndwidth", "4", 0},
        {"roundrectdlgbtn", "rndwidht", "4", 0},
        {"roundrectdlgbtn", "rndheight", "4", 0},
        {"roundrectdlgbtn", "linecolor", "000000", 0},
        {"roundrectdlgbtn", "linecolorhover", "000000", 0},
        {"roundrectdlgbtn", "linecolorpush", "000000", 0},
        {"roundrectdlgbtn", "linesize", "2", 0},
        {"roundrectdlgbtn", "clipregion", "1", 0},
        {"roundrectdlgbtn", "bdrawbg", "0", 0},
        {"roundrectdlgbtn", "clip_region", "1", E_FAIL},
        {"rotateimg", "angle", "45", 0},
        {"rotateimg", "center", "1", 0},
        {"rotateimg", "skin", "x", 0},
        {"rotateimg", "scale", "50", E_FAIL},
        {"rotatescaleimg", "scale", "50", 0},
        {"rotatescaleimg", "angle", "50", 0},
        {"rotatescaleimg", "center", "1", 0},
        {"rotatescaleimg", "zoom", "1", E_FAIL},
    };
    for (const AttributeCase& c : cases) {
        // A new element for every row, so no earlier attribute can influence the result.
        std::unique_ptr<CZyWindow> element = Make(c.tag);
        ASSERT_TRUE(element) << c.tag;
        EXPECT_TRUE(element->IsClass(c.tag)) << c.tag;
        EXPECT_STREQ(c.tag, element->GetClassName());
        EXPECT_EQ(c.result, element->SetAttribute(c.name, c.value, FALSE)) << c.tag << " " << c.name;
    }
}

TEST(ExtensionControls, ContainersStartAsButtonsAndGetTheCreator) {
    for (const char* tag : {"syncstatusbtn", "roundrectdlgbtn"}) {
        std::unique_ptr<CZyWindow> element = Make(tag);
        EXPECT_EQ(1, element->GetHeadAcceptLButtonDownMsg()) << tag;
    }
    for (const char* tag : {"syncstatusbtn", "roundrectdlgbtn", "composeprogress"}) {
        std::unique_ptr<CZyWindow> element = Make(tag);
        // These casts are unchecked, so the loop may list only tags whose class derives from
        // CZyDialog.
        EXPECT_NE(nullptr, static_cast<CZyPanel*>(static_cast<CZyDialog*>(element.get()))->GetControlCreator())
            << tag;
    }
    std::unique_ptr<CZyWindow> progress = Make("composeprogress");
    EXPECT_EQ(1, static_cast<ZyComposeProgress*>(progress.get())->GetOnlyDrawChild());
}

// --- Line view ---------------------------------------------------------------------

TEST(LineViewEx, VerticalLineIsAsWideAsTheElementAndStopsShortByAdjust) {
    CZyLineViewEx line;
    ASSERT_EQ(1, LoadFromXml(line, "<lineviewex vertical=\"1\" adjust=\"1\"/>"));
    line.SetRect(RECT{10, 0, 20, 40});
    PixelCanvas canvas(40, 50, kWhite);
    Paint(line, canvas);
    // The line is 10 pixels wide, like the rectangle, and 40 - 1 = 39 rows long, in black because
    // no colour is given. Right and bottom bounds are exclusive. Row 39 and columns 9 and 20 are
    // in none of the blocks, which leaves room for a soft edge.
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 10, 0, 20, 39, kBlack));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 10, 40, 20, 50, kWhite));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 9, 50, kWhite));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 21, 0, 40, 50, kWhite));
}

TEST(LineViewEx, HorizontalLineAndEmptyRectangle) {
    CZyLineViewEx line;
    ASSERT_EQ(1, LoadFromXml(line, "<lineviewex linecolor=\"0000FF\" adjust=\"10\"/>"));
    line.SetRect(RECT{0, 10, 40, 16});
    PixelCanvas canvas(50, 30, kWhite);
    Paint(line, canvas);
    // A horizontal line takes its thickness from the height, 16 - 10 = 6, and its length from the
    // width less adjust, 40 - 10 = 30. Column 30 and row 9 stay unchecked as possible edge pixels.
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 10, 30, 16, kBlue));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 31, 0, 50, 30, kWhite));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 50, 9, kWhite));

    PixelCanvas untouched(50, 30, kWhite);
    // Left equals right, so the rectangle has no width and nothing may be drawn, although it is 15
    // pixels high.
    line.SetRect(RECT{5, 5, 5, 20});
    Paint(line, untouched);
    EXPECT_EQ("", CheckBlock(untouched.Bitmap(), 0, 0, 50, 30, kWhite));
}

TEST(LineViewEx, ColourByTextLengthAndState) {
    struct Case {
        const char* attributes;
        DWORD add;
        DWORD expected;  // premultiplied, on a transparent canvas
    };
    // Six digits give an opaque colour; eight digits start with the alpha. For 8000FF00 that is
    // 0x80, and green 0xFF premultiplied by it becomes 0x80. Pushed wins over hover when both are
    // set, and a state without a colour of its own falls back to linecolor.
    const Case cases[] = {
        {"linecolor=\"00FF00\"", 0, kGreen},
        {"linecolor=\"8000FF00\"", 0, Argb(0x80, 0, 0x80, 0)},
        {"linecolor=\"00FF00\" hover_linecolor=\"FF0000\"", CZyWindow::kStateHover, kRed},
        {"linecolor=\"00FF00\" hover_linecolor=\"FF0000\"", 0, kGreen},
        {"linecolor=\"00FF00\" hover_linecolor=\"FF0000\" push_linecolor=\"0000FF\"",
         CZyWindow::kStateHover | CZyWindow::kStatePushed, kBlue},
        {"linecolor=\"00FF00\" push_linecolor=\"0000FF\"", CZyWindow::kStateHover, kGreen},
        // A hover colour given as zero is still a colour: transparent.
        {"hover_linecolor=\"00000000\"", CZyWindow::kStateHover, 0},
    };
    for (const Case& c : cases) {
        CZyLineViewEx line;
        ASSERT_EQ(1, LoadFromXml(line, (std::string("<lineviewex ") + c.attributes + "/>").c_str()));
        line.ModifyState(c.add, 0);
        line.SetRect(RECT{0, 0, 20, 10});
        PixelCanvas canvas(20, 10, 0);
        Paint(line, canvas);
        // A tolerance of 1 allows for rounding when the half-transparent colour is premultiplied.
        // The last column is left out as a possible edge pixel.
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 0, 0, 19, 10, c.expected, 1)) << c.attributes;
    }
    CZyLineViewEx plain, hovering;
    LoadFromXml(hovering, "<lineviewex hover_linecolor=\"FF0000\"/>");
    EXPECT_TRUE(hovering.NeedsStateRedraw());
}

// --- Gradient ----------------------------------------------------------------------

TEST(LinearGradient, FadesToTransparentAndRoundsCorners) {
    LinearGradientCtrl fade;
    ASSERT_EQ(1, LoadFromXml(fade, "<lineargradient startcolor=\"FF0000\" stopcolor=\"FF0000\" alpha=\"255\" "
                                   "alpha_end=\"0\"/>"));
    // The two alpha attributes become the top bytes of the end colours, which are not
    // premultiplied: the transparent end still holds its full red, 00FF0000.
    EXPECT_EQ(0xFFFF0000u, fade.StartColor());
    EXPECT_EQ(0x00FF0000u, fade.EndColor());
    fade.SetRect(RECT{0, 0, 200, 10});
    PixelCanvas canvas(200, 10, 0);
    Paint(fade, canvas);
    // Less opaque along the way (the platform's brush may stretch the ramp, so only the
    // order is checked), red all along.
    const DWORD start = canvas.At(1, 5) >> 24, middle = canvas.At(100, 5) >> 24, end = canvas.At(198, 5) >> 24;
    EXPECT_GE(start, 0x80u);
    EXPECT_GT(start, middle);
    EXPECT_GT(middle, end);
    // Premultiplied red is 255 * alpha / 255, which is the alpha itself, so both bytes must be
    // equal wherever the ramp stands.
    EXPECT_EQ(end, (canvas.At(198, 5) >> 16) & 0xFF) << "premultiplied red, no green or blue";
    EXPECT_EQ(0u, canvas.At(198, 5) & 0xFFFF);

    // "alpha_end" -1 takes "alpha".
    LinearGradientCtrl same;
    LoadFromXml(same, "<lineargradient startcolor=\"0000FF\" stopcolor=\"00FF00\" alpha=\"64\"/>");
    // 64 is 0x40. The mask leaves only the alpha byte to compare.
    EXPECT_EQ(0x40000000u, same.EndColor() & 0xFF000000u);

    LinearGradientCtrl round;
    LoadFromXml(round, "<lineargradient startcolor=\"0000FF\" stopcolor=\"0000FF\" rndwidth=\"10\" rndheight=\"10\"/>");
    round.SetRect(RECT{0, 0, 40, 40});
    PixelCanvas rounded(40, 40, kWhite);
    Paint(round, rounded);
    // Two opposite corners must keep the white canvas, while the centre and a band reaching almost
    // from side to side are filled. Together they tell a rounded shape from one that is merely
    // smaller.
    EXPECT_EQ("", CheckBlock(rounded.Bitmap(), 0, 0, 2, 2, kWhite));
    EXPECT_EQ("", CheckBlock(rounded.Bitmap(), 38, 38, 40, 40, kWhite));
    EXPECT_EQ("", CheckBlock(rounded.Bitmap(), 10, 10, 30, 30, kBlue));
    EXPECT_EQ("", CheckBlock(rounded.Bitmap(), 1, 15, 38, 25, kBlue));
}

// --- Compose progress --------------------------------------------------------------

class ComposeProgressTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterBox(); }
    // The ids give the parts their roles: 1 is the track, 2 the fill and 3 the thumb. The track is
    // 200 pixels wide, so with a maximum of 100 one step of the value is 2 pixels.
    void Load(const char* attributes, bool withTrack = true) {
        std::string xml = std::string("<composeprogress ") + attributes + ">";
        if (withTrack) xml += "<box id=\"1\" pos=\"0,0,200,10\"/>";
        xml += "<box id=\"2\" pos=\"0,0,10,10\"/><box id=\"3\" pos=\"0,0,10,10\"/></composeprogress>";
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(1, LoadFromXml(progress, xml.c_str()));
        PlaceAt(progress, RECT{0, 0, 300, 20});
    }
    CZyWindow* Part(int id) { return progress.FindChildById(id); }
    ZyComposeProgress progress;
};

TEST_F(ComposeProgressTest, FillAndThumbFollowTheValue) {
    struct Case {
        const char* value;
        const char* fill;
        const char* thumb;
    };
    // The fill is 200 * value / 100 wide and the 10 pixel thumb is centred on its end: 30 gives
    // 60, so the thumb spans 55 to 65. At 0 and 100 half the thumb sticks out of the track. 250 is
    // cut to the maximum of 100.
    const Case cases[] = {
        {"30", "0,0,60,10", "55,0,65,10"},
        {"0", "0,0,0,10", "-5,0,5,10"},
        {"100", "0,0,200,10", "195,0,205,10"},
        {"250", "0,0,200,10", "195,0,205,10"},
        // Unsigned: a negative text is clamped to the maximum.
        {"-5", "0,0,200,10", "195,0,205,10"},
    };
    Load("value=\"30\"");
    for (const Case& c : cases) {
        // Moves the parts away first. The last three rows expect the same places, so without this
        // step a call that did nothing would pass.
        progress.SetAttribute("value", "1", FALSE);
        EXPECT_EQ(0, progress.SetAttribute("value", c.value, FALSE));
        EXPECT_EQ(c.fill, Str(Part(2)->Rect())) << c.value;
        EXPECT_EQ(c.thumb, Str(Part(3)->Rect())) << c.value;
    }
    // The last row leaves the clamped 100 stored, not the number that was passed in.
    EXPECT_EQ(100u, progress.GetValue());
}

TEST_F(ComposeProgressTest, MaximumChangesThePlaceButDoesNotClampAgain) {
    Load("value=\"50\" max_value=\"200\"");
    // 200 * 50 / 200 gives a fill of 50 pixels.
    EXPECT_EQ("0,0,50,10", Str(Part(2)->Rect()));
    progress.SetAttribute("max_value", "25", FALSE);
    // Lowering the maximum to 25 leaves the value at 50. The fill would come to 400 pixels but
    // stops at the track's 200, so the limit is applied to the place as well as to the value.
    EXPECT_EQ(50u, progress.GetValue());
    EXPECT_EQ("0,0,200,10", Str(Part(2)->Rect()));
    // No maximum: the bar counts as full rather than dividing by zero.
    progress.SetAttribute("max_value", "0", FALSE);
    EXPECT_EQ("0,0,200,10", Str(Part(2)->Rect()));
}

TEST_F(ComposeProgressTest, WithoutATrackFillAndThumbAreHidden) {
    Load("value=\"30\"", false);
    // Without a track there is no length to measure the value against, so both parts are hidden
    // rather than left at their layout boxes.
    EXPECT_FALSE(Part(2)->IsVisible(false));
    EXPECT_FALSE(Part(3)->IsVisible(false));
}

TEST_F(ComposeProgressTest, ForgetsItsPartsWhenDestroyed) {
    Load("value=\"30\"");
    // The children are gone after this, so no pointer obtained from Part may be used any more.
    progress.SendElementMessage(WM_DESTROY, 0, 0);
    EXPECT_EQ(0, progress.GetChildCount());
    // Nothing left to place: the value is only stored.
    EXPECT_EQ(0, progress.SetAttribute("value", "90", FALSE));
    EXPECT_EQ(90u, progress.GetValue());
}

TEST_F(ComposeProgressTest, ClipsItsChildrenToItsRectangle) {
    for (const char* clip : {"1", "0"}) {
        ZyComposeProgress bar;
        const std::string xml = std::string("<composeprogress clip_region=\"") + clip +
                                "\"><box id=\"1\" crbg=\"FF0000\" pos=\"0,0,60,20\"/></composeprogress>";
        ASSERT_EQ(1, LoadFromXml(bar, xml.c_str()));
        // The bar is 30 pixels wide and its box 60, so columns 30 to 59 show whether the box was
        // clipped: white with "1", red with "0".
        PlaceAt(bar, RECT{0, 0, 30, 20});
        PixelCanvas canvas(60, 20, kWhite);
        EXPECT_TRUE(bar.PaintRegion(canvas.Dc(), nullptr));
        EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 30, 20, kRed)) << clip;
        EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 30, 0, 60, 20, clip[0] == '1' ? kWhite : kRed)) << clip;
    }
}

// --- Sync-status button ------------------------------------------------------------

TEST(SyncStatusDlgBtn, ChildrenTakeEveryStateChange) {
    RegisterBox();
    CZySyncStatusDlgBtn button;
    ASSERT_EQ(1, LoadFromXml(button, "<syncstatusbtn><box id=\"1\"/><dlg id=\"2\"><box id=\"3\"/></dlg></syncstatusbtn>"));
    // ModifyState takes the bits to add, then the bits to remove, and returns the state from
    // before the change: 0 here, hover at the next call.
    EXPECT_EQ(0u, button.ModifyState(CZyWindow::kStateHover, 0));
    EXPECT_EQ(CZyWindow::kStateHover, button.GetState());
    EXPECT_EQ(CZyWindow::kStateHover, button.FindChildById(1)->GetState());
    EXPECT_EQ(CZyWindow::kStateHover, button.FindChildById(2)->GetState());
    EXPECT_EQ(0u, button.FindChildById(3)->GetState()) << "only the direct children";
    EXPECT_EQ(CZyWindow::kStateHover,
              button.ModifyState(CZyWindow::kStatePushed, CZyWindow::kStateHover));
    EXPECT_EQ(CZyWindow::kStatePushed, button.FindChildById(1)->GetState());
    // Redraws on hover even with a style that has no hover look.
    EXPECT_TRUE(button.NeedsStateRedraw());
    // Null even though the button has children.
    EXPECT_EQ(nullptr, button.GetChildView(0));
}

// --- Rounded dialog button ---------------------------------------------------------

TEST(RoundRectDlgBtn, FillAndOutlineByState) {
    struct Case {
        const char* attributes;
        DWORD add;
        DWORD edge;
    };
    // The outline follows the state: pushed wins over hover, and a disabled button ignores hover
    // and keeps linecolor. Without linecolor, or with a linesize of 0, no outline is drawn and the
    // red fill reaches the edge.
    const Case cases[] = {
        {"linesize=\"4\" linecolor=\"000000\"", 0, kBlack},
        {"linesize=\"4\"", 0, kRed},
        {"linesize=\"4\" linecolor=\"000000\" linecolorhover=\"0000FF\"", CZyWindow::kStateHover, kBlue},
        {"linesize=\"4\" linecolor=\"000000\" linecolorhover=\"0000FF\" linecolorpush=\"00FF00\"",
         CZyWindow::kStateHover | CZyWindow::kStatePushed, kGreen},
        {"linesize=\"4\" linecolor=\"000000\" linecolorhover=\"0000FF\"",
         CZyWindow::kStateHover | CZyWindow::kStateDisabled, kBlack},
        {"linecolor=\"000000\" linesize=\"0\"", 0, kRed},
    };
    for (const Case& c : cases) {
        ZyRoundRectDlgBtn button;
        const std::string xml = std::string("<roundrectdlgbtn crbg=\"FF0000\" ") + c.attributes + "/>";
        ASSERT_EQ(1, LoadFromXml(button, xml.c_str()));
        button.ModifyState(c.add, 0);
        PlaceAt(button, RECT{0, 0, 40, 30});
        PixelCanvas canvas(40, 30, kWhite);
        button.PaintBackground(canvas.Dc());
        // Looks at the two leftmost columns, in rows well away from the corners, with a small
        // tolerance for smoothed edges. The inner block must stay pure fill, so the outline may
        // not spread that far.
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 0, 8, 2, 22, c.edge, 2)) << c.attributes;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 8, 8, 30, 22, kRed)) << c.attributes;
    }
    // Nothing to fill, nothing to outline.
    ZyRoundRectDlgBtn bare;
    LoadFromXml(bare, "<roundrectdlgbtn/>");
    PlaceAt(bare, RECT{0, 0, 40, 30});
    PixelCanvas canvas(40, 30, kWhite);
    bare.PaintBackground(canvas.Dc());
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 40, 30, kWhite));
}

TEST(RoundRectDlgBtn, RedrawsOnStateWhenItsOutlineChangesWithIt) {
    struct Case {
        const char* attributes;
        bool redraw;
    };
    // One colour looks the same in every state and needs no repaint. A hover or a push colour
    // alone is enough to ask for one.
    const Case cases[] = {
        {"linecolor=\"CBCBCB\"", false},
        {"linecolor=\"CBCBCB\" linecolorhover=\"A9A9A9\"", true},
        {"linecolor=\"CBCBCB\" linecolorpush=\"D3D3D3\"", true},
    };
    for (const Case& c : cases) {
        ZyRoundRectDlgBtn button;
        const std::string xml = std::string("<roundrectdlgbtn ") + c.attributes + "/>";
        ASSERT_EQ(1, LoadFromXml(button, xml.c_str()));
        EXPECT_EQ(c.redraw, button.NeedsStateRedraw()) << c.attributes;
    }
}

TEST(RoundRectDlgBtn, RoundedShapeAndClippedChildren) {
    RegisterBox();
    ZyRoundRectDlgBtn button;
    // The box covers the whole button with square corners, so white corners can come only from the
    // clipping.
    ASSERT_EQ(1, LoadFromXml(button, "<roundrectdlgbtn rndwidth=\"10\" rndheight=\"10\" clipregion=\"1\">"
                                     "<box crbg=\"0000FF\" pos=\"0,0,40,40\"/></roundrectdlgbtn>"));
    PlaceAt(button, RECT{0, 0, 40, 40});
    PixelCanvas canvas(40, 40, kWhite);
    EXPECT_TRUE(button.PaintRegion(canvas.Dc(), nullptr));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 2, 2, kWhite));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 38, 38, 40, 40, kWhite));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 10, 1, 30, 38, kBlue));

    // Takes effect at the next paint without loading again. The rounding of 10 is still set, which
    // shows that it does not clip the children by itself.
    button.SetAttribute("clipregion", "0", FALSE);
    PixelCanvas plain(40, 40, kWhite);
    button.PaintRegion(plain.Dc(), nullptr);
    EXPECT_EQ("", CheckBlockRgb(plain.Bitmap(), 0, 0, 40, 40, kBlue));

    // The rounded fill leaves the corners.
    ZyRoundRectDlgBtn filled;
    // A linesize of 0 keeps the outline out of the picture, so only the shape of the fill is
    // tested.
    LoadFromXml(filled, "<roundrectdlgbtn crbg=\"FF0000\" rndwidth=\"10\" rndheight=\"10\" linesize=\"0\"/>");
    PlaceAt(filled, RECT{0, 0, 40, 40});
    PixelCanvas corners(40, 40, kWhite);
    filled.PaintBackground(corners.Dc());
    EXPECT_EQ("", CheckBlock(corners.Bitmap(), 0, 0, 2, 2, kWhite));
    EXPECT_EQ("", CheckBlock(corners.Bitmap(), 10, 10, 30, 30, kRed));
}

// --- Drawable view -----------------------------------------------------------------

class FakeDrawable : public IZyDrawable {
public:
    // Only counts. The object lives on the test's stack, so Release must not delete it, even at
    // zero.
    void AddRef() override { ++refs; }
    void Release() override { --refs; }
    void Draw(HDC, const RECT& rect, DWORD) override { drawn = rect; ++draws; }
    SIZE GetNaturalSize() override { return SIZE{50, 60}; }
    int GetStateCount() override { return states; }
    // Starts at 1 for the test's own reference. Back at 1 means the view has given up what it
    // took.
    int refs = 1;
    int draws = 0;
    int states = 1;
    RECT drawn = {};
};

TEST(DrawableView, HoldsAReferenceAndPaintsThroughIt) {
    // Declared outside the inner block, so the view is destroyed first and the final count can
    // still be read.
    FakeDrawable drawable;
    {
        ZyDrawableView view;
        LoadFromXml(view, "<drawableview/>");
        PixelCanvas canvas(20, 20, kWhite);
        view.SetRect(RECT{1, 2, 11, 12});
        Paint(view, canvas);  // nothing attached: nothing happens
        view.SetDrawable(&drawable);
        // Attaching the same drawable again must leave the view with one reference: the count is
        // 2, not 3.
        view.SetDrawable(&drawable);
        EXPECT_EQ(2, drawable.refs);
        Paint(view, canvas);
        // One draw, not two, because the first paint came before anything was attached.
        EXPECT_EQ(1, drawable.draws);
        EXPECT_EQ("1,2,11,12", Str(drawable.drawn));
        EXPECT_FALSE(view.NeedsStateRedraw());
        // Changed without attaching again: the view has to ask the drawable each time instead of
        // remembering the count.
        drawable.states = 3;
        EXPECT_TRUE(view.NeedsStateRedraw());
    }
    EXPECT_EQ(1, drawable.refs);
}

TEST(DrawableView, MeasuresByLayoutSizesWithinTheLimits) {
    struct Case {
        const char* attributes;
        bool attach;
        SIZE expected;
    };
    // Limits apply after the size is chosen: width 30 is cut to 25 and height 20 is raised to 35.
    // A missing height comes from the drawable's natural 50 x 60, so 60, or 40 under a maximum of
    // 40. The box from "pos" wins over both the natural size and the limit, so 80 stays 80.
    const Case cases[] = {
        {"layout_width=\"30\" layout_height=\"20\"", false, {30, 20}},
        {"layout_width=\"30\" layout_height=\"20\" layout_max_width=\"25\" layout_min_height=\"35\"", false, {25, 35}},
        {"layout_width=\"30\"", true, {30, 60}},
        {"layout_width=\"30\" layout_max_height=\"40\"", true, {30, 40}},
        {"pos=\"0,0,70,80\" layout_max_height=\"40\"", true, {70, 80}},
    };
    for (const Case& c : cases) {
        // Declared before the view, so that the view is destroyed first and never holds a drawable
        // that is gone.
        FakeDrawable drawable;
        ZyDrawableView view;
        ASSERT_EQ(1, LoadFromXml(view, (std::string("<drawableview ") + c.attributes + "/>").c_str()));
        if (c.attach) view.SetDrawable(&drawable);
        // The answer is written back into this structure. No row expects 100, so a field left
        // unwritten would show.
        SIZE size = {100, 100};
        view.SendElementMessage(CZyWindow::kMsgMeasure, 1, reinterpret_cast<LPARAM>(&size));
        EXPECT_EQ(c.expected.cx, size.cx) << c.attributes;
        EXPECT_EQ(c.expected.cy, size.cy) << c.attributes;
        // Gives the reference back. In the rows that attached nothing, this also passes null to a
        // view that holds nothing.
        view.SetDrawable(nullptr);
    }
}

}  // namespace
