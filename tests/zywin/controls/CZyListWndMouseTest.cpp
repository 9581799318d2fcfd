/*
 * Checks how a list turns mouse messages into row state and numbered host events. Each test builds
 * a ListHarness from XML, sends messages through Mouse or straight to the list element, then reads
 * the list, its rows and what the host recorded: events, tips and redraws. Order matters, since
 * hover, press and drag carry over from one message to the next. In the expected lists 21 is a
 * row's enter, 22 its press, 23 its click, 24 and 25 the right press and release, 26 the leave and
 * 27 the double click.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ElementFixtures.h"
#include "ListHarness.h"
#include "zywin/controls/ZyListNotify.h"
#include "zywin/core/ZyItemMessages.h"

namespace {

using E = ZyListNotify;
using Events = std::vector<int>;

// Rows 1..10 of 30 in a list at (10, 20), 100 x 100. Row k (from 0) spans host y
// 20 + 30k .. 50 + 30k before scrolling.
const int kX = 40;
// The point lies 10 pixels below the row's top edge, so RowY(1) is 60 inside 50..80. Scrolling is
// not considered: in a scrolled list the same y falls on a later row.
int RowY(int row) { return 20 + 30 * row + 10; }

// Styles that make the rows repaint on hover and push, so their redraws can be seen.
void UseStateStyles() {
    UseStyles("<style><class name=\"st\" crbg=\"FFFFFF\" crbghover=\"EEEEEE\" crbgpush=\"DDDDDD\"/></style>");
}

TEST(CZyListWndMouse, HoverEntersOnceAndLeavesWhenMovingToAnotherRow) {
    ListHarness h(RowsXml(10, 30).c_str());
    h.Mouse(WM_MOUSEMOVE, kX, RowY(0));
    h.Mouse(WM_MOUSEMOVE, kX + 5, RowY(0) + 3);
    EXPECT_EQ(Events({E::kRowEnter}), h.host.Events());
    EXPECT_EQ(h.Row(0)->GetHandle(), h.List().GetHoveredHandle());
    EXPECT_TRUE(h.Row(0)->GetState() & CZyWindow::kStateHover);
    h.Mouse(WM_MOUSEMOVE, kX, RowY(1));
    // Crossing rows reports the old row's leave before the new row's enter.
    EXPECT_EQ(Events({21, 26, 21}), h.host.Events());
    EXPECT_FALSE(h.Row(0)->GetState() & CZyWindow::kStateHover);
    EXPECT_TRUE(h.Row(1)->GetState() & CZyWindow::kStateHover);
    // A tip goes to the host with each new hovered child.
    EXPECT_EQ(2u, h.host.tips.size());
    // Leaving every child: one leave, no tip.
    h.Mouse(WM_MOUSEMOVE, 200, 200);
    // The second move outside finds no hovered row any more, so it must not add another leave.
    h.Mouse(WM_MOUSEMOVE, 201, 200);
    EXPECT_EQ(Events({21, 26, 21, 26}), h.host.Events());
    EXPECT_EQ(0u, h.List().GetHoveredHandle());
    EXPECT_EQ(2u, h.host.tips.size());
}

TEST(CZyListWndMouse, NotifyRecordOfARow) {
    ListHarness h(RowsXml(10, 30).c_str());
    // There is no move before the press, and no enter is expected: a press alone does not report
    // hover. Record 0 is the press and record 1, examined below, is the click.
    h.Mouse(WM_LBUTTONDOWN, kX, RowY(2), MK_LBUTTON);
    h.Mouse(WM_LBUTTONUP, kX, RowY(2));
    ASSERT_EQ(Events({22, 23}), h.host.Events());
    const ReceivedListNotify& n = h.host.notifies[1];
    EXPECT_EQ(static_cast<HWND>(h.host), n.window);
    EXPECT_EQ(-1, n.idFrom);
    EXPECT_EQ(14u, n.code);
    EXPECT_EQ(7, n.listId);
    // The index counts from 0 while the ids in the XML count from 1, so the third row has index 2
    // and id 3.
    EXPECT_EQ(2, n.index);
    EXPECT_EQ("listwnd", n.listClass);
    EXPECT_EQ(3, n.childId);
    EXPECT_EQ("listitem", n.childClass);
    EXPECT_FALSE(h.Row(2)->GetState() & CZyWindow::kStatePushed);
}

TEST(CZyListWndMouse, PressOnOneRowReleaseOnAnother) {
    UseStateStyles();
    ListHarness h(RowsXml(10, 30, "class=\"st\"").c_str());
    h.Mouse(WM_MOUSEMOVE, kX, RowY(0));
    h.Mouse(WM_LBUTTONDOWN, kX, RowY(0), MK_LBUTTON);
    EXPECT_TRUE(h.Row(0)->GetState() & CZyWindow::kStatePushed);
    // The pressed row gets the moves; hover does not change while the button is held.
    h.Mouse(WM_MOUSEMOVE, kX, RowY(1), MK_LBUTTON);
    EXPECT_EQ(h.Row(0)->GetHandle(), h.List().GetHoveredHandle());
    h.Mouse(WM_LBUTTONUP, kX, RowY(1));
    // The release over row 1 gives row 0 a leave (26) in place of a click (23). Row 1 gets no
    // enter, although the pointer is over it; hover stays empty until another move.
    EXPECT_EQ(Events({21, 22, 26}), h.host.Events());
    EXPECT_EQ(0u, h.Row(0)->GetState() & (CZyWindow::kStatePushed | CZyWindow::kStateHover));
    EXPECT_EQ(0u, h.List().GetHoveredHandle());
    EXPECT_EQ(0u, h.List().GetPressedHandle());
}

TEST(CZyListWndMouse, DisabledRowReportsButTakesNoHoverNorPress) {
    ListHarness h(RowsXml(10, 30).c_str());
    h.Row(1)->ModifyState(CZyWindow::kStateDisabled, 0);
    h.Mouse(WM_MOUSEMOVE, kX, RowY(1));
    // The enter is reported for a disabled row, but the hover bit stays clear. Code that reacts to
    // event 21 can't assume the row looks hovered.
    EXPECT_EQ(Events({21}), h.host.Events());
    EXPECT_FALSE(h.Row(1)->GetState() & CZyWindow::kStateHover);
    h.Mouse(WM_LBUTTONDOWN, kX, RowY(1), MK_LBUTTON);
    h.Mouse(WM_LBUTTONUP, kX, RowY(1));
    EXPECT_EQ(0u, h.List().GetPressedHandle());
    h.Mouse(WM_RBUTTONDOWN, kX, RowY(1));
    h.Mouse(WM_RBUTTONUP, kX, RowY(1));
    h.Mouse(WM_LBUTTONDBLCLK, kX, RowY(1));
    // The left press and release add neither 22 nor 23, while the right button and the double
    // click are still reported.
    EXPECT_EQ(Events({21, 24, 25, 27}), h.host.Events());
}

TEST(CZyListWndMouse, RightButtonReportsOnlyOnTheSameRow) {
    ListHarness h(RowsXml(10, 30).c_str());
    h.Mouse(WM_RBUTTONDOWN, kX, RowY(0));
    // A right release counts only on the row that took the right press. Row 0 was pressed, so
    // neither release on row 1 gives a 25; the pair on row 3 does.
    h.Mouse(WM_RBUTTONUP, kX, RowY(1));
    h.Mouse(WM_RBUTTONUP, kX, RowY(1));
    h.Mouse(WM_RBUTTONDOWN, kX, RowY(3));
    h.Mouse(WM_RBUTTONUP, kX, RowY(3));
    EXPECT_EQ(Events({24, 24, 25}), h.host.Events());
    EXPECT_EQ(3, h.host.notifies.back().index);
}

TEST(CZyListWndMouse, LeavingTheListWhilePressed) {
    ListHarness h(RowsXml(10, 30).c_str());
    h.Mouse(WM_MOUSEMOVE, kX, RowY(0));
    h.Mouse(WM_LBUTTONDOWN, kX, RowY(0), MK_LBUTTON);
    // The leave must end the press as well as the hover, with a single 26 for the row that was
    // both. If the press survived, the later move over row 1 would still go to row 0 and report no
    // enter.
    h.List().SendElementMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Events({21, 22, 26}), h.host.Events());
    EXPECT_EQ(0u, h.Row(0)->GetState() & (CZyWindow::kStatePushed | CZyWindow::kStateHover));
    // Without a press the hovered row reports the leave; a second leave reports nothing.
    h.Mouse(WM_MOUSEMOVE, kX, RowY(1));
    h.List().SendElementMessage(WM_MOUSELEAVE, 0, 0);
    h.List().SendElementMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Events({21, 22, 26, 21, 26}), h.host.Events());
}

TEST(CZyListWndMouse, StateChangesAreRedrawnOnlyWhenTheLookDependsOnThem) {
    UseStateStyles();
    // The style is registered, but these rows do not name it, so the hover bit changes without a
    // repaint.
    ListHarness styled(RowsXml(10, 30, "").c_str());
    // Rows without a state style: no redraw for the hover.
    styled.Mouse(WM_MOUSEMOVE, kX, RowY(0));
    EXPECT_TRUE(styled.host.redraws.empty());

    std::string xml = "<listwnd>";
    for (int i = 0; i < 5; ++i) xml += "<listitem height=\"30\" class=\"st\"/>";
    ListHarness h((xml + "</listwnd>").c_str());
    h.Mouse(WM_MOUSEMOVE, kX, RowY(1));
    ASSERT_EQ(1u, h.host.redraws.size());
    // Row 1 spans 50..80 in host coordinates; only that row is redrawn, over the full list width
    // of 10..110.
    EXPECT_EQ((RECT{10, 50, 110, 80}), h.host.redraws[0]);
}

TEST(CZyListWndMouse, BarEvents) {
    ListHarness h(RowsXml(10, 30).c_str());
    // x 104 is within the bar at the right edge of the list, which ends at 110. Bar events use
    // their own codes and carry index -1, since no row is involved.
    h.Mouse(WM_MOUSEMOVE, 104, 25);
    h.Mouse(WM_LBUTTONDOWN, 104, 25, MK_LBUTTON);
    h.Mouse(WM_LBUTTONUP, 104, 25);
    h.Mouse(WM_LBUTTONDBLCLK, 104, 25);
    EXPECT_EQ(Events({5, 2, 1, 7}), h.host.Events());
    for (const ReceivedListNotify& n : h.host.notifies) {
        EXPECT_EQ(-1, n.index);
        EXPECT_EQ("listscrollbar", n.childClass);
    }
}

// One content drag. The expected end is startPos plus the press y minus the last move's y, kept
// within 0 and the maximum. Ten rows of 30 in a view of 100 give a maximum of 300 - 100 = 200.
struct DragCase {
    const char* name;
    int startPos;
    std::vector<int> moves;  // host y of the moves after pressing at RowY(1)
    int endPos;
};

TEST(CZyListWndMouse, ContentDrag) {
    // Case two would reach 150 + 80 = 230 and stops at 200. In case three the first two moves
    // can't scroll below 0 and must not shift the anchor: the last move, at y 50 against the press
    // at 60, gives 10. Anchoring anew at each move would give 30.
    const DragCase cases[] = {
        {"drag up by 30 scrolls 30", 0, {RowY(1) - 30}, 30},
        {"bounded by the maximum", 150, {RowY(1) - 80}, 200},
        {"drag down at the start keeps the anchor", 0, {RowY(1) + 20, RowY(1) + 5, RowY(1) - 10}, 10},
        {"drag down scrolls back", 100, {RowY(1) + 40}, 60},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseStateStyles();
        ListHarness h(RowsXml(10, 30, "scrollbymousedragmove=\"1\" class=\"st\"").c_str());
        h.List().SetScrollPos(c.startPos, true);
        const int pressY = RowY(1);
        // Finds the row under the press from the scrolled content: with startPos 150 it is (60 -
        // 20 + 150) / 30 = 6.
        const int row = (pressY - 20 + c.startPos) / 30;
        // Hover comes first so that the drag has both bits, hover and pushed, to drop.
        h.Mouse(WM_MOUSEMOVE, kX, pressY);
        h.Mouse(WM_LBUTTONDOWN, kX, pressY, MK_LBUTTON);
        EXPECT_TRUE(h.List().IsDragPending());
        // Discards the enter and press events, leaving only what the drag itself reports.
        h.host.Clear();
        for (int y : c.moves) h.Mouse(WM_MOUSEMOVE, kX, y, MK_LBUTTON);
        EXPECT_EQ(c.endPos, h.Bar()->GetPos());
        // Row rectangles are relative to the list and move with the scroll position: at 30, row 0
        // starts at -30.
        EXPECT_EQ(-c.endPos, h.Row(0)->Rect().top);
        const bool moved = c.endPos != c.startPos;
        // The drag drops hover and press without events.
        EXPECT_TRUE(h.host.Events().empty());
        EXPECT_EQ(moved, 0u == (h.Row(row)->GetState() & (CZyWindow::kStatePushed | CZyWindow::kStateHover)));
        h.Mouse(WM_LBUTTONUP, kX, c.moves.back());
        EXPECT_FALSE(h.List().IsDragPending());
        for (int e : h.host.Events()) EXPECT_NE(23, e) << "a drag reports no click";
    }
}

TEST(CZyListWndMouse, DragThatNeverMovedIsAPlainClick) {
    ListHarness h(RowsXml(10, 30, "scrollbymousedragmove=\"1\"").c_str());
    h.Mouse(WM_LBUTTONDOWN, kX, RowY(1), MK_LBUTTON);
    h.Mouse(WM_MOUSEMOVE, kX, RowY(1) + 5, MK_LBUTTON);  // towards the start at 0: nothing
    // y 65 is still in row 1, and the drag never scrolled, so the press is intact and the release
    // completes a click.
    h.Mouse(WM_LBUTTONUP, kX, RowY(1) + 5);
    EXPECT_EQ(Events({22, 23}), h.host.Events());
}

TEST(CZyListWndMouse, PressOnTheBarArmsNoContentDrag) {
    ListHarness h(RowsXml(10, 30, "scrollbymousedragmove=\"1\"").c_str());
    h.Mouse(WM_LBUTTONDOWN, 104, 25, MK_LBUTTON);
    // The bar handles its own thumb drag; arming the content drag too would let one gesture scroll
    // the list in two ways.
    EXPECT_FALSE(h.List().IsDragPending());
    EXPECT_EQ(CZyWindowScollBar::kDragThumb, h.Bar()->GetDragMode());
}

TEST(CZyListWndMouse, RowsThatAreGoneCountAsNoChild) {
    ListHarness h(RowsXml(3, 30).c_str());
    h.Mouse(WM_MOUSEMOVE, kX, RowY(0));
    h.Mouse(WM_LBUTTONDOWN, kX, RowY(0), MK_LBUTTON);
    // The rows are replaced while the first one is pressed and hovered.
    LoadFromXml(h.List(), RowsXml(3, 30).c_str());
    // The new rows need a layout before the mouse can find them.
    h.Place(RECT{10, 20, 110, 120});
    h.host.Clear();
    h.Mouse(WM_LBUTTONUP, kX, RowY(0));
    h.List().SendElementMessage(WM_MOUSELEAVE, 0, 0);
    // The list still remembers the pressed and hovered row by handle. Those rows no longer exist,
    // so the release and the leave must find nothing to report on, not fall through to the new row
    // at the same place.
    EXPECT_TRUE(h.host.Events().empty());
    h.Mouse(WM_MOUSEMOVE, kX, RowY(1));
    EXPECT_EQ(Events({21}), h.host.Events());
}

TEST(CZyListWndMouse, CursorAndTipOfTheHoveredRow) {
    ListHarness h("<listwnd tip=\"list tip\"><listitem height=\"30\" tip=\"row tip\"/></listwnd>");
    EXPECT_EQ(CString(L"list tip"), h.List().GetTipText());
    h.Mouse(WM_MOUSEMOVE, kX, RowY(0));
    EXPECT_EQ(CString(L"row tip"), h.List().GetTipText());
    EXPECT_EQ(std::vector<std::wstring>{L"row tip"}, h.host.tips);
    EXPECT_EQ(1, h.List().SendElementMessage(WM_SETCURSOR, 0, 0));
}

TEST(CZyListWndMouse, ItemMessagesGoToTheChildUnderThePoint) {
    ListHarness h(RowsXml(3, 30).c_str());
    // Into row 0, then row 1: row 0 is told that the hover changed.
    h.List().SendElementMessage(ZyItemMouseMoveMessage, MAKELPARAM(kX, RowY(0)), 5);
    h.List().SendElementMessage(ZyItemMouseMoveMessage, MAKELPARAM(kX, RowY(1)), 5);
    // The rows pass them on to their children: the rec of row 0 got the move at its
    // row-local point, then the hover change.
    RecordingElement* rec0 = h.Rec(0);
    const auto moves = rec0->Of(ZyItemMouseMoveMessage);
    ASSERT_EQ(0u, moves.size()) << "the point (30, 10) of row 0 misses its rec at (5, 5, 25, 15)";
    // The list converts the host point to the row's own coordinates. Host (20, 90) less the row's
    // origin (10, 80) is (10, 10), which lies in the rec; the 5 in lParam passes through
    // unchanged.
    h.List().SendElementMessage(ZyItemMouseMoveMessage, MAKELPARAM(10 + 10, RowY(2)), 5);
    RecordingElement* rec2 = h.Rec(2);
    const auto moves2 = rec2->Of(ZyItemMouseMoveMessage);
    ASSERT_EQ(1u, moves2.size());
    EXPECT_EQ(static_cast<WPARAM>(MAKELPARAM(10, 10)), moves2[0].wParam);
    EXPECT_EQ(5, moves2[0].lParam);
    h.List().SendElementMessage(ZyItemMouseLeaveMessage, MAKELPARAM(10 + 12, RowY(2)), 0);
    const auto leaves = rec2->Of(ZyItemMouseLeaveMessage);
    ASSERT_EQ(1u, leaves.size());
    EXPECT_EQ(static_cast<WPARAM>(MAKELPARAM(12, 10)), leaves[0].wParam);
}

}  // namespace
