/*
 * Checks how elements turn position, layout and text attributes into sizes and rectangles, at
 * scale 1 and at scale 1.5. Elements are loaded from XML and then driven by messages: the measure
 * message overwrites a SIZE with the wanted size, and WM_WINDOWPOSCHANGED hands over an area in
 * which the element places itself. A FakeContainer stands in as parent and counts the relayout
 * requests and text changes it receives. The scaled tests need other DPI settings for the whole
 * process, so they run in a child process started from the ordinary suite.
 */
#include <gtest/gtest.h>

#include "ChildSuite.h"
#include "ElementFixtures.h"
#include "zywin/core/DpiAwarenessMgr.h"

namespace {

// RECT has no comparison operator; as text two rectangles can be compared at once and a failure
// shows all four sides.
std::string Str(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The message reads the available size and writes its answer into the same structure. It works on
// the by-value copy, so the caller's SIZE is unchanged. The text tests pass wParam 0 with an
// available size of zero to get the natural size, and 1 where the available size matters.
SIZE Measure(CZyWindow& e, WPARAM wParam, SIZE available) {
    e.SendElementMessage(CZyWindow::kMsgMeasure, wParam, reinterpret_cast<LPARAM>(&available));
    return available;
}

struct PosCase {
    const char* pos;
    SIZE available;
    SIZE measured;
};

void CheckPosMeasures(const PosCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const PosCase& c = cases[i];
        TestElement e;
        // Set before loading because pos values are scaled as they are read. At scale 1 the flag
        // makes no difference.
        e.SetDpiScaled(true);
        ASSERT_EQ(1, LoadFromXml(e, (std::string("<t pos=\"") + c.pos + "\"/>").c_str()));
        const SIZE s = Measure(e, 1, c.available);
        EXPECT_EQ(c.measured.cx, s.cx) << c.pos;
        EXPECT_EQ(c.measured.cy, s.cy) << c.pos;
    }
}

TEST(CZyWindowPos, MeasureAtScaleOne) {
    // The expected numbers are unscaled, so enabled DPI scaling would make every case below
    // meaningless.
    ASSERT_FALSE(DpiAwarenessMgr::Instance().IsEnabled());
    // A leading | counts from the middle and a minus from the far edge. In 101 pixels the middle
    // is 50, so |-10 to |10 spans 40 to 60, which is 20. In 930 pixels -400 to -0 spans 530 to
    // 930, which is 400; -0 is the far edge and not zero. With w100 the right side is 10 + 100.
    // Reversed sides give a negative size (1 - 5 = -4), and a fifth value has no effect.
    const PosCase cases[] = {
        {"10,20,30,40", {0, 0}, {20, 20}},
        {"|-10,0,|10,20", {101, 50}, {20, 20}},
        {"5,5,1,1", {0, 0}, {-4, -4}},
        {"-400,0,-0,40", {930, 580}, {400, 40}},
        {"0,91,-0,-0", {930, 580}, {930, 489}},
        {"10,10,w100,h20", {0, 0}, {100, 20}},
        {"10,20,30,40,50", {0, 0}, {20, 20}},
    };
    CheckPosMeasures(cases, sizeof(cases) / sizeof(cases[0]));
}

// Scale 1.5: a copy of this program whose DPI settings ask for 144 DPI in debug mode.
TEST(CZyWindowPos, AtScaleOneAndAHalf) {
    // The scale is 144 / 96 = 1.5, which is also in the list of supported rates, and the copy's
    // file name matches the process name in the settings. googletest skips suites with the
    // DISABLED_ prefix in a plain run, which keeps the scaled tests out of this process.
    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"data\\dpiconfig.ini",
                             "[basesetting]\r\nswitch=0\r\nmode=2\r\ndebug=1\r\ndebugdpi=144\r\n"
                             "supportrate=1.0|1.2|1.5\r\nsupportprocess=uielemdpi\r\n"));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"uielemdpi.exe", "DISABLED_InChildScaled.*"));
}

TEST(DISABLED_InChildScaled, PosItemsScaled) {
    ASSERT_TRUE(DpiAwarenessMgr::Instance().IsEnabled());
    ASSERT_FLOAT_EQ(1.5f, DpiAwarenessMgr::Instance().GetScale());
    TestElement e;
    e.SetDpiScaled(true);
    ASSERT_EQ(1, LoadFromXml(e, "<t pos=\"10,20,30,40\"/>"));
    // The items are held already scaled: 10, 20, 30 and 40 times 1.5.
    const int stored[] = {15, 30, 45, 60};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stored[i], e.GetPosItem(i).value) << i;

    // For w100 the sum is formed first and scaled afterwards: (10 + 100) * 1.5 = 165, less the
    // scaled left side 15, gives 150. The available size is not scaled: in 930 pixels -400 becomes
    // -600 and spans 330 to 930.
    const PosCase cases[] = {
        {"10,20,30,40", {0, 0}, {30, 30}},
        {"|-10,0,|10,20", {101, 50}, {30, 30}},
        {"10,10,w100,h20", {0, 0}, {150, 30}},  // the additions use the values as written
        {"-400,0,-0,40", {930, 580}, {600, 60}},
    };
    CheckPosMeasures(cases, sizeof(cases) / sizeof(cases[0]));

    // An element without the DPI flag keeps its values.
    TestElement plain;
    ASSERT_EQ(1, LoadFromXml(plain, "<t pos=\"10,20,30,40\"/>"));
    EXPECT_EQ(10, plain.GetPosItem(0).value);
}

