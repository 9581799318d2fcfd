/*
 * Checks a list control as a whole: which tags it keeps on loading, where it puts rows and scroll
 * bar, how scrolling moves them, and how its hidden message window passes messages on to the host.
 * The harness loads the XML into a host at (10, 20), by default 100 x 100. The bar's position is
 * the shared state: wheel, drag and the scroll methods change it, and the rows are then placed at
 * their content offset minus that position. Several tests therefore compare the bar's position
 * with the rows' rectangles. Painting is checked on pixels at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementFixtures.h"
#include "ListHarness.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyControlCreator.h"
#include "zywin/controls/ZyListMessages.h"
#include "zywin/controls/ZyListNotify.h"
#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyRedrawNotify.h"

namespace {

// The tops are list-local and signed: a row scrolled past the upper edge has a negative one.
std::vector<LONG> RowTops(ListHarness& h) {
    std::vector<LONG> tops;
    for (int i = 0; i < h.List().GetChildCount(); ++i) tops.push_back(h.Row(i)->Rect().top);
    return tops;
}

TEST(CZyListWnd, LoadingKeepsRowsOnlyAndMakesTheBar) {
    // Of the four children, the dialog and the unknown tag are dropped on loading without failing
    // the list, so the row with id 4 moves up to index 1.
    ListHarness h(
        "<listwnd id=\"7\"><listitem id=\"1\" height=\"30\"/><dlg id=\"2\"/><nosuchtag id=\"3\"/>"
        "<listitem id=\"4\" height=\"30\"><rec id=\"40\" pos=\"0,0\"/></listitem></listwnd>");
    ASSERT_EQ(2, h.List().GetChildCount());
    EXPECT_EQ(1, h.Row(0)->GetId());
    EXPECT_EQ(4, h.Row(1)->GetId());
    EXPECT_STREQ("listwnd", h.List().GetClassName());
    EXPECT_TRUE(h.List().IsClass("listwnd"));
    EXPECT_FALSE(h.List().IsClass("ListWnd"));

    // Rows, their children and the bar are hosted by the hidden message window.
    const HWND msgWnd = h.List().GetMsgWindow();
    // Two levels of hosting: the list reports the real host as its container, while everything
    // inside it reports the message window.
    ASSERT_TRUE(IsWindow(msgWnd));
    EXPECT_FALSE(IsWindowVisible(msgWnd));
    EXPECT_EQ(static_cast<HWND>(h.host), h.List().GetContainerHwnd());
    EXPECT_EQ(msgWnd, h.Row(0)->GetContainerHwnd());
    EXPECT_EQ(msgWnd, h.Inner(1)->GetContainerHwnd());
    ASSERT_NE(nullptr, h.Bar());
    EXPECT_EQ(msgWnd, h.Bar()->GetContainerHwnd());
    // The bar has the list as its parent but is not counted among the children, which number two
    // above.
    EXPECT_EQ(h.List().GetHandle(), h.Bar()->GetParentHandle());
    // Ids inside a list are not searched; the host sees the list as one element.
    EXPECT_EQ(nullptr, h.List().FindChildById(4));
    EXPECT_EQ(h.List().GetHandle(), h.List().HitTest(50, 50, 0));
}

TEST(CZyListWnd, MadeByTheExtensionCreatorInsideADialog) {
    // Declared before the dialog so that it is destroyed after it; the dialog holds a pointer to
    // it. The creator must be set before loading, since the tags are turned into elements then.
    CZyControlCreator creator;
    CZyDialog dialog;
    dialog.SetControlCreator(&creator);
    ASSERT_EQ(1, LoadFromXml(dialog,
                             "<dlg><listwnd id=\"5\" pos=\"0,0,-0,-0\"><listitem height=\"30\">"
                             "<linearlayout id=\"6\" pos=\"0,0\"/><text id=\"8\" pos=\"0,0\"/></listitem></listwnd></dlg>"));
    CZyListWnd* list = dynamic_cast<CZyListWnd*>(dialog.GetChildAt(0));
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, list->GetScrollBar());
    CZyListItem* row = dynamic_cast<CZyListItem*>(list->GetChildAt(0));
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(2, row->GetChildCount());
    EXPECT_STREQ("linearlayout", row->GetChildAt(0)->GetClassName());
    EXPECT_STREQ("text", row->GetChildAt(1)->GetClassName());
    dialog.SendElementMessage(WM_DESTROY, 0, 0);
}

TEST(CZyListWnd, ScrollClassThatIsNoBarLeavesTheListWithoutOne) {
    // The content, 300 pixels in a view of 100, would need scrolling. Without a bar there is no
    // position to change, so the wheel message answers 0 and the rows stay where the layout put
    // them.
    ListHarness h(RowsXml(10, 30, "scrollclass=\"dlg\"").c_str());
    EXPECT_EQ(nullptr, h.Bar());
    EXPECT_EQ(0, h.Mouse(WM_MOUSEWHEEL, 50, 50, MAKEWPARAM(0, static_cast<WORD>(-120))));
    EXPECT_EQ((std::vector<LONG>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270}), RowTops(h));
}

TEST(CZyListWnd, VerticalLayoutPlacesRowsBarAndViewVisibility) {
    // Rows of 25 in a list of 100: the fifth row's top lies exactly on the bottom edge.
    ListHarness h(RowsXml(8, 25).c_str());
    EXPECT_EQ((std::vector<LONG>{0, 25, 50, 75, 100, 125, 150, 175}), RowTops(h));
    // The lower edge counts as in view, so the row at top 100 is visible though none of its pixels
    // show; the next one, at 125, is not.
    const int expectedVisible[] = {1, 1, 1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(expectedVisible[i], h.Row(i)->GetViewVisible()) << i;
        EXPECT_EQ(0, h.Row(i)->Rect().left);
        EXPECT_EQ(100, h.Row(i)->Rect().right);  // "externline" 1: the bar lies over the rows
    }
    ASSERT_TRUE(h.Bar()->IsVisible(false));
    EXPECT_EQ((RECT{89, 0, 100, 100}), h.Bar()->Rect());
    // Eight rows of 25 make 200, less the view of 100.
    EXPECT_EQ(100, h.Bar()->GetMax());
    // Rows in view placed their children in row-local coordinates.
    EXPECT_EQ((RECT{5, 5, 25, 15}), h.Inner(0)->Rect());
    EXPECT_FALSE(h.Row(0)->IsLayoutPending());
    EXPECT_TRUE(h.Row(7)->IsLayoutPending());
}

TEST(CZyListWnd, ExternLineAndContentThatFits) {
    const struct {
        const char* attributes;
        int rows;
        bool barShown;
        LONG rowRight;
    } cases[] = {
        {"externline=\"0\"", 8, true, 89},
        {"externline=\"1\"", 8, true, 100},
        {"externline=\"0\"", 3, false, 100},  // fits: bar hidden, rows full width
        {"externline=\"0\" showscrollbar=\"0\"", 8, true, 89},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        ListHarness h(RowsXml(c.rows, 25, c.attributes).c_str());
        EXPECT_EQ(c.barShown, h.Bar()->IsVisible(false));
        EXPECT_EQ(c.rowRight, h.Row(0)->Rect().right);
        EXPECT_EQ(0, h.Row(0)->Rect().top);
    }
}

TEST(CZyListWnd, HorizontalLayout) {
    // Widths take the part that heights play in a vertical list: 4 x 40 = 160 less the view of 100
    // gives a maximum of 60. The bar takes the bottom 11 pixels and lies over the rows, which keep
    // the full height.
    std::string xml = "<listwnd layout=\"1\">";
    for (int i = 1; i <= 4; ++i) xml += "<listitem id=\"" + std::to_string(i) + "\" width=\"40\"/>";
    xml += "</listwnd>";
    ListHarness h(xml.c_str());
    ASSERT_TRUE(h.Bar()->IsHorizontal());
    EXPECT_EQ((RECT{0, 89, 100, 100}), h.Bar()->Rect());
    EXPECT_EQ(60, h.Bar()->GetMax());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(40 * i, h.Row(i)->Rect().left);
        EXPECT_EQ((RECT{40 * i, 0, 40 * i + 40, 100}), h.Row(i)->Rect());
    }
    // Wheel and bar move the rows along x.
    EXPECT_EQ(1, h.Mouse(WM_MOUSEWHEEL, 50, 50, MAKEWPARAM(0, static_cast<WORD>(-120))));
    EXPECT_EQ(60, h.Bar()->GetPos());
    EXPECT_EQ(-60, h.Row(0)->Rect().left);
    EXPECT_TRUE(h.List().EnsureVisible(1));
    EXPECT_EQ(40, h.Bar()->GetPos());
    EXPECT_EQ(0, h.Row(1)->Rect().left);
}

struct WheelCase {
    const char* name;
    const char* attributes;
    int startPos;
    // One result is expected for each delta, so both vectors must have the same length; the loop
    // indexes them together.
    std::vector<short> deltas;
    std::vector<LRESULT> results;
    int endPos;
};

TEST(CZyListWnd, WheelScrolling) {
    // Ten rows of 30 in 100 pixels: maximum 200.
    const WheelCase cases[] = {
        {"three small deltas make one notch", "", 0, {-40, -40, -40}, {0, 0, 1}, 65},
        {"a notch scrolls 65", "", 0, {-120, -120}, {1, 1}, 130},
        {"stops exactly at the maximum", "", 150, {-120, -120}, {1, 0}, 200},
        {"stops exactly at the start", "", 30, {120, 120}, {1, 0}, 0},
        {"fixed step per message", "wheelmove=\"20\"", 0, {-40, -1, 5}, {1, 1, 1}, 20},
        {"wheel switched off is handled and does nothing", "scrollbymousewhell=\"0\"", 0, {-120}, {1}, 0},
        {"permanently hidden bar still scrolls", "showscrollbar=\"0\"", 0, {-120}, {1}, 65},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListHarness h(RowsXml(10, 30, c.attributes).c_str());
        // The start position is laid out too, so the rows checked below begin in step with the
        // bar.
        h.List().SetScrollPos(c.startPos, true);
        for (size_t i = 0; i < c.deltas.size(); ++i)
            EXPECT_EQ(c.results[i], h.Mouse(WM_MOUSEWHEEL, 50, 50, MAKEWPARAM(0, static_cast<WORD>(c.deltas[i])))) << i;
        EXPECT_EQ(c.endPos, h.Bar()->GetPos());
        // The second row is checked as well, to show that the rows move together and not just the
        // first.
        EXPECT_EQ(-c.endPos, h.Row(0)->Rect().top);
        EXPECT_EQ(-c.endPos + 30, h.Row(1)->Rect().top);
    }
}

TEST(CZyListWnd, ContentThatFitsIgnoresWheelAndEnsureVisible) {
    // Three rows take 90 of 100 pixels, so nothing can scroll. EnsureVisible still answers TRUE
    // for a valid index, as the row is in view already, and FALSE for index 3, which is past the
    // end.
    ListHarness h(RowsXml(3, 30).c_str());
    EXPECT_FALSE(h.Bar()->IsVisible(false));
    EXPECT_EQ(0, h.Mouse(WM_MOUSEWHEEL, 50, 50, MAKEWPARAM(0, static_cast<WORD>(-120))));
    EXPECT_TRUE(h.List().EnsureVisible(2));
    EXPECT_FALSE(h.List().EnsureVisible(3));
    EXPECT_EQ((std::vector<LONG>{0, 30, 60}), RowTops(h));
    // A message that is not a wheel message gets 1, unlike the wheel message above, which this
    // list answers with 0.
    EXPECT_EQ(1, h.List().WheelHook(WM_KEYDOWN, 0, 0));
}

TEST(CZyListWnd, ScrollOperations) {
    ListHarness h(RowsXml(10, 30).c_str());
    // The row is brought to the start of the view, not merely into it: 5 x 30 = 150. Row 9 would
    // need 270 and stops at the maximum, 300 - 100 = 200.
    EXPECT_TRUE(h.List().EnsureVisible(5));
    EXPECT_EQ(150, h.Bar()->GetPos());
    EXPECT_EQ(0, h.Row(5)->Rect().top);
    EXPECT_TRUE(h.List().EnsureVisible(9));  // clamped to the maximum
    EXPECT_EQ(200, h.Bar()->GetPos());
    // The sign is that of the content's movement: a positive amount moves the rows down and lowers
    // the position, 200 - 50 = 150. With -500 the result would be 650, which is held at 200.
    h.List().ScrollBy(50);
    EXPECT_EQ(150, h.Bar()->GetPos());
    h.List().ScrollBy(-500);
    EXPECT_EQ(200, h.Bar()->GetPos());
    h.List().ScrollTo(h.List().GetContentRect().top - 10, true);  // above the content start: position 0
    EXPECT_EQ(0, h.Bar()->GetPos());
    EXPECT_EQ(0, h.Row(0)->Rect().top);
    h.List().SetScrollPos(40, false);
    EXPECT_EQ(0, h.Row(0)->Rect().top) << "no relayout without the flag";
    // The same value is passed again, so the relayout must follow the flag and not a change of
    // position.
    h.List().SetScrollPos(40, true);
    EXPECT_EQ(-40, h.Row(0)->Rect().top);
}

TEST(CZyListWnd, BarDragMovesTheRows) {
    ListHarness h(RowsXml(10, 30).c_str());
    // The bar is list-local: thumb 0..33 at x 89..100 of the list at (10, 20).
    h.Mouse(WM_LBUTTONDOWN, 10 + 94, 20 + 5, MK_LBUTTON);
    h.Mouse(WM_MOUSEMOVE, 10 + 94, 20 + 15, MK_LBUTTON);
    const int moved = h.Bar()->GetPos();
    EXPECT_GT(moved, 0);
    // The exact distance is left open; what must hold is that the rows follow the bar by the same
    // amount.
    EXPECT_EQ(-moved, h.Row(0)->Rect().top);
    // The owner keeps sending the moves while the button is held, even outside.
    h.Mouse(WM_MOUSEMOVE, 0, 20 + 25, MK_LBUTTON);
    EXPECT_GT(h.Bar()->GetPos(), moved);
    EXPECT_EQ(-h.Bar()->GetPos(), h.Row(0)->Rect().top);
    h.Mouse(WM_LBUTTONUP, 0, 20 + 25);
    // The press is reported for the bar; released off it, a leave instead of a click.
    EXPECT_EQ(std::vector<int>({ZyListNotify::kLButtonDown, ZyListNotify::kLeave}), h.host.Events());
    ASSERT_FALSE(h.host.notifies.empty());
    // The bar is not a row, so its records carry index -1; the class name tells what was pressed.
    EXPECT_EQ(-1, h.host.notifies[0].index);
    EXPECT_EQ("listscrollbar", h.host.notifies[0].childClass);
    EXPECT_EQ(CZyWindowScollBar::kDragNone, h.Bar()->GetDragMode());
}

TEST(CZyListWnd, RowsOutOfViewLayOutWhenScrolledIn) {
    ListHarness h(RowsXml(10, 30).c_str());
    ASSERT_TRUE(h.Row(8)->IsLayoutPending());
    EXPECT_EQ((RECT{0, 0, 0, 0}), h.Inner(8)->Rect());
    // A single delta of -360 counts as three notches, 3 x 65 = 195. Row 6 then spans -15..15 and
    // is partly in view, and row 8 starts at 45, so its postponed layout is carried out.
    h.Mouse(WM_MOUSEWHEEL, 50, 50, MAKEWPARAM(0, static_cast<WORD>(-360)));  // 195: rows 6.. in view
    EXPECT_EQ(195, h.Bar()->GetPos());
    EXPECT_FALSE(h.Row(8)->IsLayoutPending());
    EXPECT_EQ((RECT{5, 5, 25, 15}), h.Inner(8)->Rect());
    // Rows that scrolled out keep their children where they were.
    EXPECT_FALSE(h.Row(0)->IsLayoutPending());
    EXPECT_EQ(0, h.Row(0)->GetViewVisible());

    // A move without a size change is a scroll move: laid-out rows stay laid out.
    h.Place(RECT{30, 40, 130, 140});
    EXPECT_FALSE(h.Row(8)->IsLayoutPending());
    // A size change is a full relayout: rows out of view wait again.
    h.Place(RECT{30, 40, 130, 150});
    EXPECT_TRUE(h.Row(0)->IsLayoutPending());
    EXPECT_FALSE(h.Row(8)->IsLayoutPending());
}

TEST(CZyListWnd, ReorderItems) {
    // Each entry is the old index of the row that goes to that place: {2, 0, 1} puts the third row
    // first and gives the ids 3, 1, 2. A list that is too short, repeats an index or holds one out
    // of range is refused as a whole, and the order stays as it was.
    const struct {
        std::vector<int> order;
        bool accepted;
        std::vector<int> ids;
    } cases[] = {
        {{2, 0, 1}, true, {3, 1, 2}},
        {{0, 1}, false, {1, 2, 3}},
        {{0, 0, 1}, false, {1, 2, 3}},  // not a permutation
        {{0, 1, 3}, false, {1, 2, 3}},
        {{0, -1, 2}, false, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        ListHarness h(RowsXml(3, 30).c_str());
        EXPECT_EQ(c.accepted, h.List().ReorderItems(c.order));
        std::vector<int> ids;
        for (int i = 0; i < 3; ++i) ids.push_back(h.Row(i)->GetId());
        EXPECT_EQ(c.ids, ids);
    }
}

TEST(CZyListWnd, GetItemIndexAnswersRowsOnly) {
    ListHarness h(RowsXml(3, 30).c_str());
    EXPECT_EQ(2, h.List().GetItemIndex(h.Row(2)->GetHandle()));
    // The message form takes the handle in wParam and gives the same answer as the method. Index 0
    // is a valid row, so a caller must test for -1 and not for zero.
    EXPECT_EQ(1, h.List().SendElementMessage(ZyMsgGetItemIndex, h.Row(1)->GetHandle(), 0));
    EXPECT_EQ(-1, h.List().GetItemIndex(0));
    EXPECT_EQ(-1, h.List().GetItemIndex(h.Bar()->GetHandle()));
    // An element inside a row has a valid handle, but it is not a row of the list and is not
    // traced back to the one that holds it.
    EXPECT_EQ(-1, h.List().GetItemIndex(h.Inner(0)->GetHandle()));
}

// --- The message window ----------------------------------------------------------------------

LRESULT SendRedraw(HWND window, UINT element, RECT rect) {
    // The structure can live on the stack because SendMessageW returns after the window has
    // processed it.
    ZyRedrawNotify notify = {};
    notify.hdr.code = ZyRedrawNotify::kCode;
    notify.element = element;
    notify.rect = rect;
    return SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

TEST(CZyListWnd, RedrawsFromInsideAreTranslatedToHostCoordinates) {
    ListHarness h(RowsXml(10, 30).c_str());  // list at (10, 20), 100 x 100
    // With this position the rows 0, 1 and 2 begin at -15, 15 and 45. The first case then adds the
    // row's top and the list's corner: y 5 + 15 + 20 = 40 and x 5 + 0 + 10 = 15.
    h.List().SetScrollPos(15, true);           // row 1 at list-local y 15
    h.host.Clear();
    const HWND msgWnd = h.List().GetMsgWindow();
    const struct {
        const char* name;
        CZyWindow* element;
        RECT given;
        bool redrawn;
        RECT expected;
    } cases[] = {
        {"element in a row: given rectangle moved by the row", h.Inner(1), RECT{5, 5, 25, 15}, true, RECT{15, 40, 35, 50}},
        {"clipped to the row", h.Inner(1), RECT{-5, 20, 200, 60}, true, RECT{10, 55, 110, 65}},
        {"row scrolled partly out: clipped to the list", h.Inner(0), RECT{0, 0, 20, 30}, true, RECT{10, 20, 30, 35}},
        {"a row: its whole rectangle", h.Row(2), RECT{0, 0, 1, 1}, true, RECT{10, 65, 110, 95}},
        {"the bar: list-local already", h.Bar(), RECT{0, 0, 1, 1}, true, RECT{99, 20, 110, 120}},
        {"row out of view: nothing", h.Inner(9), RECT{0, 0, 10, 10}, false, RECT{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.host.Clear();
        EXPECT_EQ(0, SendRedraw(msgWnd, c.element->GetHandle(), c.given));
        ASSERT_EQ(c.redrawn ? 1u : 0u, h.host.redraws.size());
        // When nothing was redrawn, there is no first entry to compare.
        if (!c.redrawn) continue;
        EXPECT_EQ(c.expected, h.host.redraws[0]);
        // The host is told of the list's handle and not the inner element's, since it treats the
        // list as one element.
        EXPECT_EQ(h.List().GetHandle(), h.host.redrawElements[0]);
    }
    // Elements that are gone or not inside the list are dropped.
    h.host.Clear();
    // An existing element with a valid handle that does not belong to this list; the next call
    // uses a handle that finds no element.
    TestElement stranger;
    SendRedraw(msgWnd, stranger.GetHandle(), RECT{0, 0, 5, 5});
    SendRedraw(msgWnd, 0x7FFFFFF0u, RECT{0, 0, 5, 5});
    EXPECT_TRUE(h.host.redraws.empty());
}

TEST(CZyListWnd, OtherMessagesOfTheMessageWindowGoToTheHost) {
    ListHarness h(RowsXml(3, 30).c_str());
    const HWND msgWnd = h.List().GetMsgWindow();
    // A code other than the redraw code, so the notification is passed on to the host instead of
    // being translated.
    NMHDR other = {msgWnd, static_cast<UINT_PTR>(-1), 2};
    SendMessageW(msgWnd, WM_NOTIFY, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(std::vector<UINT>{2}, h.host.otherNotifyCodes);
    SendMessageW(msgWnd, ZyMsgSetTipText, reinterpret_cast<WPARAM>(L"tip!"), 0);
    EXPECT_EQ(std::vector<std::wstring>{L"tip!"}, h.host.tips);
    // The window handle comes back through the pointer in lParam; the return value 1 says that it
    // was filled in.
    HWND answer = nullptr;
    EXPECT_EQ(1, SendMessageW(msgWnd, ZyMsgGetHostWindow, 0, reinterpret_cast<LPARAM>(&answer)));
    EXPECT_EQ(static_cast<HWND>(h.host), answer);
    h.host.translucent = 1;
    EXPECT_EQ(1, SendMessageW(msgWnd, ZyMsgIsTranslucent, 0, 0));
    // Anything else gets the default processing.
    wchar_t text[16] = {};
    // For a window of the same process this sends WM_GETTEXT, which the default window procedure
    // answers with the window's title.
    GetWindowTextW(msgWnd, text, 16);
    EXPECT_STREQ(L"zymsgwnd", text);
}

TEST(CZyListWnd, DestroyingTheListDestroysItsMessageWindow) {
    // The handle is copied out of the inner scope because the harness and its list are gone when
    // it is tested.
    HWND msgWnd = nullptr;
    {
        ListHarness h(RowsXml(3, 30).c_str());
        msgWnd = h.List().GetMsgWindow();
        ASSERT_TRUE(IsWindow(msgWnd));
    }
    EXPECT_FALSE(IsWindow(msgWnd));
}

// --- Painting --------------------------------------------------------------------------------

TEST(CZyListWnd, PaintsRowsOffScreenWithTheBarOnTop) {
    EnsureGdiplus();
    UseStyles("<style><class name=\"red\" crbg=\"FF0000\"/><class name=\"blue\" crbg=\"0000FF\"/>"
              "<class name=\"list\" crbg=\"00FF00\"/></style>");
    ListHarness h(
        "<listwnd class=\"list\"><listitem height=\"30\" class=\"red\"/><listitem height=\"30\" class=\"blue\"/>"
        "<listitem height=\"30\" class=\"red\"/><listitem height=\"30\" class=\"blue\"/></listwnd>",
        RECT{10, 20, 110, 80});  // 60 high: maximum 60
    // Four rows of 30 scrolled by 10 in a view of 60: row 0 keeps its last 20 pixels, row 1 is
    // whole and row 2 shows its first 10. In canvas coordinates, with the list's top at 20, the
    // borders lie at 40 and 70.
    h.List().SetScrollPos(10, true);
    PixelCanvas canvas(150, 150, Argb(255, 9, 9, 9));
    ASSERT_TRUE(h.List().PaintRegion(canvas.Dc(), nullptr));
    // The colour blocks end at x 80, clear of the bar, which begins at 99 and would change the
    // colours.
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 10, 20, 80, 40, Argb(255, 255, 0, 0)));   // row 0: 20 left
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 10, 40, 80, 70, Argb(255, 0, 0, 255)));   // row 1
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 10, 70, 80, 80, Argb(255, 255, 0, 0)));   // row 2 cut
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 150, 20, Argb(255, 9, 9, 9)));      // outside untouched
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 80, 150, 150, Argb(255, 9, 9, 9)));
    // The thumb (half-transparent black by default) darkens the rows under it.
    const DWORD under = canvas.At(104, 30);
    EXPECT_LT((under >> 16) & 0xFF, 0xF0u);

    // A region that misses the list paints nothing.
    HRGN elsewhere = CreateRectRgn(120, 0, 150, 10);
    // FALSE tells the caller that nothing was drawn; the region begins at x 120, right of the
    // list's edge at 110.
    EXPECT_FALSE(h.List().PaintRegion(canvas.Dc(), elsewhere));
    DeleteObject(elsewhere);
    // A region inside limits the painting to it.
    PixelCanvas part(150, 150, Argb(255, 9, 9, 9));
    HRGN region = CreateRectRgn(10, 20, 50, 30);
    ASSERT_TRUE(h.List().PaintRegion(part.Dc(), region));
    DeleteObject(region);
    EXPECT_EQ("", CheckBlockRgb(part.Bitmap(), 10, 20, 50, 30, Argb(255, 255, 0, 0)));
    // Right of the region the canvas keeps its own colour, even though the list covers that area.
    EXPECT_EQ("", CheckBlockRgb(part.Bitmap(), 50, 20, 80, 80, Argb(255, 9, 9, 9)));
}

}  // namespace
