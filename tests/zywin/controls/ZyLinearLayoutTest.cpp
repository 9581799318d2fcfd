/*
 * Checks where a linear layout puts its children, how it measures itself, and what it paints when
 * children overrun it. The placement tests build a layout from an XML string, give it a rectangle
 * through PlaceAt and compare the resulting rectangles as "left,top,right,bottom" text. The
 * painting tests draw a red child larger than its layout onto a white canvas and read single
 * pixels back. The fixture registers the box element before each test, since nearly all the XML
 * here is made of boxes. Layouts and canvases are built anew inside the tests, so no test depends
 * on another having run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/ZyBuiltinControls.h"
#include "zywin/controls/ZyLinearLayout.h"
#include "zywin/core/CZyDialog.h"

using namespace containers_test;
using ZyWin::ZyLinearLayout;

namespace {

// 200 wide and 50 high, with left and top different and neither zero, so a swapped axis or a
// forgotten origin shows up in the expected numbers.
const RECT kArea = {10, 20, 210, 70};

// One row of the flow table: the XML to load and the rectangles expected once the layout has been
// placed at kArea.
struct FlowCase {
    const char* name;
    // Pasted as it stands into the opening linearlayout tag, so it has to be valid attribute text;
    // empty means defaults.
    const char* layoutAttributes;
    const char* children;
    // One entry for each child in document order, hidden and floating ones included, because
    // ChildRects skips nothing.
    std::vector<const char*> childRects;
    const char* layoutRect;  // after the pass; null: unchanged
};

// Joined to its neighbours by string literal concatenation. The trailing space is needed so that a
// following attribute does not run into the closing quote.
#define B "layout_width=\"30\" layout_height=\"10\" "

// Goes by child index, so a reversed layout still reports its children in document order.
std::vector<std::string> ChildRects(const ZyLinearLayout& layout) {
    std::vector<std::string> rects;
    for (int i = 0; i < layout.GetChildCount(); ++i) rects.push_back(Str(layout.GetChildAt(i)->Rect()));
    return rects;
}

// A failed ASSERT returns from this helper only; the calling test goes on with a layout that did
// not load. The helper must stay void for ASSERT_EQ to compile.
void LoadLayout(ZyLinearLayout& layout, const char* attributes, const char* children) {
    const std::string xml = std::string("<linearlayout ") + attributes + ">" + children + "</linearlayout>";
    ASSERT_EQ(1, LoadFromXml(layout, xml.c_str())) << xml;
}

class LinearLayoutTest : public ::testing::Test {
protected:
    // Has to run before any LoadFromXml whose markup holds a box.
    void SetUp() override { RegisterBox(); }
};

// In the first row, the children start at 10 + 2 = 12, then at 42 + 4 + 2 = 48, then at 78 + 4 + 2
// = 84. Reversing does not mirror the order: the group is pushed against the far edge and the last
// child ends there. In the reversed column the last box ends at 70 - 2 = 68 and starts at 58; the
// one before it ends at 58 - 3 - 2 = 53.
TEST_F(LinearLayoutTest, FlowCases) {
    // A hidden child without a place holder keeps its size but is not moved, hence 0,0,30,10. A
    // wrapping layout keeps the edge the flow starts from: the column grows down from 20 to 90 + 5
    // = 95, counting the space after its last child, while the reversed row holds its right edge
    // at 210 and draws its left edge in to 150.
    const FlowCase cases[] = {
        {"row, space and margin left", "layout_space=\"4\"",
         "<box " B "layout_margin_left=\"2\"/><box " B "layout_margin_left=\"2\"/><box " B "layout_margin_left=\"2\"/>",
         {"12,20,42,30", "48,20,78,30", "84,20,114,30"}, nullptr},
        {"row reversed", "layout_space=\"4\" layout_reverse=\"1\"",
         "<box " B "layout_margin_left=\"2\"/><box " B "layout_margin_left=\"2\"/><box " B "layout_margin_left=\"2\"/>",
         {"108,20,138,30", "144,20,174,30", "180,20,210,30"}, nullptr},
        {"row reversed ends at the right edge less the margin right", "layout_reverse=\"1\"",
         "<box " B "layout_margin_right=\"3\"/><box " B "layout_margin_right=\"3\"/>",
         {"144,20,174,30", "177,20,207,30"}, nullptr},
        {"row, top margin moves across", "", "<box " B "layout_margin_top=\"7\"/>", {"10,27,40,37"}, nullptr},
        {"column with margins", "layout_orientation=\"1\"",
         "<box " B "layout_margin_top=\"3\" layout_margin_bottom=\"2\" layout_margin_left=\"5\"/>"
         "<box " B "layout_margin_top=\"3\" layout_margin_bottom=\"2\" layout_margin_left=\"5\"/>",
         {"15,23,45,33", "15,38,45,48"}, nullptr},
        {"column reversed", "layout_orientation=\"1\" layout_reverse=\"1\"",
         "<box " B "layout_margin_top=\"3\" layout_margin_bottom=\"2\" layout_margin_left=\"5\"/>"
         "<box " B "layout_margin_top=\"3\" layout_margin_bottom=\"2\" layout_margin_left=\"5\"/>",
         {"15,43,45,53", "15,58,45,68"}, nullptr},
        {"hidden child takes no room", "", "<box " B "/><box " B "show=\"0\"/><box " B "/>",
         {"10,20,40,30", "0,0,30,10", "40,20,70,30"}, nullptr},
        {"place holder keeps its room", "",
         "<box " B "/><box " B "show=\"0\" layout_place_holder=\"1\"/><box " B "/>",
         {"10,20,40,30", "40,20,70,30", "70,20,100,30"}, nullptr},
        {"float placed by pos, outside the flow", "",
         "<box " B "/><box " B "layout_float=\"1\" pos=\"5,6\"/><box " B "/>",
         {"10,20,40,30", "15,26,45,36", "40,20,70,30"}, nullptr},
        {"-2 takes the layout's size and runs past the edge", "",
         "<box layout_width=\"-2\" layout_height=\"10\"/><box " B "/>", {"10,20,210,30", "210,20,240,30"}, nullptr},
        {"-1 measured, raised to the minimum", "",
         "<box layout_width=\"-1\" layout_min_width=\"15\" layout_height=\"10\"/><box " B "/>",
         {"10,20,25,30", "25,20,55,30"}, nullptr},
        {"-2 cut to the maximum", "", "<box layout_width=\"-2\" layout_max_width=\"50\" layout_height=\"-1\"/>",
         {"10,20,60,20"}, nullptr},
        {"column wraps its content, space after the last", "layout_orientation=\"1\" wrap_content=\"1\" layout_space=\"5\"",
         "<box layout_width=\"30\" layout_height=\"20\"/><box layout_width=\"30\" layout_height=\"20\"/>"
         "<box layout_width=\"30\" layout_height=\"20\"/>",
         {"10,20,40,40", "10,45,40,65", "10,70,40,90"}, "10,20,210,95"},
        {"reversed row wraps to the left", "wrap_content=\"1\" layout_reverse=\"1\"", "<box " B "/><box " B "/>",
         {"150,20,180,30", "180,20,210,30"}, "150,20,210,70"},
        // The offered size is the layout's as wrapping has left it so far.
        {"-2 in a wrapping column takes the height wrapped so far", "layout_orientation=\"1\" wrap_content=\"1\"",
         "<box layout_width=\"30\" layout_height=\"20\"/><box layout_width=\"30\" layout_height=\"-2\"/>",
         {"10,20,40,40", "10,40,40,60"}, "10,20,210,60"},
        {"unknown orientation places nothing", "layout_orientation=\"2\"", "<box " B "/><box " B "/>",
         {"0,0,30,10", "0,0,30,10"}, nullptr},
    };
    for (const FlowCase& c : cases) {
        // A fresh layout for each row, so attributes of one row cannot leak into the next.
        ZyLinearLayout layout;
        LoadLayout(layout, c.layoutAttributes, c.children);
        PlaceAt(layout, kArea);
        // Converted to std::string so that the comparison is by content; comparing const char*
        // would compare addresses.
        std::vector<std::string> expected(c.childRects.begin(), c.childRects.end());
        EXPECT_EQ(expected, ChildRects(layout)) << c.name;
        EXPECT_EQ(c.layoutRect ? c.layoutRect : Str(kArea), Str(layout.Rect())) << c.name;
    }
}

// Each flow attribute returns 0 and moves the children at once, with no further PlaceAt. The
// changes add up: the space of 10 set first still applies in the column, where the second box
// starts at 30 + 10 = 40. Reversed, that box ends at 70 and the first one at 60 - 10 = 50. The
// attributes that return 1 are checked for their result alone.
TEST_F(LinearLayoutTest, FlowAttributesLayOutAgainAfterLoading) {
    ZyLinearLayout layout;
    LoadLayout(layout, "", "<box " B "/><box " B "/>");
    PlaceAt(layout, kArea);
    EXPECT_EQ(0, layout.SetAttribute("layout_space", "10", FALSE));
    EXPECT_EQ(std::vector<std::string>({"10,20,40,30", "50,20,80,30"}), ChildRects(layout));
    EXPECT_EQ(0, layout.SetAttribute("layout_orientation", "1", FALSE));
    EXPECT_EQ(std::vector<std::string>({"10,20,40,30", "10,40,40,50"}), ChildRects(layout));
    EXPECT_EQ(0, layout.SetAttribute("layout_reverse", "1", FALSE));
    EXPECT_EQ(std::vector<std::string>({"10,40,40,50", "10,60,40,70"}), ChildRects(layout));
    EXPECT_EQ(1, layout.SetAttribute("clip_region", "0", FALSE));
    EXPECT_EQ(1, layout.SetAttribute("wrap_content", "1", FALSE));
    // The element attributes still come first.
    EXPECT_EQ(1, layout.SetAttribute("onlydrawchild", "1", FALSE));
    EXPECT_EQ(E_FAIL, layout.SetAttribute("layout_nothing", "1", FALSE));
}

// After loading, a child's own change is enough to shift its siblings; the layout is never placed
// again here. The margin of 5 on the first child moves all three, and hiding the second pulls the
// third back from 75 to 45, right behind the first.
TEST_F(LinearLayoutTest, ChildChangesMoveTheirNeighbours) {
    ZyLinearLayout layout;
    LoadLayout(layout, "", "<box " B "/><box " B "show=\"0\"/><box " B "/>");
    PlaceAt(layout, kArea);
    EXPECT_EQ("40,20,70,30", Str(layout.GetChildAt(2)->Rect()));
    layout.GetChildAt(1)->SetVisible(true);
    EXPECT_EQ(std::vector<std::string>({"10,20,40,30", "40,20,70,30", "70,20,100,30"}), ChildRects(layout));
    layout.GetChildAt(0)->SetAttribute("layout_margin_left", "5", FALSE);
    EXPECT_EQ(std::vector<std::string>({"15,20,45,30", "45,20,75,30", "75,20,105,30"}), ChildRects(layout));
    layout.GetChildAt(1)->SetVisible(false);
    EXPECT_EQ("45,20,75,30", Str(layout.GetChildAt(2)->Rect()));
}

// The child of 500 x 500 is there to be ignored: if children counted, it would show in every
// result. A fixed size replaces the offered one on its own axis only, and -1 and -2 both leave the
// offer as it is. With pos the insets come off both sides: 300 - 10 - 10 = 280 and 40 - 5 - 5 =
// 30.
TEST_F(LinearLayoutTest, MeasuresFromItsLayoutSizeNotItsChildren) {
    struct Case {
        const char* attributes;
        SIZE offered;
        SIZE expected;
    } cases[] = {
        {"layout_width=\"120\"", {300, 40}, {120, 40}},
        {"layout_height=\"25\"", {300, 40}, {300, 25}},
        {"layout_width=\"-2\" layout_height=\"-1\"", {300, 40}, {300, 40}},
        {"pos=\"10,5,-10,-5\"", {300, 40}, {280, 30}},
    };
    for (const Case& c : cases) {
        ZyLinearLayout layout;
        LoadLayout(layout, c.attributes, "<box layout_width=\"500\" layout_height=\"500\"/>");
        // The message writes its answer over the offered size, so it gets a copy.
        SIZE size = c.offered;
        layout.SendElementMessage(CZyWindow::kMsgMeasure, 1, reinterpret_cast<LPARAM>(&size));
        EXPECT_EQ(c.expected.cx, size.cx) << c.attributes;
        EXPECT_EQ(c.expected.cy, size.cy) << c.attributes;
    }
}

TEST_F(LinearLayoutTest, PlacedByItsParentDialog) {
    CZyDialog dlg;
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><box/></dlg>"));  // the factory knows no "linearlayout": skipped
    EXPECT_EQ(1, dlg.GetChildCount());

    ZyLinearLayout* layout = new ZyLinearLayout;
    ASSERT_EQ(1, LoadFromXml(*layout, "<linearlayout pos=\"10,10,-10,-10\" layout_orientation=\"1\"><box " B "/>"
                                  "</linearlayout>"));
    // The dialog gets its rectangle before the child is added, so AddChild itself has to place the
    // layout and, through it, the box. The insets of 10 turn 200 x 100 into 10,10,190,90.
    PlaceAt(dlg, RECT{0, 0, 200, 100});
    ASSERT_TRUE(dlg.AddChild(layout));
    EXPECT_EQ("10,10,190,90", Str(layout->Rect()));
    EXPECT_EQ("10,10,40,20", Str(layout->GetChildAt(0)->Rect()));
}

// Text sizes depend on the font, so the test compares the children with each other instead of with
// fixed numbers: the longer text must be wider, and each child must start 3 after the previous one
// ends.
TEST_F(LinearLayoutTest, MeasuredTextChildrenFollowEachOther) {
    ZyBuiltinControls::Register();
    ZyLinearLayout layout;
    LoadLayout(layout, "layout_space=\"3\"", "<text>abc</text><text>abcabcabc</text><box " B "/>");
    PlaceAt(layout, RECT{0, 0, 400, 40});
    ASSERT_EQ(3, layout.GetChildCount());
    const RECT a = layout.GetChildAt(0)->Rect();
    const RECT b = layout.GetChildAt(1)->Rect();
    const RECT c = layout.GetChildAt(2)->Rect();
    EXPECT_GT(a.right - a.left, 0);
    EXPECT_GT(b.right - b.left, a.right - a.left);
    EXPECT_EQ(a.right + 3, b.left);
    EXPECT_EQ(b.right + 3, c.left);
    EXPECT_GT(a.bottom - a.top, 0);
}

// The tag must match exactly, including case; another spelling or a null tag gives null. The
// caller owns the returned object and deletes it.
TEST_F(LinearLayoutTest, NewIfTag) {
    ZyLinearLayout* made = ZyLinearLayout::NewIfTag("linearlayout");
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsClass("linearlayout"));
    EXPECT_STREQ("linearlayout", made->GetClassName());
    delete made;
    EXPECT_EQ(nullptr, ZyLinearLayout::NewIfTag("LinearLayout"));
    EXPECT_EQ(nullptr, ZyLinearLayout::NewIfTag(nullptr));
}

// --- Clipping -----------------------------------------------------------------------------

// Colours as the canvas stores them, without alpha (GDI fills do not keep it).
const DWORD kRed = 0xFF0000;
const DWORD kWhite = 0xFFFFFF;

// Drops the top byte, so the canvas's opaque white 0xFFFFFFFF compares equal to kWhite.
DWORD RgbAt(PixelCanvas& canvas, int x, int y) { return canvas.At(x, y) & 0xFFFFFF; }

// A 40 x 40 layout at (10, 10) with one red child of 100 x 100.
void LoadClipped(ZyLinearLayout& layout, const char* clip) {
    // Placed at (10, 10), the child reaches to 110 on both axes, far past the layout's edge at 50.
    // A pixel at (80, 80) is therefore red only when nothing clips the child.
    LoadLayout(layout, clip, "<box crbg=\"FF0000\" layout_width=\"100\" layout_height=\"100\"/>");
    PlaceAt(layout, RECT{10, 10, 50, 50});
}

// With the viewport moved by 5 the layout covers 15 to 55 on the canvas. The pixel at (52, 52) is
// the telling one: a clip left at 10 to 50 would cut it off. In the last case the region ends at
// 30, so (40, 40) stays white although it lies within the layout.
TEST_F(LinearLayoutTest, ClipsChildrenToItsRectangle) {
    struct Case {
        const char* clip;
        // The origin set on the device context before painting; the two points below are canvas
        // pixels and do not move with it.
        POINT viewport;
        bool withRegion;
        POINT inside;
        DWORD insideColour;
        POINT outside;
        DWORD outsideColour;
    } cases[] = {
        {"clip_region=\"1\"", {0, 0}, false, {30, 30}, kRed, {80, 80}, kWhite},
        {"clip_region=\"0\"", {0, 0}, false, {30, 30}, kRed, {80, 80}, kRed},
        // Clip regions are in device coordinates: the viewport origin moves them.
        {"clip_region=\"1\"", {5, 5}, false, {52, 52}, kRed, {60, 60}, kWhite},
        // The given region cuts further.
        {"clip_region=\"1\"", {0, 0}, true, {20, 20}, kRed, {40, 40}, kWhite},
    };
    for (const Case& c : cases) {
        ZyLinearLayout layout;
        LoadClipped(layout, c.clip);
        PixelCanvas canvas(120, 120, Argb(255, 255, 255, 255));
        SetViewportOrgEx(canvas.Dc(), c.viewport.x, c.viewport.y, nullptr);
        // A null region means no cut beyond the layout's own. The test keeps ownership of the
        // region and deletes it after painting.
        HRGN region = c.withRegion ? CreateRectRgn(10, 10, 30, 30) : nullptr;
        EXPECT_TRUE(layout.PaintRegion(canvas.Dc(), region)) << c.clip;
        SetViewportOrgEx(canvas.Dc(), 0, 0, nullptr);
        EXPECT_EQ(c.insideColour, RgbAt(canvas, c.inside.x, c.inside.y)) << c.clip;
        EXPECT_EQ(c.outsideColour, RgbAt(canvas, c.outside.x, c.outside.y)) << c.clip;
        // The device context's clip is as it was.
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn needs an existing region to write to and returns 0 when the device context
        // has no clip region, which is how the canvas started. A clip left selected would give 1.
        EXPECT_EQ(0, GetClipRgn(canvas.Dc(), clip)) << c.clip;
        DeleteObject(clip);
        if (region) DeleteObject(region);
    }
}

// PaintRegion reports false when there is nothing to paint. The region from 80 to 100 misses the
// layout but would hit the overrunning child, so the test is made against the layout's rectangle.
// The second layout has zero width, and its child of 100 x 100 must not show either. Both halves
// share the canvas, so the last check relies on the first having left it white.
TEST_F(LinearLayoutTest, PaintsNothingWhenEmptyOrOutsideTheRegion) {
    ZyLinearLayout layout;
    LoadClipped(layout, "");
    PixelCanvas canvas(120, 120, Argb(255, 255, 255, 255));
    HRGN away = CreateRectRgn(80, 80, 100, 100);
    EXPECT_FALSE(layout.PaintRegion(canvas.Dc(), away));
    EXPECT_EQ(kWhite, RgbAt(canvas, 30, 30));
    DeleteObject(away);

    ZyLinearLayout empty;
    LoadLayout(empty, "", "<box crbg=\"FF0000\" layout_width=\"100\" layout_height=\"100\"/>");
    PlaceAt(empty, RECT{10, 10, 10, 50});
    EXPECT_FALSE(empty.PaintRegion(canvas.Dc(), nullptr));
    EXPECT_EQ(kWhite, RgbAt(canvas, 30, 30));
}

#undef B

}  // namespace