// Lengths are multiplied by 1.5 and truncated, so 7 becomes 10. The width -2 is a marker for
// taking the available width and must survive unscaled; multiplied, it would turn into -3 and lose
// that meaning.
TEST(DISABLED_InChildScaled, LayoutParametersScaled) {
    TestElement e;
    e.SetDpiScaled(true);
    ASSERT_EQ(1, LoadFromXml(e, "<t layout_margin_left=\"10\" layout_margin_top=\"3\" layout_width=\"-2\" "
                                "layout_height=\"50\" layout_min_width=\"7\" layout_max_height=\"100\" "
                                "layout_place_holder=\"4\" layout_float=\"3\"/>"));
    const ZyWin::ZyLayoutParam& lp = e.GetLayoutParam();
    EXPECT_EQ(15, lp.marginLeft);
    EXPECT_EQ(4, lp.marginTop);  // 4.5 truncated
    EXPECT_EQ(-2, lp.width);
    EXPECT_EQ(75, lp.height);
    EXPECT_EQ(10, lp.minWidth);
    EXPECT_EQ(150, lp.maxHeight);
    EXPECT_EQ(6, lp.placeHolder);
    EXPECT_EQ(3, lp.isFloat);  // not a length
    EXPECT_EQ(0, e.SetAttribute("layout_width", "-3", TRUE));
    EXPECT_EQ(0, e.GetLayoutParam().width);  // any other negative value becomes 0
    // A width of 0 is a real size here and not a request for the available 300, and the height 75
    // is kept although just 20 is available.
    const SIZE s = Measure(e, 1, SIZE{300, 20});
    EXPECT_EQ(0, s.cx);
    EXPECT_EQ(75, s.cy);
}

TEST(DISABLED_InChildScaled, ChildInheritsDpiFlag) {
    FakeContainer parent;
    parent.SetDpiScaled(true);
    // The child never gets the flag itself; it has it through the parent's handle.
    TestElement child;
    child.SetParentHandle(parent.GetHandle());
    EXPECT_TRUE(child.IsDpiScaled());
    EXPECT_EQ(15, child.ScaleByDpi(10));
    EXPECT_EQ(10, child.UnscaleByDpi(15));
    // Truncation means the two conversions do not always undo each other: 10 becomes 6, and 6
    // scaled again is 9.
    EXPECT_EQ(6, child.UnscaleByDpi(10));  // 6.67 truncated
    TestElement orphan;
    EXPECT_FALSE(orphan.IsDpiScaled());
    EXPECT_EQ(10, orphan.ScaleByDpi(10));
}

TEST(CZyWindowLayout, RelayoutOncePerRealChange) {
    FakeContainer parent;
    // The answer the container gives to a placement request: position 5,6 and an area of 200 x
    // 100.
    parent.placeArea = WINDOWPOS{nullptr, nullptr, 5, 6, 200, 100, 0};
    TestElement e;
    e.SetParentHandle(parent.GetHandle());
    ASSERT_EQ(1, LoadFromXml(e, "<t layout_width=\"20\" layout_height=\"10\" pos=\"0,0\"/>"));
    EXPECT_EQ(0, parent.placeCount);  // nothing while loading

    EXPECT_EQ(0, e.SetAttribute("layout_width", "30", FALSE));
    EXPECT_EQ(1, parent.placeCount);
    // The position comes from the container and the size from the layout attributes: 5 + 30 = 35
    // and 6 + 10 = 16.
    EXPECT_EQ("5,6,35,16", Str(e.Rect()));
    EXPECT_EQ(0, e.SetAttribute("layout_width", "30", FALSE));
    EXPECT_EQ(1, parent.placeCount);  // the same value again
    EXPECT_EQ(0, e.SetAttribute("layout_margin_left", "2", FALSE));
    EXPECT_EQ(0, e.SetAttribute("layout_float", "1", FALSE));
    EXPECT_EQ(3, parent.placeCount);
    // Here 1 is the normal answer for pos, while the layout attributes answer 0. The new pos wins
    // over layout_width and supplies a size of 40 x 20; its own left and top are not added to the
    // container's 5,6.
    EXPECT_EQ(1, e.SetAttribute("pos", "1,2,41,22", FALSE));
    EXPECT_EQ(4, parent.placeCount);
    EXPECT_EQ("5,6,45,26", Str(e.Rect()));
    EXPECT_EQ(1, e.SetAttribute("pos", "", FALSE));  // an empty pos changes nothing
    EXPECT_EQ(4, parent.placeCount);

    // Without a container parent nothing is asked.
    TestElement orphan;
    EXPECT_EQ(0, orphan.SetAttribute("layout_width", "30", FALSE));
}

