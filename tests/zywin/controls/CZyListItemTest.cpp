/*
 * Exercises a list row, mostly inside a list that a harness loads from XML, and checks what the
 * row passes down to its children and up to the host. Mouse messages go in at host coordinates,
 * are shifted by the corners of the list and the row, and reach the child under the point; the
 * notifications are then read back from the recording host in order of arrival. Other tests call
 * the row directly to measure, place or paint it. Hover, press and pending layout persist in the
 * row, so the order of messages within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ElementFixtures.h"
#include "ListHarness.h"
#include "PixelCanvas.h"
#include "zywin/controls/ZyListNotify.h"

namespace {

using Events = std::vector<int>;

// One row of 40 at the top of a list at (10, 20): children "a" (id 11) at row-local
// (0..20, 0..20), "b" (id 12) at (30..50, 0..20), "z" (id 0) at (60..80, 0..20).
const char* kRowXml =
    "<listwnd id=\"7\"><listitem id=\"3\" height=\"40\">"
    "<rec id=\"11\" pos=\"0,0,20,20\"/><rec id=\"12\" pos=\"30,0,50,20\"/><rec pos=\"60,0,80,20\"/>"
    "</listitem></listwnd>";

// These two hold for the first row of an unscrolled list, whose corner is the list's corner:
// row-local (35, 10) becomes host (45, 30). A lower or scrolled row would need its own top added.
int HostX(int rowX) { return 10 + rowX; }
int HostY(int rowY) { return 20 + rowY; }

// The last long-form record.
const ReceivedListNotify& LastLong(const RecordingHost& host) {
    // Static, so that the returned reference stays valid when no record matches. Otherwise the
    // reference points into host.notifies and should be read before further messages add records
    // there.
    static const ReceivedListNotify none = {};
    for (auto it = host.notifies.rbegin(); it != host.notifies.rend(); ++it)
        if (it->longForm) return *it;
    return none;
}

// The long-form events, without the list's own row events.
Events ItemEvents(const RecordingHost& host) {
    // Order of arrival is kept, because the tests compare whole sequences and not just which
    // events occurred.
    Events out;
    for (const ReceivedListNotify& n : host.notifies)
        if (n.longForm) out.push_back(n.event);
    return out;
}

TEST(CZyListItem, AttributesAndMeasure) {
    // Height and width default to 0 when absent, so a row with just a height measures {0, height}.
    const struct {
        const char* xml;
        SIZE measured;
    } cases[] = {
        {"<listitem height=\"30\" width=\"12\"/>", {12, 30}},
        {"<listitem height=\"0\"/>", {0, 0}},
        {"<listitem height=\"-5\"/>", {0, 0}},      // negative ignored
        {"<listitem height=\"25px\"/>", {0, 25}},   // leading digits
    };
    for (const auto& c : cases) {
        CZyListItem row;
        ASSERT_EQ(1, LoadFromXml(row, c.xml));
        // Filled with 99 so that the cases expecting {0, 0} fail if the measure message writes
        // nothing.
        SIZE size = {99, 99};
        row.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
        EXPECT_EQ(c.measured.cx, size.cx) << c.xml;
        EXPECT_EQ(c.measured.cy, size.cy) << c.xml;
    }
    // The return codes differ by attribute: "viewvisible" answers 1, "height" answers 0, and an
    // unknown name answers E_FAIL.
    CZyListItem row;
    EXPECT_EQ(1, row.SetAttribute("viewvisible", "1", FALSE));
    EXPECT_EQ(1, row.GetViewVisible());
    EXPECT_EQ(0, row.SetAttribute("height", "10", FALSE));
    EXPECT_EQ(E_FAIL, row.SetAttribute("nosuch", "1", FALSE));
    // The caller owns what NewIfTag makes, hence the unique_ptr. The tag must match as a whole:
    // "listitem2" begins with the right name and still yields null.
    std::unique_ptr<CZyWindow> made(CZyListItem::NewIfTag("listitem"));
    EXPECT_NE(nullptr, dynamic_cast<CZyListItem*>(made.get()));
    EXPECT_EQ(nullptr, CZyListItem::NewIfTag("listitem2"));
}

TEST(CZyListItem, HeightChangeRelaysTheListOut) {
    // The rows start at 0, 30 and 60. Growing the first to 50 pushes the others to 50 and 80 with
    // no layout call from the test, so the attribute change itself must make the list place its
    // rows again.
    ListHarness h(RowsXml(3, 30).c_str());
    h.Row(0)->SetAttribute("height", "50", FALSE);
    EXPECT_EQ(50, h.Row(1)->Rect().top);
    EXPECT_EQ(80, h.Row(2)->Rect().top);
}

TEST(CZyListItem, PlacementOfChildrenByPosAndMargins) {
    // The margins shrink the 100 x 40 row to (4, 3, 96, 37), and positions count from that inner
    // box. "-10" is measured back from the far edge, 96 - 10 = 86, and "-0" is that edge itself,
    // unlike "0". "|" measures from the centre, here (50, 20), so "|-5" to "|5" gives 45..55
    // across and 15..25 down.
    UseStyles("<style><class name=\"m\" x-margin=\"4\" y-margin=\"3\"/></style>");
    ListHarness h(
        "<listwnd><listitem height=\"40\" class=\"m\">"
        "<rec pos=\"0,0,10,10\"/><rec pos=\"-10,-10,-0,-0\"/><rec pos=\"|-5,|-5,|5,|5\"/></listitem></listwnd>");
    EXPECT_EQ((RECT{4, 3, 14, 13}), h.Inner(0, 0)->Rect());
    EXPECT_EQ((RECT{86, 27, 96, 37}), h.Inner(0, 1)->Rect());
    EXPECT_EQ((RECT{45, 15, 55, 25}), h.Inner(0, 2)->Rect());
}

TEST(CZyListItem, LayoutPendingUntilInView) {
    CZyListItem row;
    RecordingElement* child = new RecordingElement;
    LoadFromXml(*child, "<rec pos=\"5,5,10,10\"/>");
    ASSERT_TRUE(row.AddChild(child));
    // The steps run on one row and build on each other: the pending layout left by the first two
    // is what makes the third place the child. The fourth is the same move with nothing pending,
    // so the child must hear nothing.
    const struct {
        int viewVisible;
        UINT flags;
        bool placesChildren;
        bool pendingAfter;
    } steps[] = {
        {0, 0, false, true},                             // full placement out of view
        {0, CZyWindow::kPosExactRect, false, true},      // scroll move, still out
        {1, CZyWindow::kPosExactRect, true, false},      // scrolled into view
        {1, CZyWindow::kPosExactRect, false, false},     // scroll move, already laid out
        {1, 0, true, false},                             // full placement in view
    };
    for (const auto& s : steps) {
        row.SetAttribute("viewvisible", s.viewVisible ? "1" : "0", TRUE);
        // Cleared after the attribute change, so that what is counted comes from the position
        // message alone.
        child->messages.clear();
        // WINDOWPOS carries a position and a size, not two corners: y 10 with height 30 gives a
        // bottom of 40.
        WINDOWPOS pos = {nullptr, nullptr, 0, 10, 100, 30, s.flags};
        row.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        EXPECT_EQ((RECT{0, 10, 100, 40}), row.Rect());
        EXPECT_EQ(s.placesChildren, !child->Of(WM_WINDOWPOSCHANGED).empty());
        EXPECT_EQ(s.pendingAfter, row.IsLayoutPending());
    }
}

TEST(CZyListItem, ChildEventsOfTheRow) {
    ListHarness h(kRowXml);
    const int y = HostY(10);
    // Every move over a child with an id reports 101; leaving it 106.
    h.Mouse(WM_MOUSEMOVE, HostX(5), y);
    h.Mouse(WM_MOUSEMOVE, HostX(6), y);
    h.Mouse(WM_MOUSEMOVE, HostX(35), y);
    h.Mouse(WM_MOUSEMOVE, HostX(25), y);  // between the children
    // The new child's move comes before the old one's leave.
    EXPECT_EQ(Events({101, 101, 101, 106, 106}), ItemEvents(h.host));
    EXPECT_EQ(2u, h.Rec(0)->Of(WM_MOUSEMOVE).size());
    EXPECT_EQ(1u, h.Rec(0)->Of(WM_MOUSELEAVE).size());
    // The last record is the leave of "b", which is why the element id is 12 although the mouse is
    // over nothing by now. The record names three levels: the list (7), the row (3) and the
    // element in the row (12).
    const ReceivedListNotify& n = LastLong(h.host);
    EXPECT_EQ(h.List().GetMsgWindow(), n.window);
    EXPECT_EQ(-1, n.idFrom);
    EXPECT_EQ(7, n.listId);
    EXPECT_EQ(0, n.index);
    EXPECT_EQ("listwnd", n.listClass);
    EXPECT_EQ(3, n.childId);
    EXPECT_EQ("listitem", n.childClass);
    EXPECT_EQ(12, n.elementId);
    EXPECT_EQ("recording", n.elementClass);
    EXPECT_EQ(0, n.checked);
    EXPECT_EQ(0, n.uniqueId);
}

TEST(CZyListItem, ClicksRightClicksAndDoubleClicks) {
    ListHarness h(kRowXml);
    const int y = HostY(10);
    // No WM_MOUSEMOVE is sent in this test, so no 101 or 106 mixes with the button events. The
    // releases lie one pixel from the presses but on the same child, which still counts as a
    // click.
    h.Mouse(WM_LBUTTONDOWN, HostX(5), y, MK_LBUTTON);
    EXPECT_TRUE(h.Rec(0)->GetState() & CZyWindow::kStatePushed);
    h.Mouse(WM_LBUTTONUP, HostX(6), y);
    h.Mouse(WM_RBUTTONDOWN, HostX(35), y);
    h.Mouse(WM_RBUTTONUP, HostX(36), y);
    h.Mouse(WM_LBUTTONDBLCLK, HostX(35), y);
    EXPECT_EQ(Events({102, 103, 104, 105, 107}), ItemEvents(h.host));
    // The children got the messages at row-local points.
    const auto downs = h.Rec(0)->Of(WM_LBUTTONDOWN);
    ASSERT_EQ(1u, downs.size());
    // Host (15, 30) less the list's corner (10, 20) and the row's (0, 0) leaves (5, 10).
    EXPECT_EQ(MAKELPARAM(5, 10), downs[0].lParam);
    EXPECT_EQ(static_cast<WPARAM>(MK_LBUTTON), downs[0].wParam);
    EXPECT_EQ(1u, h.Rec(0, 1)->Of(WM_RBUTTONUP).size());
    EXPECT_EQ(1u, h.Rec(0, 1)->Of(WM_LBUTTONDBLCLK).size());
}

TEST(CZyListItem, PressOnOneChildReleaseOnAnother) {
    ListHarness h(kRowXml);
    const int y = HostY(10);
    h.Mouse(WM_MOUSEMOVE, HostX(5), y);
    h.Mouse(WM_LBUTTONDOWN, HostX(5), y, MK_LBUTTON);
    // The release goes to the pressed child, not to the one under the mouse. "a" gets the
    // button-up and a leave, so 106 takes the place of the click event 103.
    h.Mouse(WM_LBUTTONUP, HostX(35), y);
    EXPECT_EQ(Events({101, 102, 106}), ItemEvents(h.host));
    EXPECT_EQ(1u, h.Rec(0)->Of(WM_LBUTTONUP).size());
    EXPECT_EQ(1u, h.Rec(0)->Of(WM_MOUSELEAVE).size());
    EXPECT_EQ(0u, h.Rec(0)->GetState() & (CZyWindow::kStatePushed | CZyWindow::kStateHover));
    // The point is over "b", yet nothing is hovered: the release clears the hover, and it takes a
    // later move to set it again.
    EXPECT_EQ(0u, h.Row(0)->GetHoveredHandle());
}

TEST(CZyListItem, ChildWithoutIdGetsStatesButNoEvents) {
    ListHarness h(kRowXml);
    const int y = HostY(10);
    // Host events need a non-zero id, while states and messages do not. The third child spans
    // 60..80 and has no id, so it goes through hover, press and release while the host hears
    // nothing about it.
    h.Mouse(WM_MOUSEMOVE, HostX(65), y);
    EXPECT_TRUE(h.Rec(0, 2)->GetState() & CZyWindow::kStateHover);
    h.Mouse(WM_LBUTTONDOWN, HostX(65), y, MK_LBUTTON);
    EXPECT_TRUE(h.Rec(0, 2)->GetState() & CZyWindow::kStatePushed);
    h.Mouse(WM_LBUTTONUP, HostX(65), y);
    EXPECT_EQ(1u, h.Rec(0, 2)->Of(WM_LBUTTONUP).size());
    EXPECT_TRUE(ItemEvents(h.host).empty());
}

// A child without id pressed and released elsewhere is left once and hovered again when
// the mouse comes straight back.
TEST(CZyListItem, ChildWithoutIdReleasedElsewhereIsNotLeftTwice) {
    // With no events to count for a child without id, the test counts the WM_MOUSELEAVE messages
    // it received. Row-local x 90 lies past the last child, which ends at 80.
    ListHarness h(kRowXml);
    const int y = HostY(10);
    h.Mouse(WM_MOUSEMOVE, HostX(65), y);
    h.Mouse(WM_LBUTTONDOWN, HostX(65), y, MK_LBUTTON);
    h.Mouse(WM_LBUTTONUP, HostX(90), y);
    EXPECT_EQ(1u, h.Rec(0, 2)->Of(WM_MOUSELEAVE).size());
    EXPECT_EQ(0u, h.Row(0)->GetHoveredHandle());
    // The release has already sent the leave and cleared the hovered handle. A handle left behind
    // would make this move send a second leave.
    h.Mouse(WM_MOUSEMOVE, HostX(90), y);  // over nothing
    EXPECT_EQ(1u, h.Rec(0, 2)->Of(WM_MOUSELEAVE).size());
    h.Mouse(WM_MOUSEMOVE, HostX(65), y);
    EXPECT_TRUE(h.Rec(0, 2)->GetState() & CZyWindow::kStateHover);
    EXPECT_EQ(h.Rec(0, 2)->GetHandle(), h.Row(0)->GetHoveredHandle());
    // Straight back without a move between: hovered again too.
    h.Mouse(WM_LBUTTONDOWN, HostX(65), y, MK_LBUTTON);
    h.Mouse(WM_LBUTTONUP, HostX(90), y);
    h.Mouse(WM_MOUSEMOVE, HostX(66), y);
    EXPECT_TRUE(h.Rec(0, 2)->GetState() & CZyWindow::kStateHover);
    // One leave for each of the two presses released elsewhere; the total runs over the whole
    // test.
    EXPECT_EQ(2u, h.Rec(0, 2)->Of(WM_MOUSELEAVE).size());
    EXPECT_TRUE(ItemEvents(h.host).empty());
}

TEST(CZyListItem, LinkChildOpensNoClickEvent) {
    // Not a web address: the link is refused and still no click is reported.
    ListHarness h(
        "<listwnd><listitem id=\"1\" height=\"40\"><rec id=\"5\" href=\"calc.exe\" pos=\"0,0,20,20\"/>"
        "</listitem></listwnd>");
    // Press and release hit the same child, which gives 102 and 103 for a child without "href".
    // Here the link takes the place of the click, so 102 stands alone.
    h.Mouse(WM_LBUTTONDOWN, HostX(5), HostY(5), MK_LBUTTON);
    h.Mouse(WM_LBUTTONUP, HostX(5), HostY(5));
    EXPECT_EQ(Events({102}), ItemEvents(h.host));
}

TEST(CZyListItem, CheckBoxReportsItsStateAndUniqueId) {
    ListHarness h(
        "<listwnd><listitem id=\"1\" height=\"40\"><check id=\"5\" unique_id=\"77\" pos=\"0,0,20,20\"/>"
        "</listitem></listwnd>");
    // The state is set directly, so no click event comes before the move whose record is examined.
    h.Inner(0)->ModifyState(CZyWindow::kStateChecked, 0);
    h.Mouse(WM_MOUSEMOVE, HostX(5), HostY(5));
    // Stops here if nothing was reported, since LastLong would then return its blank record.
    ASSERT_FALSE(ItemEvents(h.host).empty());
    const ReceivedListNotify& n = LastLong(h.host);
    EXPECT_EQ("check", n.elementClass);
    EXPECT_EQ(1, n.checked);
    EXPECT_EQ(77, n.uniqueId);
}

TEST(CZyListItem, MouseLeaveOfTheRow) {
    ListHarness h(kRowXml);
    const int y = HostY(10);
    h.Mouse(WM_MOUSEMOVE, HostX(5), y);
    h.Mouse(WM_LBUTTONDOWN, HostX(5), y, MK_LBUTTON);
    // Sent to the row itself while the button is down. The leave must be passed on to the child
    // and must end the press as well: a pressed handle left behind would tie a later release to a
    // child the mouse has left.
    h.Row(0)->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Events({101, 102, 106}), ItemEvents(h.host));
    EXPECT_EQ(0u, h.Rec(0)->GetState() & (CZyWindow::kStatePushed | CZyWindow::kStateHover));
    EXPECT_EQ(0u, h.Row(0)->GetPressedHandle());
}

TEST(CZyListItem, TipOfTheHoveredChild) {
    ListHarness h(
        "<listwnd><listitem height=\"40\" tip=\"row\"><rec id=\"1\" tip=\"inner\" pos=\"0,0,20,20\"/>"
        "</listitem></listwnd>");
    // The row's own tip applies until a child with a tip is hovered. The list answers with the
    // same text, so the host can ask the list without knowing about rows or children.
    EXPECT_EQ(CString(L"row"), h.Row(0)->GetTipText());
    h.Mouse(WM_MOUSEMOVE, HostX(5), HostY(5));
    EXPECT_EQ(CString(L"inner"), h.Row(0)->GetTipText());
    EXPECT_EQ(CString(L"inner"), h.List().GetTipText());
    // The row's tip change reaches the host through the message window.
    ASSERT_FALSE(h.host.tips.empty());
    EXPECT_EQ(L"inner", h.host.tips.back());
}

TEST(CZyListItem, HitTestOfChildren) {
    ListHarness h(
        "<listwnd><listitem height=\"40\"><rec id=\"1\" pos=\"0,0,50,20\"/><rec id=\"2\" pos=\"10,0,30,20\"/>"
        "<rec id=\"3\" pos=\"10,0,30,20\" transparent=\"1\"/></listitem>"
        "<listitem height=\"40\" onlydrawchild=\"1\"><rec id=\"4\" pos=\"0,0,50,20\"/></listitem></listwnd>");
    // All three children cover (15, 5). The third is last in order but transparent, so it is
    // passed over and the second wins over the first.
    EXPECT_EQ(h.Inner(0, 1)->GetHandle(), h.Row(0)->HitTestChild(15, 5, 1));  // later child on top
    EXPECT_EQ(h.Inner(0, 0)->GetHandle(), h.Row(0)->HitTestChild(40, 5, 1));
    EXPECT_EQ(0u, h.Row(0)->HitTestChild(40, 30, 1));
    // The point lies inside the child, but a row with "onlydrawchild" offers no child as a target.
    EXPECT_EQ(0u, h.Row(1)->HitTestChild(5, 5, 1));
    // The row is one target for the list.
    EXPECT_EQ(h.Row(0)->GetHandle(), h.Row(0)->HitTest(15, 5, 0));
}

TEST(CZyListItem, PaintingInRowCoordinates) {
    EnsureGdiplus();
    // GDI+ fills keep their alpha in the buffered bitmap; plain GDI fills would not.
    UseStyles("<style><class name=\"row\" crbg=\"0000FF\" bggdiplus=\"1\"/>"
              "<class name=\"red\" crbg=\"FF0000\" bggdiplus=\"1\"/></style>");
    ListHarness h(
        "<listwnd><listitem height=\"40\" class=\"row\"><rec class=\"red\" pos=\"10,10,30,20\"/></listitem>"
        "</listwnd>");
    CZyListItem* row = h.Row(0);
    // Moved away from the origin so that a missing or doubled offset shows in the pixels. The
    // child at row-local (10, 10, 30, 20) must appear at (30, 40, 50, 50).
    row->SetRect(RECT{20, 30, 120, 70});
    PixelCanvas canvas(150, 100, Argb(255, 9, 9, 9));
    ASSERT_TRUE(row->PaintRegion(canvas.Dc(), nullptr));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 20, 30, 30, 70, Argb(255, 0, 0, 255)));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 30, 40, 50, 50, Argb(255, 255, 0, 0)));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 150, 30, Argb(255, 9, 9, 9)));
    // A region cuts the row.
    PixelCanvas cut(150, 100, Argb(255, 9, 9, 9));
    // The cut at x 40 runs through the child, so its left half is painted and its right half keeps
    // the canvas colour. The test owns both regions and deletes them after the last paint that
    // uses them.
    HRGN region = CreateRectRgn(0, 0, 40, 100);
    ASSERT_TRUE(row->PaintRegion(cut.Dc(), region));
    EXPECT_EQ("", CheckBlockRgb(cut.Bitmap(), 20, 30, 30, 70, Argb(255, 0, 0, 255)));
    EXPECT_EQ("", CheckBlockRgb(cut.Bitmap(), 30, 40, 40, 50, Argb(255, 255, 0, 0)));
    EXPECT_EQ("", CheckBlockRgb(cut.Bitmap(), 40, 30, 120, 70, Argb(255, 9, 9, 9)));
    HRGN elsewhere = CreateRectRgn(0, 0, 10, 10);
    EXPECT_FALSE(row->PaintRegion(cut.Dc(), elsewhere));
    DeleteObject(region);
    DeleteObject(elsewhere);

    // Direct painting treats the DC's origin as the row's corner.
    PixelCanvas direct(100, 40, Argb(255, 9, 9, 9));
    ASSERT_TRUE(row->PaintDirect(direct.Dc(), nullptr));
    EXPECT_EQ("", CheckBlockRgb(direct.Bitmap(), 10, 10, 30, 20, Argb(255, 255, 0, 0)));
    EXPECT_EQ("", CheckBlockRgb(direct.Bitmap(), 0, 0, 10, 40, Argb(255, 0, 0, 255)));

    // Buffered painting blends the row at its corner.
    PixelCanvas buffered(150, 100, Argb(255, 9, 9, 9));
    ASSERT_TRUE(row->PaintRegionBuffered(buffered.Dc(), nullptr));
    // The point (40, 45) lies inside the red child. Limits replace exact values because blending
    // may shift the channels a little.
    const DWORD inner = buffered.At(40, 45);
    EXPECT_GT((inner >> 16) & 0xFF, 0xF0u);
    EXPECT_LT(inner & 0xFF, 0x40u);
    EXPECT_EQ("", CheckBlockRgb(buffered.Bitmap(), 0, 0, 150, 30, Argb(255, 9, 9, 9)));
}

// Pixels of the block whose colour channels differ from the background's.
int Inked(PixelCanvas& canvas, const RECT& r, DWORD background) {
    // Alpha is masked off because plain GDI drawing does not maintain it. The comparison adds 1
    // for a differing pixel and 0 for an equal one.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += (canvas.At(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
    return n;
}

// A row whose element WM_PAINT draws its text, as an element draws it: in its rectangle.
class TextRow : public CZyListItem {
public:
    // The element's WM_PAINT carries the device context in wParam. TRUE marks the message as
    // handled; other messages must still reach the base class, which does the row's layout and
    // mouse work.
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_PAINT) return CZyListItem::HandleMessage(window, message, wParam, lParam, result);
        PaintText(reinterpret_cast<HDC>(wParam));
        result = 0;
        return TRUE;
    }
};

// The row's own paint lands in the row's rectangle in every way of painting the row.
TEST(CZyListItem, OwnTextIsPaintedInTheRow) {
    UseStyles("<style><class name=\"row\" crbg=\"FFFFFF\" crtext=\"000000\" textmode=\"36\"/></style>");
    TextRow row;
    ASSERT_EQ(1, LoadFromXml(row, "<listitem height=\"30\" class=\"row\">WWWW</listitem>"));
    // Far from the origin on purpose. If the row's offset were applied twice, the text would start
    // near (200, 120), which the last check, over everything right of x 180, would find in the
    // buffered case.
    const RECT at = {100, 60, 180, 90};
    row.SetRect(at);
    const DWORD back = Argb(255, 255, 255, 255);
    PixelCanvas canvas(300, 200, Argb(255, 9, 9, 9));
    ASSERT_TRUE(row.PaintRegion(canvas.Dc(), nullptr));
    EXPECT_GT(Inked(canvas, at, back), 0) << "in the list";
    // The canvas is exactly the size of the row, so text drawn at the row's list position would
    // miss it altogether.
    PixelCanvas direct(80, 30, Argb(255, 9, 9, 9));
    ASSERT_TRUE(row.PaintDirect(direct.Dc(), nullptr));
    EXPECT_GT(Inked(direct, RECT{0, 0, 80, 30}, back), 0) << "direct";
    PixelCanvas buffered(300, 200, Argb(255, 9, 9, 9));
    ASSERT_TRUE(row.PaintRegionBuffered(buffered.Dc(), nullptr));
    EXPECT_GT(Inked(buffered, at, back), 0) << "buffered";
    EXPECT_EQ("", CheckBlockRgb(buffered.Bitmap(), 180, 0, 300, 200, Argb(255, 9, 9, 9)));
}

}  // namespace
