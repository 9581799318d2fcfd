// The scroll window: one content child, the two bars placed by the content's size, the
// wheel, mouse points turned into content coordinates, painting shifted by the bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerFixtures.h"
#include "ControlTestSupport.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyControlCreator.h"
#include "zywin/controls/CZyScrollWindow.h"
#include "zywin/controls/CZyWindowScollBar.h"
#include "zywin/core/ZyTagFactory.h"

using namespace containers_test;

namespace {

// An element that records the mouse messages it gets with their points.
class Probe : public CZyWindow {
public:
    // The tag is compared with the class's own name, so the cast to Probe after a lookup by id
    // rests on the markup having used "probe" for that id.
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "probe"; }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        // Each word of lParam goes through short so that a coordinate left of or above the origin
        // stays negative: 0xFFFF is recorded as -1, not 65535. Recording happens before the base
        // class handles the message, so the order in got is the order of arrival.
        if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
            got.push_back(Got{message, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        // WM_MOUSELEAVE lies outside the WM_MOUSEFIRST to WM_MOUSELAST range and carries no point,
        // so it is recorded separately with zeros.
        if (message == WM_MOUSELEAVE) got.push_back(Got{message, 0, 0});
        return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
    }
    struct Got {
        UINT message;
        int x, y;
    };
    std::vector<Got> got;
};

// Owns the creator and one scroll window at a time. Load replaces the window, so pointers to its
// bars, content or children from an earlier Load must not be used afterwards.
class ScrollWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBox();
        // The tag has to be registered before Load parses markup that contains it, because an
        // unknown tag produces no element.
        ZyTagFactory::Instance().Add("probe", ZyTagTable::New<Probe>);
        UseSkins({});
    }
    // The window from the creator (so its children may use every tag), loaded and placed.
    CZyScrollWindow* Load(const std::string& inner, RECT rect = RECT{0, 0, 400, 200},
                          const char* attributes = "") {
        window.reset(static_cast<CZyScrollWindow*>(creator.CreateControl("scrollwnd")));
        const std::string xml = std::string("<scrollwnd ") + attributes + ">" + inner + "</scrollwnd>";
        // EXPECT is used because the ASSERT macros return without a value and would not compile in
        // a function that returns a pointer. A failed load is therefore reported, but the test
        // goes on.
        EXPECT_EQ(1, LoadFromXml(*window, xml.c_str()));
        PlaceAt(*window, rect);
        return window.get();
    }
    // Fixed layout sizes make the content's extent independent of its children, so every scroll
    // maximum can be worked out from the two arguments.
    static std::string Content(int width, int height, const std::string& children = "") {
        return "<dlg layout_width=\"" + std::to_string(width) + "\" layout_height=\"" + std::to_string(height) +
               "\">" + children + "</dlg>";
    }
    // The signed delta travels in the high word of wParam, so -120 is sent as 0xFF88. The result
    // is 1 when a bar moved and 0 when nothing scrolled.
    LRESULT Wheel(int delta) {
        return window->SendElementMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                                          0);
    }
    void Mouse(UINT message, int x, int y) { window->SendElementMessage(message, 0, PointParam(x, y)); }

    // Members are destroyed in reverse order, so the creator outlives the window it made.
    CZyControlCreator creator;
    std::unique_ptr<CZyScrollWindow> window;
};