TEST(CZyWindowLayout, OwnPlacement) {
    // A position as a container would send it and the rectangle the element must take. With pos
    // "0,0,-10,-20" in an area of 300 x 200 at 10,20 the right side is 10 + (300 - 10) = 300 and
    // the bottom 20 + (200 - 20) = 200. The last case offers a width of -30, and the right side
    // stops at the left one.
    struct Case {
        const char* xml;
        WINDOWPOS pos;
        RECT rect;
    } cases[] = {
        // The exact-rectangle flag takes the rectangle as given.
        {"<t width=\"5\" height=\"5\"/>", {nullptr, nullptr, 1, 2, 30, 40, CZyWindow::kPosExactRect}, {1, 2, 31, 42}},
        {"<t width=\"full\" height=\"full\"/>", {nullptr, nullptr, 10, 20, 300, 200, 0}, {10, 20, 310, 220}},
        {"<t width=\"50\" height=\"8\"/>", {nullptr, nullptr, 10, 20, 300, 200, 0}, {10, 20, 60, 28}},
        {"<t pos=\"0,0,-10,-20\"/>", {nullptr, nullptr, 10, 20, 300, 200, 0}, {10, 20, 300, 200}},
        {"<t layout_width=\"-2\" layout_height=\"12\"/>", {nullptr, nullptr, 3, 4, 90, 60, 0}, {3, 4, 93, 16}},
        // A full side never ends before its start.
        {"<t width=\"full\" height=\"3\"/>", {nullptr, nullptr, 10, 20, -30, 0, 0}, {10, 20, 10, 23}},
    };
    for (const Case& c : cases) {
        TestElement e;
        ASSERT_EQ(1, LoadFromXml(e, c.xml));
        e.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&c.pos));
        EXPECT_EQ(Str(c.rect), Str(e.Rect())) << c.xml;
    }
}

TEST(CZyWindowMeasure, ByLayoutSize) {
    TestElement e;
    ASSERT_EQ(1, LoadFromXml(e, "<t layout_width=\"-2\" layout_height=\"50\">some text</t>"));
    // The width -2 takes the available 300, while the fixed height 50 is not limited by the
    // available 20.
    SIZE s = Measure(e, 1, SIZE{300, 20});
    EXPECT_EQ(300, s.cx);
    EXPECT_EQ(50, s.cy);

    TestElement textHeight;
    ASSERT_EQ(1, LoadFromXml(textHeight, "<t layout_width=\"-2\">some text</t>"));
    s = Measure(textHeight, 1, SIZE{300, 200});
    EXPECT_EQ(300, s.cx);
    EXPECT_GT(s.cy, 0);
    EXPECT_LT(s.cy, 200);
}

TEST(CZyWindowMeasure, ByTextRelations) {
    UseStyles("<style><class name=\"m\" x-margin=\"4\" y-margin=\"2\"/>"
              "<class name=\"wrap\" textmode=\"10\"/>"
              "<class name=\"hov\" hoverfont=\"0A00\"/></style>");
    // A new element per call keeps one measurement from influencing the next. Results are compared
    // with each other and not with fixed pixel counts, because text sizes depend on the installed
    // fonts.
    auto measureText = [](const char* xml, WPARAM wParam, SIZE available) {
        TestElement e;
        LoadFromXml(e, xml);
        return Measure(e, wParam, available);
    };
    const SIZE shortText = measureText("<t>abc</t>", 0, SIZE{0, 0});
    const SIZE longText = measureText("<t>abcabcabcabc</t>", 0, SIZE{0, 0});
    EXPECT_GT(shortText.cx, 0);
    EXPECT_GT(longText.cx, shortText.cx);
    EXPECT_EQ(shortText.cy, longText.cy);

    const SIZE margins = measureText("<t class=\"m\">abc</t>", 0, SIZE{0, 0});
    // A margin counts on both sides: twice 4 in width and twice 2 in height.
    EXPECT_EQ(shortText.cx + 8, margins.cx);
    EXPECT_EQ(shortText.cy + 4, margins.cy);

    // The maximum applies after the margins.
    const SIZE capped = measureText("<t class=\"m\" layout_max_width=\"20\">abcabcabcabcabc</t>", 0, SIZE{0, 0});
    EXPECT_EQ(20, capped.cx);

    // Word breaks wrap inside the available width.
    const SIZE oneLine = measureText("<t class=\"wrap\">word word word word</t>", 1, SIZE{1000, 100});
    const SIZE wrapped = measureText("<t class=\"wrap\">word word word word</t>", 1, SIZE{oneLine.cx / 2, 100});
    EXPECT_GT(wrapped.cy, oneLine.cy);
    EXPECT_LE(wrapped.cx, oneLine.cx / 2);

    // Empty text contributes nothing in either direction, which leaves the bare margins, 8 x 4.
    const SIZE empty = measureText("<t class=\"m\"></t>", 0, SIZE{0, 0});
    EXPECT_EQ(8, empty.cx);
    EXPECT_EQ(4, empty.cy);
}

