/*
 * Checks a scroll bar element on its own, under a parent that records what the bar sends it.
 * Placement gives the bar its extent and SetRange gives it page and total; together they decide
 * visibility, maximum position and thumb rectangle. Mouse input then becomes pixel steps, which
 * are converted to positions, clamped and reported to the parent as signed changes. Most numbers
 * come from one setup: extent 100, page 100, total 1000, giving a thumb of 20, a track of 80 and a
 * maximum of 900. Painting is checked pixel by pixel on a bitmap.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ElementFixtures.h"
#include "ListTestSupport.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyWindowScollBar.h"
#include "zywin/controls/ZyListMessages.h"

namespace {

// MAKELPARAM keeps the low 16 bits of each coordinate, so the bar must read them back as signed.
// Otherwise a drag to -100 would arrive as 65436 and run to the wrong end.
LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

// A bar under a recording parent, placed along the right (vertical) or bottom
// (horizontal) edge of a 100-pixel owner, with a range.
struct BarFixture {
    // Orientation, placement and range are all set before a test reads the thumb, because its
    // rectangle depends on all three. The bar is 11 thick, from 89 to 100 across.
    BarFixture(int extent, int page, int total, bool horizontal = false) {
        bar.SetParentHandle(parent.GetHandle());
        bar.SetHorizontal(horizontal);
        WINDOWPOS pos = {};
        if (horizontal) pos = WINDOWPOS{nullptr, nullptr, 0, 89, extent, 11, 0};
        else pos = WINDOWPOS{nullptr, nullptr, 89, 0, 11, extent, 0};
        bar.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        bar.SetRange(page, total);
    }
    // The parent is declared first so that it outlives the bar, which holds its handle.
    RecordingElement parent;
    CZyWindowScollBar bar;
};

// Positions and lengths run along the bar, so the same numbers serve both orientations.
struct GeometryCase {
    int extent, page, total, position;
    bool visible;
    int maximum, thumbLength, thumbStart;
};

TEST(CZyWindowScollBar, RangeAndThumbGeometry) {
    // Thumb length is extent * page / total, but at least 20: 100 * 100 / 1000 = 10 becomes 20,
    // while 200 * 100 / 400 = 50 stays. The start is position * (extent - length) / maximum, so
    // 150 * 150 / 300 = 75.
    const GeometryCase cases[] = {
        {100, 100, 1000, 450, true, 900, 20, 40},   // minimum thumb length
        {100, 100, 1000, 0, true, 900, 20, 0},
        {100, 100, 1000, 900, true, 900, 20, 80},   // thumb ends at the bar's end
        {100, 100, 1000, 1, true, 900, 20, 1},      // 80/900 rounds up
        {200, 100, 400, 150, true, 300, 50, 75},
        {100, 100, 100, 0, false, 0, 0, 0},          // fits: hidden, parked at 0
        {100, 200, 100, 0, false, 0, 0, 0},          // total below page: maximum 0
        {100, 0, 0, 0, false, 0, 0, 0},              // empty content
    };
    for (bool horizontal : {false, true}) {
        for (const GeometryCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "extent " << c.extent << " page " << c.page << " total " << c.total
                                              << " pos " << c.position << " horizontal " << horizontal);
            BarFixture f(c.extent, c.page, c.total, horizontal);
            f.bar.SetPos(c.position);
            EXPECT_EQ(c.visible, f.bar.IsVisible(false));
            EXPECT_EQ(c.maximum, f.bar.GetMax());
            EXPECT_EQ(c.position, f.bar.GetPos());
            EXPECT_EQ(c.thumbLength, f.bar.GetThumbLength());
            // A hidden bar has thumb length 0, so its rectangles are not checked.
            if (!c.visible) continue;
            const RECT& t = f.bar.GetThumbRect();
            EXPECT_EQ(c.thumbStart, horizontal ? t.left : t.top);
            EXPECT_EQ(c.thumbStart + c.thumbLength, horizontal ? t.right : t.bottom);
            // Across the bar the thumb is inset by 2, the hit rectangle widened by 2.
            const RECT& h = f.bar.GetHitRect();
            // The bar spans 89 to 100 across, so the thumb spans 91 to 98 and the hit rectangle 87
            // to 102.
            if (horizontal) {
                EXPECT_EQ(91, t.top);
                EXPECT_EQ(98, t.bottom);
                EXPECT_EQ(87, h.top);
                EXPECT_EQ(102, h.bottom);
            } else {
                EXPECT_EQ(91, t.left);
                EXPECT_EQ(98, t.right);
                EXPECT_EQ(87, h.left);
                EXPECT_EQ(102, h.right);
            }
        }
    }
}

// The two calls treat a bad position differently: SetRange pulls the current position down to the
// new maximum, while SetPos leaves it alone when its argument is out of range.
TEST(CZyWindowScollBar, PositionIsClampedByANewRangeAndOutOfRangePositionsAreIgnored) {
    BarFixture f(100, 100, 1000);
    f.bar.SetPos(900);
    f.bar.SetRange(100, 500);
    // The new maximum is 500 - 100 = 400, so 900 is cut to 400.
    EXPECT_EQ(400, f.bar.GetPos());
    f.bar.SetPos(401);
    // If SetPos clamped, this call would move the bar to 0; the position staying at 400 shows that
    // it is ignored.
    f.bar.SetPos(-1);
    EXPECT_EQ(400, f.bar.GetPos());
    f.bar.SetRange(100, 50);
    // A total below the page gives maximum 0, which forces the position to 0 and hides the bar. A
    // larger range shows it again.
    EXPECT_EQ(0, f.bar.GetPos());
    EXPECT_FALSE(f.bar.IsVisible(false));
    f.bar.SetRange(100, 300);
    EXPECT_TRUE(f.bar.IsVisible(false));
}

TEST(CZyWindowScollBar, PixelAndPositionConversionsRoundAwayFromZero) {
    BarFixture f(100, 100, 1000);  // track 80, maximum 900
    // A pixel is worth 900 / 80 = 11.25 positions. 10 pixels give 112.5, rounded to 113, and 1
    // pixel gives 12; negative steps mirror this. Rounding away from zero keeps a nonzero step
    // from vanishing.
    const struct {
        int pixels, change;
    } cases[] = {{10, 113}, {-10, -113}, {1, 12}, {-1, -12}, {0, 0}, {80, 900}};
    for (const auto& c : cases) EXPECT_EQ(c.change, f.bar.PixelsToPos(c.pixels)) << c.pixels;
    // One position is only 80 / 900 of a pixel, yet it still counts as a whole one.
    EXPECT_EQ(-1, f.bar.PosToPixels(-1));
    EXPECT_EQ(40, f.bar.PosToPixels(450));
}

struct DragCase {
    const char* name;
    int start;        // bar position before
    int pressAt;      // along the bar
    int moveTo;       // along the bar, or -1 for no move
    int expected;     // position after
    // The change the parent is told about, which is the distance really moved after clamping.
    int reportedChange;
};

TEST(CZyWindowScollBar, ThumbDragAndTrackClicks) {
    // A drag moves by the pointer's distance from the press: 45 to 200 is 155 pixels, or 1744
    // positions, clamped to 450 more. A track click moves by the distance to the nearer thumb end:
    // with the thumb at 0 to 20, a click at 50 is 30 pixels, 337.5 rounded to 338. With the thumb
    // at 80 to 100 the same click gives -338.
    const DragCase cases[] = {
        {"drag thumb 10 down", 0, 5, 15, 113, 113},
        {"drag thumb 10 up", 450, 45, 35, 337, -113},
        {"drag past the end stops at the maximum", 450, 45, 200, 900, 450},
        {"drag past the start stops at 0", 450, 45, -100, 0, -450},
        {"click 30 below the thumb", 0, 50, -1, 338, 338},
        {"click 30 above the thumb", 900, 50, -1, 900 - 338, -338},
    };
    for (bool horizontal : {false, true}) {
        for (const DragCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (horizontal ? " (horizontal)" : ""));
            BarFixture f(100, 100, 1000, horizontal);
            f.bar.SetPos(c.start);
            // 94 lies within the thumb's 91 to 98 across the bar, so only the coordinate along the
            // bar decides between thumb and track.
            auto at = [&](int along) { return horizontal ? Point(along, 94) : Point(94, along); };
            f.bar.SendElementMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(c.pressAt));
            // -1 is reserved for no move, while -100 is a real coordinate before the bar's start.
            if (c.moveTo >= -100 && c.moveTo != -1) f.bar.SendElementMessage(WM_MOUSEMOVE, MK_LBUTTON, at(c.moveTo));
            EXPECT_EQ(c.expected, f.bar.GetPos());
            // The thumb follows the position and keeps its length.
            const RECT& t = f.bar.GetThumbRect();
            // The thumb is placed from the rounded position, not from the pointer: a 10 pixel drag
            // gives 113, and 113 * 80 / 900 rounds up to 11.
            EXPECT_EQ(f.bar.PosToPixels(c.expected), horizontal ? t.left : t.top);
            EXPECT_EQ(20, horizontal ? t.right - t.left : t.bottom - t.top);

            const auto changes = f.parent.Of(ZyMsgScrollChanged);
            // Pressing the thumb reports no scroll change by itself; the single one comes from the
            // move, or from the click on the track.
            ASSERT_EQ(1u, changes.size());
            // The change is signed but travels in the unsigned wParam, so the receiver has to cast
            // it back to get -113.
            EXPECT_EQ(c.reportedChange, static_cast<int>(static_cast<INT_PTR>(changes[0].wParam)));
            // A horizontal bar passes its own address and a vertical one passes 0, which lets a
            // parent with two bars tell them apart.
            EXPECT_EQ(horizontal ? reinterpret_cast<LPARAM>(&f.bar) : 0, changes[0].lParam);
            const auto buttons = f.parent.Of(ZyMsgScrollBarButton);
            ASSERT_EQ(1u, buttons.size());
            EXPECT_EQ(static_cast<WPARAM>(WM_LBUTTONDOWN), buttons[0].wParam);
        }
    }
}

// The parent hears of the new position before it hears of the button, so its button handler
// already sees the scrolled state.
TEST(CZyWindowScollBar, TrackClickComesBeforeTheButtonReport) {
    BarFixture f(100, 100, 1000);
    f.bar.SendElementMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(94, 50));
    ASSERT_EQ(2u, f.parent.messages.size());
    EXPECT_EQ(static_cast<UINT>(ZyMsgScrollChanged), f.parent.messages[0].message);
    EXPECT_EQ(static_cast<UINT>(ZyMsgScrollBarButton), f.parent.messages[1].message);
    EXPECT_EQ(CZyWindowScollBar::kDragTrack, f.bar.GetDragMode());
    // A move after a track click does not drag.
    f.bar.SendElementMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(94, 90));
    EXPECT_EQ(1u, f.parent.Of(ZyMsgScrollChanged).size());
}

TEST(CZyWindowScollBar, DragEndsOnReleaseOrLeave) {
    BarFixture f(100, 100, 1000);
    // The thumb covers 0 to 20 here, so a press at 10 starts a drag.
    f.bar.SendElementMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(92, 10));
    EXPECT_EQ(CZyWindowScollBar::kDragThumb, f.bar.GetDragMode());
    // Moves far outside the bar still drag (the owner keeps sending them).
    f.bar.SendElementMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(10, 20));
    // Only movement along the bar counts: from 10 to 20 is 10 pixels, or 113 positions, however
    // far x has gone.
    EXPECT_EQ(113, f.bar.GetPos());
    f.bar.SendElementMessage(WM_LBUTTONUP, 0, Point(10, 20));
    EXPECT_EQ(CZyWindowScollBar::kDragNone, f.bar.GetDragMode());
    const auto buttons = f.parent.Of(ZyMsgScrollBarButton);
    ASSERT_EQ(2u, buttons.size());
    EXPECT_EQ(static_cast<WPARAM>(WM_LBUTTONUP), buttons[1].wParam);
    // After the release the bar ignores moves, so the position stays at 113.
    f.bar.SendElementMessage(WM_MOUSEMOVE, 0, Point(10, 40));
    EXPECT_EQ(113, f.bar.GetPos());

    // At position 113 the thumb covers 11 to 31, so 12 is just inside it.
    f.bar.SendElementMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(94, 12));
    EXPECT_EQ(CZyWindowScollBar::kDragThumb, f.bar.GetDragMode());
    // Leaving ends the drag as a release does, so a drag cannot stay active when no button-up
    // arrives.
    f.bar.SendElementMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(CZyWindowScollBar::kDragNone, f.bar.GetDragMode());
}

TEST(CZyWindowScollBar, ZeroStepSendsNoChange) {
    BarFixture f(100, 100, 1000);
    // A step of 0 returns without any message, unlike a nonzero step that clamping reduces to
    // nothing.
    f.bar.ScrollByPixels(0);
    EXPECT_TRUE(f.parent.Of(ZyMsgScrollChanged).empty());
    // At the start a step towards it still reports, with a change of 0.
    f.bar.ScrollByPixels(-5);
    const auto changes = f.parent.Of(ZyMsgScrollChanged);
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(0u, changes[0].wParam);
}

TEST(CZyWindowScollBar, AttributesHitTestAndPermanentHide) {
    RecordingElement parent;
    CZyWindowScollBar bar;
    bar.SetParentHandle(parent.GetHandle());
    ASSERT_EQ(1, LoadFromXml(bar, "<listscrollbar barwidth=\"8\" barheight=\"9\" permanent_hide=\"1\"/>"));
    SIZE size = {0, 0};
    // The measure message fills the SIZE passed through lParam: barwidth becomes cx and barheight
    // becomes cy.
    bar.SendElementMessage(CZyWindow::kMsgMeasure, 1, reinterpret_cast<LPARAM>(&size));
    EXPECT_EQ(8, size.cx);
    EXPECT_EQ(9, size.cy);
    EXPECT_TRUE(bar.IsClass("listscrollbar"));
    // The whole class name has to match; a prefix is not enough.
    EXPECT_FALSE(bar.IsClass("listscrollba"));

    WINDOWPOS pos = {nullptr, nullptr, 92, 0, 8, 100, 0};
    bar.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    bar.SetRange(100, 1000);
    EXPECT_TRUE(bar.IsPermanentHide());
    // The point lies on the thumb, yet a permanently hidden bar returns no handle, so the mouse
    // passes it by.
    EXPECT_EQ(0u, bar.HitTest(95, 10, 0));
    PixelCanvas canvas(100, 100);
    EXPECT_FALSE(bar.PaintRegion(canvas.Dc(), nullptr));
    // It still scrolls for its owner.
    bar.ScrollByPixels(10);
    // Hiding leaves the geometry intact: 10 pixels on the 80 pixel track are still 113 positions.
    EXPECT_EQ(113, bar.GetPos());

    bar.SetPermanentHide(false);
    // The bar spans 92 to 100, so the hit area spans 90 to 102, with the right edge excluded. It
    // is not widened along the bar, so y = 100 misses.
    EXPECT_EQ(bar.GetHandle(), bar.HitTest(90, 10, 0));   // 2 pixels beside the bar
    EXPECT_EQ(bar.GetHandle(), bar.HitTest(101, 99, 0));
    EXPECT_EQ(0u, bar.HitTest(89, 10, 0));
    EXPECT_EQ(0u, bar.HitTest(95, 100, 0));
}

TEST(CZyWindowScollBar, ThumbPaintingColoursAndEnds) {
    // The thumb is drawn with GDI+, which has to be started before anything is painted.
    EnsureGdiplus();
    RecordingElement parent;
    CZyWindowScollBar bar;
    bar.SetParentHandle(parent.GetHandle());
    ASSERT_EQ(1, LoadFromXml(bar, "<listscrollbar color_bar=\"FFFF0000\" color_bar_hv=\"FF0000FF\" rectanglebar=\"1\"/>"));
    WINDOWPOS pos = {nullptr, nullptr, 89, 0, 11, 100, 0};
    bar.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    bar.SetRange(100, 1000);  // thumb 0..20, drawn from 2 below the top

    PixelCanvas canvas(100, 100);
    ASSERT_TRUE(bar.PaintRegion(canvas.Dc(), nullptr));
    // A canvas made without a fill colour starts at 0, so 0 here means the bar drew nothing on
    // that pixel.
    EXPECT_EQ(0u, canvas.At(94, 0));
    EXPECT_EQ(0u, canvas.At(94, 1));
    EXPECT_EQ(Argb(255, 255, 0, 0), canvas.At(94, 6));
    EXPECT_EQ(Argb(255, 255, 0, 0), canvas.At(94, 15));
    EXPECT_EQ(0u, canvas.At(94, 30));
    EXPECT_EQ(0u, canvas.At(90, 10));  // the inset across the bar stays clear
    EXPECT_EQ(0u, canvas.At(99, 10));

    // The hover state switches the thumb to color_bar_hv. A fresh canvas keeps the earlier red
    // from hiding a paint that did nothing.
    bar.ModifyState(CZyWindow::kStateHover, 0);
    PixelCanvas hovered(100, 100);
    bar.PaintRegion(hovered.Dc(), nullptr);
    EXPECT_EQ(Argb(255, 0, 0, 255), hovered.At(94, 10));

    // A region that misses the bar paints nothing.
    HRGN elsewhere = CreateRectRgn(0, 0, 50, 50);
    EXPECT_FALSE(bar.PaintRegion(hovered.Dc(), elsewhere));
    DeleteObject(elsewhere);
}

TEST(CZyWindowScollBar, BorderIsDrawnOnlyWithAlpha) {
    EnsureGdiplus();
    // The first two hex digits are the alpha. 00FFFFFF has full green but no alpha, so it would
    // show up in the scan only if alpha were ignored.
    for (const char* border : {"00FFFFFF", "FF00FF00"}) {
        RecordingElement parent;
        CZyWindowScollBar bar;
        bar.SetParentHandle(parent.GetHandle());
        const std::string xml =
            std::string("<listscrollbar color_bar=\"00000000\" color_bar_border=\"") + border + "\"/>";
        ASSERT_EQ(1, LoadFromXml(bar, xml.c_str()));
        WINDOWPOS pos = {nullptr, nullptr, 89, 0, 11, 100, 0};
        bar.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        bar.SetRange(100, 200);
        PixelCanvas canvas(100, 100);
        bar.PaintRegion(canvas.Dc(), nullptr);
        bool anyGreen = false;
        for (int y = 0; y < 100; ++y)
            for (int x = 85; x < 100; ++x) anyGreen = anyGreen || ((canvas.At(x, y) >> 8) & 0xFF) > 0x40;
        EXPECT_EQ(border[0] == 'F', anyGreen) << border;
    }
}

}  // namespace