TEST_F(ScrollWindowTest, BarsFollowTheContentSize) {
    struct Case {
        int width, height;
        bool vertical, horizontal;
        // A null rectangle means the bar is expected to be hidden, and its placement is then not
        // checked.
        const char* verticalRect;
        const char* horizontalRect;
    };
    // Bars are 11 thick here, so a vertical bar starts at 400 - 11 = 389. When both show, each
    // gives up 11 at its far end and the corner stays free. Content of exactly 400x200 needs
    // neither bar.
    const Case cases[] = {
        {300, 1000, true, false, "389,0,400,200", nullptr},
        {600, 1000, true, true, "389,0,400,189", "0,189,389,200"},
        {600, 100, false, true, nullptr, "0,189,400,200"},
        {400, 200, false, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Load(Content(c.width, c.height));
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_NE(nullptr, window->GetContent()) << name;
        EXPECT_EQ("0,0," + std::to_string(c.width) + "," + std::to_string(c.height), Str(window->GetContent()->Rect()));
        CZyWindowScollBar* v = window->GetVerticalBar();
        CZyWindowScollBar* h = window->GetHorizontalBar();
        // Both bars exist even when the content fits; only their visibility changes.
        ASSERT_TRUE(v && h);
        EXPECT_FALSE(v->IsHorizontal());
        EXPECT_TRUE(h->IsHorizontal());
        EXPECT_EQ(c.vertical, v->IsVisible(false)) << name;
        EXPECT_EQ(c.horizontal, h->IsVisible(false)) << name;
        if (c.verticalRect) {
            EXPECT_EQ(c.verticalRect, Str(v->Rect())) << name;
        }
        if (c.horizontalRect) {
            EXPECT_EQ(c.horizontalRect, Str(h->Rect())) << name;
        }
        // The maximum is content size minus the full window size, even when the other bar covers
        // part of it: 1000 - 200 = 800 for 600x1000, not 811. Content smaller than the window
        // gives 0, not a negative range.
        EXPECT_EQ(std::max(0, c.height - 200), v->GetMax()) << name;
        EXPECT_EQ(std::max(0, c.width - 400), h->GetMax()) << name;
    }
}

TEST_F(ScrollWindowTest, OnlyTheFirstCreatableChildIsTheContent) {
    // The unknown tag is passed over, box 1 becomes the content and box 2 is dropped, which leaves
    // one child.
    Load("<nosuchtag/><box id=\"1\" layout_width=\"50\" layout_height=\"50\"/><box id=\"2\"/>");
    EXPECT_EQ(1, window->GetChildCount());
    ASSERT_NE(nullptr, window->GetContent());
    EXPECT_EQ(1, window->GetContent()->GetId());
    EXPECT_EQ(window->GetMsgWindow(), window->GetContent()->GetContainerHwnd());
    // The two lookups differ: FindChildById does not reach the content, while GetChildView does.
    EXPECT_EQ(nullptr, window->FindChildById(1));
    EXPECT_EQ(window->GetContent(), window->GetChildView(1));

    Load("<nosuchtag/>");
    EXPECT_EQ(nullptr, window->GetContent());
    EXPECT_EQ(0, Wheel(-120)) << "no content: the bars exist but nothing scrolls";
}

// One notch of 120 moves 65 by default, and the vertical bar is tried first. The horizontal bar
// takes over only when the vertical one cannot move further in that direction.
TEST_F(ScrollWindowTest, WheelMovesTheVerticalBarThenTheHorizontalOne) {
    Load(Content(600, 1000));
    CZyWindowScollBar* v = window->GetVerticalBar();
    CZyWindowScollBar* h = window->GetHorizontalBar();
    EXPECT_EQ(1, Wheel(-120));
    EXPECT_EQ(65, v->GetPos());
    // Two notches in one message count twice: 65 + 2 * 65 = 195.
    EXPECT_EQ(1, Wheel(-240));
    EXPECT_EQ(195, v->GetPos());
    EXPECT_EQ(1, Wheel(120));
    EXPECT_EQ(130, v->GetPos());
    // Small deltas never add up.
    EXPECT_EQ(0, Wheel(-60));
    EXPECT_EQ(0, Wheel(-60));
    EXPECT_EQ(130, v->GetPos());
    // At the bottom the horizontal bar moves instead.
    v->SetPos(800);
    EXPECT_EQ(1, Wheel(-120));
    EXPECT_EQ(800, v->GetPos());
    EXPECT_EQ(65, h->GetPos());
    // Ten notches ask for 650 from position 65, but the horizontal maximum is 600 - 400 = 200, so
    // the bar stops there and still reports a move.
    EXPECT_EQ(1, Wheel(-1200));
    EXPECT_EQ(200, h->GetPos());
    EXPECT_EQ(0, Wheel(-120)) << "both at their ends";
    // Up at the top moves the horizontal bar back.
    v->SetPos(0);
    EXPECT_EQ(1, Wheel(120));
    // One notch back from the end: 200 - 65 = 135.
    EXPECT_EQ(135, h->GetPos());
    h->SetPos(0);
    EXPECT_EQ(0, Wheel(120));

    Load(Content(600, 1000), RECT{0, 0, 400, 200}, "wheelmove=\"7\"");
    // With wheelmove set, even a delta of -1 moves the full 7, whereas -60 moved nothing under the
    // default step.
    EXPECT_EQ(1, Wheel(-1));
    EXPECT_EQ(7, window->GetVerticalBar()->GetPos());
}

TEST_F(ScrollWindowTest, MousePointsReachTheContentInContentCoordinates) {
    // The window is placed away from the origin, so the test fails if either the window offset or
    // the scroll position is left out of the conversion.
    Load(Content(300, 1000, "<probe id=\"5\" pos=\"0,150,100,200\"/>"), RECT{100, 50, 500, 250});
    window->GetVerticalBar()->SetPos(150);
    Probe* probe = static_cast<Probe*>(window->GetChildView(5));
    ASSERT_NE(nullptr, probe);

    // Window point 110,60 becomes 110 - 100 = 10 across and 60 - 50 + 150 = 160 down, which is
    // inside the probe's 150 to 200.
    Mouse(WM_MOUSEMOVE, 110, 60);
    EXPECT_EQ(probe->GetHandle(), window->GetHoveredHandle());
    EXPECT_TRUE(probe->GetState() & CZyWindow::kStateHover);
    Mouse(WM_LBUTTONDOWN, 110, 60);
    EXPECT_EQ(probe->GetHandle(), window->GetPressedHandle());
    EXPECT_TRUE(probe->GetState() & CZyWindow::kStatePushed);
    Mouse(WM_LBUTTONUP, 110, 60);
    EXPECT_FALSE(probe->GetState() & CZyWindow::kStatePushed);
    Mouse(WM_RBUTTONDOWN, 111, 61);
    Mouse(WM_RBUTTONUP, 111, 61);
    // Exactly five messages also shows that no leave was sent while the mouse stayed on the probe.
    ASSERT_EQ(5u, probe->got.size());
    const UINT expected[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(expected[i], probe->got[i].message) << i;
    EXPECT_EQ(10, probe->got[1].x);
    EXPECT_EQ(160, probe->got[1].y);
    EXPECT_EQ(11, probe->got[4].x);
    EXPECT_EQ(161, probe->got[4].y);

    // Moving off the probe takes its hover away.
    Mouse(WM_MOUSEMOVE, 110, 240);
    EXPECT_NE(probe->GetHandle(), window->GetHoveredHandle());
    EXPECT_FALSE(probe->GetState() & CZyWindow::kStateHover);
    EXPECT_EQ(static_cast<UINT>(WM_MOUSELEAVE), probe->got.back().message);

    // Unscrolled, the same window point lies above the probe.
    window->GetVerticalBar()->SetPos(0);
    probe->got.clear();
    // At scroll position 0 the point maps to y = 10, and the probe starts at 150.
    Mouse(WM_LBUTTONDOWN, 110, 60);
    EXPECT_TRUE(probe->got.empty());
}

TEST_F(ScrollWindowTest, PaintsTheContentShiftedByTheBars) {
    Load(Content(300, 1000,
                 "<box crbg=\"FF0000\" pos=\"0,0,300,150\"/><box crbg=\"0000FF\" pos=\"0,150,300,300\"/>"),
         RECT{10, 10, 410, 210});
    const DWORD white = Argb(255, 255, 255, 255), red = Argb(255, 255, 0, 0), blue = Argb(255, 0, 0, 255);
    PixelCanvas before(420, 220, white);
    EXPECT_TRUE(window->PaintRegion(before.Dc(), nullptr));
    EXPECT_EQ("", CheckBlockRgb(before.Bitmap(), 10, 10, 310, 160, red));
    // Only content rows 150 to 200 fit in the window, so blue ends at canvas row 210 although the
    // box is 150 high.
    EXPECT_EQ("", CheckBlockRgb(before.Bitmap(), 10, 160, 310, 210, blue));
    EXPECT_EQ("", CheckBlockRgb(before.Bitmap(), 0, 0, 420, 10, white));

    window->GetVerticalBar()->SetPos(150);
    PixelCanvas after(420, 220, white);
    window->PaintRegion(after.Dc(), nullptr);
    // Content row 150 is now drawn at the window's top, canvas row 10. Blue fills 150 rows, and
    // below it nothing covers the white canvas.
    EXPECT_EQ("", CheckBlockRgb(after.Bitmap(), 10, 10, 310, 160, blue));
    EXPECT_EQ("", CheckBlockRgb(after.Bitmap(), 10, 160, 310, 210, white));

    // An inner redraw rectangle comes back window-local.
    RECT local;
    const RECT inner = {0, 150, 300, 300};
    // The scroll position is subtracted, 150 - 150 = 0, but the window's own offset of 10 is not
    // added. Bars do not scroll, so the null rectangle below yields the bar's own rectangle
    // unchanged.
    ASSERT_TRUE(window->TranslateChildRect(window->GetContent(), &inner, &local));
    EXPECT_EQ("0,0,300,150", Str(local));
    ASSERT_TRUE(window->TranslateChildRect(window->GetVerticalBar(), nullptr, &local));
    EXPECT_EQ(Str(window->GetVerticalBar()->Rect()), Str(local));
}

TEST_F(ScrollWindowTest, AttributesAndDestroy) {
    Load(Content(600, 1000));
    EXPECT_EQ(1, window->SetAttribute("externline", "0", FALSE));
    EXPECT_EQ(1, window->SetAttribute("wheelmove", "5", FALSE));
    EXPECT_EQ(1, window->SetAttribute("scrollclass", "listscrollbar", FALSE));
    // An attribute the window does not accept returns E_FAIL, while accepted ones return 1.
    EXPECT_EQ(E_FAIL, window->SetAttribute("showscrollbar", "0", FALSE));
    EXPECT_TRUE(window->IsClass("scrollwnd"));
    // WM_DESTROY drops the bars and the content but not the C++ object, which the fixture still
    // owns. Later calls have to cope with null bars, as the wheel message below shows.
    window->SendElementMessage(WM_DESTROY, 0, 0);
    EXPECT_EQ(nullptr, window->GetVerticalBar());
    EXPECT_EQ(nullptr, window->GetContent());
    EXPECT_EQ(0, window->GetChildCount());
    EXPECT_EQ(0, Wheel(-120));

    // A bar tag that is no bar gives no bars: nothing is laid out or scrolled.
    Load(Content(600, 1000), RECT{0, 0, 400, 200}, "scrollclass=\"box\"");
    EXPECT_EQ(nullptr, window->GetVerticalBar());
    EXPECT_EQ(0, Wheel(-120));
}

}  // namespace