TEST(CZyWindowMeasure, ByGdiplusText) {
    UseStyles("<style><class name=\"g\" gdipluscalctxt=\"1\"/><class name=\"gm\" gdipluscalctxt=\"1\" "
              "x-margin=\"5\" y-margin=\"3\"/></style>");
    auto measureText = [](const char* xml) {
        TestElement e;
        LoadFromXml(e, xml);
        return Measure(e, 1, SIZE{1000, 100});
    };
    const SIZE shortText = measureText("<t class=\"g\" layout_height=\"-2\">abc</t>");
    const SIZE longText = measureText("<t class=\"g\" layout_height=\"-2\">abcabcabcabc</t>");
    EXPECT_GT(shortText.cx, 0);
    EXPECT_GT(longText.cx, shortText.cx);
    EXPECT_EQ(100, longText.cy);  // the available height
    const SIZE margins = measureText("<t class=\"gm\" layout_height=\"-2\">abc</t>");
    EXPECT_EQ(shortText.cx + 10, margins.cx);
    // Without layout_height the height comes from the text again instead of from the available
    // 100.
    const SIZE textHeight = measureText("<t class=\"g\">abc</t>");
    EXPECT_GT(textHeight.cy, 0);
    EXPECT_LT(textHeight.cy, 100);
}

TEST(CZyWindowMeasure, HoverFontOfElementOrAncestor) {
    UseStyles("<style><class name=\"hov\" hoverfont=\"0A00\"/></style>");
    TestElement plain, hovered;
    LoadFromXml(plain, "<t class=\"hov\">measure me</t>");
    LoadFromXml(hovered, "<t class=\"hov\">measure me</t>");
    // The state alone switches to the hover font; no mouse message is needed.
    hovered.ModifyState(CZyWindow::kStateHover, 0);
    const SIZE a = Measure(plain, 0, SIZE{0, 0});
    const SIZE b = Measure(hovered, 0, SIZE{0, 0});
    EXPECT_GT(b.cx, a.cx);
    EXPECT_GT(b.cy, a.cy);

    FakeContainer parent;
    LoadFromXml(parent, "<c class=\"hov\"/>");
    TestElement child;
    child.SetParentHandle(parent.GetHandle());
    LoadFromXml(child, "<t>measure me</t>");
    // The child has no class of its own and the parent is not in the hover state. The child's
    // state combined with the parent's hover font must give the same width as the directly styled
    // element.
    child.ModifyState(CZyWindow::kStateHover, 0);
    EXPECT_EQ(b.cx, Measure(child, 0, SIZE{0, 0}).cx);
}

TEST(CZyWindowMeasure, SetInnerTextRemeasures) {
    FakeContainer parent;
    TestElement autoSized;
    autoSized.SetParentHandle(parent.GetHandle());
    ASSERT_EQ(1, LoadFromXml(autoSized, "<t>a</t>"));
    // Loading has already sized the element to its text, so this is the width of the short text.
    const LONG before = autoSized.Rect().right;
    EXPECT_EQ(0, autoSized.SetInnerText(L"a much longer text"));
    EXPECT_GT(autoSized.Rect().right, before);
    EXPECT_EQ(std::vector<std::string>{"text"}, parent.changes);

    TestElement fixed;
    fixed.SetParentHandle(parent.GetHandle());
    ASSERT_EQ(1, LoadFromXml(fixed, "<t width=\"10\" height=\"10\">a</t>"));
    fixed.SetInnerText(L"changed");
    EXPECT_EQ(CString(L"changed"), fixed.GetText());
    EXPECT_EQ(10, fixed.Rect().right);
    // Both elements share the parent, so a count still at 1 means the fixed-size element reported
    // no change.
    EXPECT_EQ(1u, parent.changes.size());
}

}  // namespace
