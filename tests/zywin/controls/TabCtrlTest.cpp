/*
 * Drives a tab control directly, without real mouse input, and checks its rectangles, page states,
 * notices and painted pixels. Each test loads a control from XML through the fixture, sends it
 * messages and reads back the results. Skins that paint plain colours let a block of pixels tell
 * which skin and state drew it. The host window collects notices in static storage, and its
 * constructor resets that storage, so tests start with an empty record. The skin table is shared
 * too and is refilled before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ContainerFixtures.h"
#include "ControlTestSupport.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyControlCreator.h"
#include "zywin/controls/CZyTab.h"
#include "zywin/controls/CZyTabCtrl.h"
#include "zywin/controls/ZyBuiltinControls.h"
#include "zywin/controls/ZyTabHoverNotify.h"
#include "zywin/controls/ZyTabSelChangeNotify.h"
#include "zywin/core/CZyDialog.h"
#include "zywin/core/ZySkinTable.h"

using namespace containers_test;

namespace {

// Fills its rectangle with one colour per state (index state + 1; -1 the splitter),
// and records each draw.
class SolidSkin : public ControlTestSkin {
public:
    SolidSkin(SIZE size, std::vector<DWORD> colours) : ControlTestSkin(size), colours_(std::move(colours)) {}
    void DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool dpi, BYTE alpha) override {
        ControlTestSkin::DrawEx(dc, left, top, right, bottom, state, dpi, alpha);
        // The shift by one makes room for state -1: the splitter takes colour 0, while a tab's
        // states 0, 1 and 2 take colours 1, 2 and 3.
        const size_t index = static_cast<size_t>(state + 1);
        // A state past the end of the list is recorded but paints nothing. The icon skin has no
        // colours at all, so icons leave the tab blocks in one colour.
        if (index < colours_.size()) Fill(dc, RECT{left, top, right, bottom}, colours_[index]);
    }
    // Needs at least one colour and does not add to the recorded draws; the page skins, which are
    // tiled, have exactly one.
    void TileRect(HDC dc, const RECT& rect) override { Fill(dc, rect, colours_[0]); }

private:
    static void Fill(HDC dc, const RECT& rect, DWORD rgb) {
        // Colours here are 0xRRGGBB, while a COLORREF keeps red in the low byte, so the channels
        // are taken apart: 0x600000 gives red 0x60, and 0x000070 gives blue 0x70.
        HBRUSH brush = CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    std::vector<DWORD> colours_;
};

// All differ from each other and from 0, which is what an unpainted canvas pixel reads as, so a
// block that was never drawn cannot pass for a drawn one.
const DWORD kSplit = 0x101010, kNormal = 0x202020, kHover = 0x303030, kSelected = 0x404040;
const DWORD kFrame = 0x505050, kPage0 = 0x600000, kPage2 = 0x000070;

// Keeps the concrete type of the skins given to the table, so that a test can read their recorded
// draws after painting.
struct Skins {
    SolidSkin* tab;
    SolidSkin* frame;
    SolidSkin* icon;
    SolidSkin* split;
    SolidSkin* page0;
    SolidSkin* page2;
};

Skins UseTabSkins() {
    ZySkinTable& table = ZySkinTable::Instance();
    // The table is a single instance that outlives a test, so skins left by an earlier one are
    // removed before the same names are added again.
    table.Clear();
    Skins s;
    s.tab = new SolidSkin(SIZE{40, 20}, {kSplit, kNormal, kHover, kSelected});
    // The frame is drawn with state 0, which picks the second colour; the leading 0 only fills the
    // place of state -1.
    s.frame = new SolidSkin(SIZE{0, 0}, {0, kFrame});
    s.icon = new SolidSkin(SIZE{8, 6}, {});
    s.split = new SolidSkin(SIZE{2, 10}, {kSplit});
    s.page0 = new SolidSkin(SIZE{0, 0}, {kPage0});
    s.page2 = new SolidSkin(SIZE{0, 0}, {kPage2});
    table.AddSkin("tab", s.tab);
    table.AddSkin("frame", s.frame);
    table.AddSkin("icon", s.icon);
    table.AddSkin("split", s.split);
    table.AddSkin("page0", s.page0);
    table.AddSkin("page2", s.page2);
    return s;
}

// The container window: records tab notices, refuses selection changes on request.
struct TabHost {
    // A copy of the notice's fields, because the structure behind lParam belongs to the sender and
    // need not outlive the message.
    struct Notice {
        UINT code;
        int element, newIndex, oldIndex, result;
        WPARAM wParam;
        UINT_PTR idFrom;
    };
    // Static because the window procedure is a plain callback with no TabHost to refer to; two
    // hosts alive at once would share the record.
    static std::vector<Notice> notices;
    static int refuse;

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_NOTIFY) return DefWindowProcW(window, message, wParam, lParam);
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->code == ZyTabSelChangeNotify::kCode) {
            auto* n = reinterpret_cast<ZyTabSelChangeNotify*>(lParam);
            // Recorded before the answer is written below, so "result" is the value the control
            // sent, not the host's reply.
            notices.push_back({hdr->code, n->elementId, n->newIndex, n->oldIndex, n->result, wParam, hdr->idFrom});
            // The control reads this field once the message returns: nonzero refuses the change, 0
            // lets it go on.
            n->result = refuse;
        } else if (hdr->code == ZyTabHoverNotify::kCode) {
            auto* n = reinterpret_cast<ZyTabHoverNotify*>(lParam);
            // Hover notices are only recorded; their result is left as it came.
            notices.push_back({hdr->code, n->elementId, n->newIndex, n->oldIndex, n->result, wParam, hdr->idFrom});
        }
        return 0;
    }

    TabHost() {
        top = MakeTestWindow(L"TabTestHost", Proc, nullptr, 0, 300, 200);
        // Both windows use the same procedure. The id 43 is what the tests expect as wParam and
        // idFrom of a notice.
        child = MakeTestWindow(L"TabTestHost", Proc, top, 43, 300, 200);
        notices.clear();
        refuse = 0;
    }
    // Destroying the top window destroys its child windows with it, including any made by a test
    // under the container.
    ~TabHost() { DestroyWindow(top); }
    // Returns a snapshot in order of arrival; notices sent later need another call.
    std::vector<Notice> Of(UINT code) const {
        std::vector<Notice> out;
        for (const Notice& n : notices)
            if (n.code == code) out.push_back(n);
        return out;
    }
    HWND top;
    HWND child;
};
std::vector<TabHost::Notice> TabHost::notices;
int TabHost::refuse = 0;

// Three pages, the second hidden; each shown page holds a tiled image.
const char kThreePages[] =
    "<tabctrl id=\"9\" tabskin=\"tab\" frameskin=\"frame\" framepos=\"5\">"
    "<tab id=\"100\" title=\"A\"><imgbg id=\"101\" skin=\"page0\" fill=\"1\" width=\"full\" height=\"full\"/></tab>"
    "<tab id=\"200\" title=\"B\" hide=\"1\"/>"
    "<text id=\"999\">not a page</text>"
    "<tab id=\"300\" title=\"C\"><imgbg id=\"301\" skin=\"page2\" fill=\"1\" width=\"full\" height=\"full\"/></tab>"
    "</tabctrl>";

class TabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZyBuiltinControls::Register();
        skins = UseTabSkins();
    }
    void Load(const char* xml, RECT place = RECT{0, 0, 200, 120}) {
        tab.SetContainerHwnd(host.child);
        ASSERT_EQ(1, LoadFromXml(tab, xml));
        // Tab and frame rectangles depend on this placement, so tests ask for them only after it.
        PlaceAt(tab, place);
    }
    // Looks at the page's own hidden flag, which the control changes as the selection moves. This
    // differs from a tab hidden by its "hide" attribute.
    bool Shown(int index) const { return !(tab.GetPage(index)->GetState() & CZyWindow::kStateHidden); }
    void Move(int x, int y) { tab.SendElementMessage(WM_MOUSEMOVE, 0, PointParam(x, y)); }
    // The button going down is enough to select a tab; no button-up message follows.
    void Click(int x, int y) { tab.SendElementMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(x, y)); }

    // Declared before the control, so it is destroyed after it and the container window outlives
    // the tab control.
    TabHost host;
    Skins skins;
    CZyTabCtrl tab;
};

TEST_F(TabCtrlTest, PagesFromTabElementsWithTheFirstShownSelected) {
    Load(kThreePages);
    // The hidden page counts and keeps its index: A is 0, B is 1 and C is 2, although only two
    // tabs appear on the strip.
    ASSERT_EQ(3, tab.GetChildCount());  // the "text" child is skipped
    EXPECT_EQ(0, tab.GetCurSel());
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(L"A", std::wstring(tab.GetPage(0)->GetTitle().GetString()));
    EXPECT_TRUE(tab.GetPage(1)->IsHiddenTab());
    // Pages fill the frame: below the strip (20) and the gap (5).
    EXPECT_EQ("0,25,200,120", Str(tab.GetFrameRect()));
    EXPECT_EQ("0,25,200,120", Str(tab.GetPage(0)->Rect()));
    // A page that is not selected has its place already, so selecting it later needs no new layout
    // from the caller.
    EXPECT_EQ("0,25,200,120", Str(tab.GetPage(2)->Rect()));
    EXPECT_EQ(tab.GetPage(2), tab.FindChildById(300));
    // The search goes down into pages that are not selected as well.
    ASSERT_NE(nullptr, tab.FindChildById(301));
    EXPECT_EQ(301, tab.FindChildById(301)->GetId());
    EXPECT_EQ(nullptr, tab.FindChildById(999));

    // Loading again replaces the pages.
    ASSERT_EQ(1, LoadFromXml(tab, "<tabctrl><tab id=\"7\"/></tabctrl>"));
    EXPECT_EQ(1, tab.GetChildCount());
    EXPECT_EQ(nullptr, tab.FindChildById(300));
}

TEST_F(TabCtrlTest, HiddenPageTakesNoPlaceOnTheStrip) {
    Load(kThreePages);
    RECT r;
    ASSERT_TRUE(tab.GetTabRect(0, &r));
    // No tab size is given in the XML, so it comes from the tab skin, 40 x 20.
    EXPECT_EQ("0,0,40,20", Str(r));
    ASSERT_TRUE(tab.GetTabRect(2, &r));
    EXPECT_EQ("40,0,80,20", Str(r));  // e = 1
    // Valid indexes run from 0 to the page count less one, so 3 and -1 both fail.
    EXPECT_FALSE(tab.GetTabRect(3, &r));
    EXPECT_FALSE(tab.GetTabRect(-1, &r));

    tab.SetAttribute("tabspacing", "4", FALSE);
    tab.SetAttribute("tabpos", "3", FALSE);
    ASSERT_TRUE(tab.GetTabRect(2, &r));
    // One shown tab comes before page 2, so left is tabpos 3 + 1 * (width 40 + spacing 4) = 47,
    // and right is 47 + 40 = 87.
    EXPECT_EQ("47,0,87,20", Str(r));

    Click(50, 10);
    EXPECT_EQ(2, tab.GetCurSel());
    auto sel = host.Of(ZyTabSelChangeNotify::kCode);
    // Exactly one, from the click: choosing the first page while loading sends no notice.
    ASSERT_EQ(1u, sel.size());
    EXPECT_EQ(9, sel[0].element);
    EXPECT_EQ(2, sel[0].newIndex);
    EXPECT_EQ(0, sel[0].oldIndex);
    EXPECT_EQ(0, sel[0].result);
    EXPECT_EQ(43u, sel[0].wParam);
    EXPECT_EQ(43u, sel[0].idFrom);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(2));
    // The strip's start and spacing move the tabs only; the page area stays as it was.
    EXPECT_EQ("0,25,200,120", Str(tab.GetPage(2)->Rect()));
}

TEST_F(TabCtrlTest, LeftStripStridesByTheHeight) {
    Load("<tabctrl tabskin=\"tab\" tabalign=\"left\" tabspacing=\"2\" framepos=\"3\">"
         "<tab/><tab/></tabctrl>");
    EXPECT_EQ(CZyTabCtrl::kAlignLeft, tab.GetAlign());
    RECT r;
    ASSERT_TRUE(tab.GetTabRect(1, &r));
    // Tabs go down the left side: the second starts at 1 * (height 20 + spacing 2) = 22 and ends
    // at 42.
    EXPECT_EQ("0,22,40,42", Str(r));
    // The frame starts after the strip's width plus the gap, 40 + 3 = 43, and takes the full
    // height.
    EXPECT_EQ("43,0,200,120", Str(tab.GetFrameRect()));
    // Any other value is refused and the alignment stays.
    EXPECT_EQ(E_FAIL, tab.SetAttribute("tabalign", "right", FALSE));
    EXPECT_EQ(CZyTabCtrl::kAlignLeft, tab.GetAlign());
    EXPECT_EQ(0, tab.SetAttribute("tabalign", "top", FALSE));
    EXPECT_EQ(CZyTabCtrl::kAlignTop, tab.GetAlign());
}

TEST_F(TabCtrlTest, RefusedChangeKeepsThePageAndTheHighlight) {
    Load(kThreePages);
    // Set after loading, so it affects only the click that follows.
    TabHost::refuse = 1;
    Click(50, 10);
    EXPECT_EQ(0, tab.GetCurSel());
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(1u, host.Of(ZyTabSelChangeNotify::kCode).size());

    TabHost::refuse = 0;
    // The host is asked before the index is checked, so even this failing call adds a notice. With
    // the refused click and the call for the selected page below, that makes three.
    EXPECT_FALSE(tab.SetCurSel(5));  // asked, then out of range
    EXPECT_TRUE(tab.SetCurSel(0));   // already selected
    EXPECT_EQ(3u, host.Of(ZyTabSelChangeNotify::kCode).size());
    // Clicks on the selected tab or off the strip ask nothing.
    Click(10, 10);
    // The two tabs end at x = 80, so 150 is on the strip's height but on no tab.
    Click(150, 10);
    EXPECT_EQ(3u, host.Of(ZyTabSelChangeNotify::kCode).size());
}

TEST_F(TabCtrlTest, HoverNoticesAcrossUnselectedTabs) {
    // Tabs lie at 0..40, 40..80 and 80..120, with the last one selected.
    Load("<tabctrl id=\"4\" tabskin=\"tab\" cursel=\"2\"><tab/><tab/><tab/></tabctrl>");
    EXPECT_EQ(2, tab.GetCurSel());
    Move(150, 10);  // outside every tab: no change
    Move(10, 10);
    Move(12, 10);   // same tab: no notice
    Move(50, 10);
    tab.SendElementMessage(WM_MOUSELEAVE, 0, 0);
    tab.SendElementMessage(WM_MOUSELEAVE, 0, 0);  // nothing hovered: no notice
    auto hover = host.Of(ZyTabHoverNotify::kCode);
    ASSERT_EQ(3u, hover.size());
    // Pairs of new and old index, where -1 means no tab: entering tab 0, passing from 0 to 1, then
    // leaving the control.
    const int expected[3][2] = {{0, -1}, {1, 0}, {-1, 1}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(4, hover[i].element);
        EXPECT_EQ(expected[i][0], hover[i].newIndex) << i;
        EXPECT_EQ(expected[i][1], hover[i].oldIndex) << i;
    }
    // The selected tab is never hovered.
    Move(50, 10);
    // Moving from tab 1 onto the selected tab ends the hover, as leaving does. The two moves add
    // {1, -1} and {-1, 1} to the earlier three notices.
    Move(90, 10);
    hover = host.Of(ZyTabHoverNotify::kCode);
    ASSERT_EQ(5u, hover.size());
    EXPECT_EQ(-1, hover[4].newIndex);
    EXPECT_EQ(1, hover[4].oldIndex);
    EXPECT_EQ(-1, tab.GetHoverIndex());
}

TEST_F(TabCtrlTest, CurselNamingAHiddenPageFallsToTheFirstShown) {
    // Page 1 is asked for but hidden, and so is page 0, so the selection goes on to page 2.
    Load("<tabctrl tabskin=\"tab\" cursel=\"1\"><tab hide=\"1\"/><tab hide=\"1\"/><tab/></tabctrl>");
    EXPECT_EQ(2, tab.GetCurSel());
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(1));
}

TEST_F(TabCtrlTest, PaintsStripFrameAndOnlyTheSelectedPage) {
    Load(kThreePages);
    tab.SetAttribute("iconskin", "icon", FALSE);
    tab.SetAttribute("icon-x", "3", FALSE);
    tab.SetAttribute("icon-y", "2", FALSE);
    tab.SetAttribute("text-x", "300", FALSE);  // titles off the canvas: whole blocks stay solid
    PixelCanvas canvas(200, 120);
    ASSERT_TRUE(tab.PaintRegion(canvas.Dc(), nullptr));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 40, 20, kSelected));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 40, 0, 80, 20, kNormal));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 80, 0, 200, 25, 0));   // no tab for the hidden page
    // The page is tiled over the whole frame, so the frame's own colour does not remain anywhere
    // in this block.
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 25, 200, 120, kPage0));  // frame under page 0
    // The icon skin takes the page's index as its state, at the icon offset.
    ASSERT_EQ(2u, skins.icon->draws.size());
    EXPECT_EQ(2, skins.icon->draws[0].state);  // unselected tabs first
    // Page 2's tab starts at x = 40, so the 8 x 6 icon at offset 3, 2 covers 43..51 by 2..8.
    EXPECT_EQ("43,2,51,8", Str(skins.icon->draws[0].rect));
    EXPECT_EQ(0, skins.icon->draws[1].state);
    // The frame is drawn first with state 0.
    ASSERT_EQ(1u, skins.frame->draws.size());
    EXPECT_EQ("0,25,200,120", Str(skins.frame->draws[0].rect));

    Move(50, 10);  // hover is not possible on the selected tab: use the other one
    Click(50, 10);
    // A fresh canvas, so pixels left from the first painting cannot satisfy the checks of the
    // second.
    PixelCanvas after(200, 120);
    ASSERT_TRUE(tab.PaintRegion(after.Dc(), nullptr));
    EXPECT_EQ("", CheckBlockRgb(after.Bitmap(), 0, 0, 40, 20, kNormal));
    // The pointer is still over this tab, yet it shows the selected colour, not the hover one.
    EXPECT_EQ("", CheckBlockRgb(after.Bitmap(), 40, 0, 80, 20, kSelected));
    EXPECT_EQ("", CheckBlockRgb(after.Bitmap(), 0, 25, 200, 120, kPage2));
}

TEST_F(TabCtrlTest, HoveredTabAndSplittersBetweenVisibleTabs) {
    // The stride is 40 + 6 = 46 and the hidden page takes no step, so the visible tabs start at 0,
    // 46 and 92.
    Load("<tabctrl tabskin=\"tab\" splitterskin=\"split\" tabspacing=\"6\" cursel=\"1\">"
         "<tab/><tab/><tab hide=\"1\"/><tab/></tabctrl>");
    Move(5, 5);
    EXPECT_EQ(0, tab.GetHoverIndex());
    PixelCanvas canvas(200, 60);
    tab.PaintRegion(canvas.Dc(), nullptr);
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 40, 20, kHover));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 46, 0, 86, 20, kSelected));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 92, 0, 132, 20, kNormal));
    // Splitters after all but the last visible tab, 2 wide and centred in the gap.
    ASSERT_EQ(2u, skins.split->draws.size());
    // The gap 40..46 has its centre at 43, so a splitter 2 wide covers 42..44. It runs the tab's
    // full height of 20, not the skin's 10.
    EXPECT_EQ("42,0,44,20", Str(skins.split->draws[0].rect));
    EXPECT_EQ(-1, skins.split->draws[0].state);
    EXPECT_EQ("88,0,90,20", Str(skins.split->draws[1].rect));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 42, 0, 44, 20, kSplit));
    // The part of the gap beside the splitter stays unpainted.
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 40, 0, 42, 20, 0));
}

TEST_F(TabCtrlTest, HitTestStripFrameAndPage) {
    Load(kThreePages);
    // The control is 200 wide, so x = 250 is outside and gives 0.
    EXPECT_EQ(0u, tab.HitTest(250, 10, 0));
    EXPECT_EQ(tab.GetHandle(), tab.HitTest(10, 10, 0));
    EXPECT_EQ(tab.GetHandle(), tab.HitTest(10, 22, 0));  // the frame gap
    EXPECT_EQ(tab.FindChildById(101)->GetHandle(), tab.HitTest(10, 40, 0));
    tab.SetCurSel(2);
    // Both pages occupy the same rectangle, so the same point reaches whichever page is selected.
    EXPECT_EQ(tab.FindChildById(301)->GetHandle(), tab.HitTest(10, 40, 0));
}

TEST_F(TabCtrlTest, ShowAndDestroyReachThePages) {
    Load(kThreePages);
    tab.SendElementMessage(WM_SHOWWINDOW, 0, 0);
    EXPECT_FALSE(Shown(0));
    // Showing the control again brings back the selected page alone; the other one stays hidden.
    tab.SendElementMessage(WM_SHOWWINDOW, 1, 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(2));
    tab.SendElementMessage(WM_DESTROY, 0, 0);
    // The message empties the control at once, while the object itself lives until the fixture
    // goes.
    EXPECT_EQ(0, tab.GetChildCount());
    EXPECT_EQ(nullptr, tab.FindChildById(101));
}

TEST_F(TabCtrlTest, OnlyTheSelectedPageShowsItsRealWindows) {
    // Created under the container without WS_VISIBLE, with the id 77 that the "realwnd2" element
    // names.
    HWND real = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, host.child,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, real);
    Load("<tabctrl tabskin=\"tab\"><tab/><tab><realwnd2 id=\"77\" width=\"20\" height=\"20\"/></tab></tabctrl>");
    // Reads the window's own style bit, because IsWindowVisible would also depend on whether its
    // parents are shown.
    auto visible = [&] { return (GetWindowLongW(real, GWL_STYLE) & WS_VISIBLE) != 0; };
    tab.ShowRealWindows(true);
    // Real windows are allowed to show, but this one is on page 1 while page 0 is selected.
    EXPECT_FALSE(visible());
    ASSERT_TRUE(tab.SetCurSel(1));
    EXPECT_TRUE(visible());
    tab.ShowRealWindows(false);
    EXPECT_FALSE(visible());
    tab.ShowRealWindows(true);
    EXPECT_TRUE(visible());
    ASSERT_TRUE(tab.SetCurSel(0));
    EXPECT_FALSE(visible());
}

TEST_F(TabCtrlTest, PagesMakeOnlyBuiltinTags) {
    // A tag only the extension creator knows is not created inside a page, even when
    // the dialog holding the tab control has a creator.
    CZyControlCreator creator;
    CZyDialog root;
    root.SetControlCreator(&creator);
    root.SetContainerHwnd(host.child);
    ASSERT_EQ(1, LoadFromXml(root, "<dlg><linearlayout id=\"8\"/><tabctrl id=\"5\"><tab><linearlayout id=\"6\"/><text id=\"7\">x</text>"
                                   "</tab></tabctrl></dlg>"));
    auto* made = dynamic_cast<CZyTabCtrl*>(root.FindChildById(5));
    ASSERT_NE(nullptr, made);
    // Only the "text" element became a child; the unknown tag is skipped without failing the load.
    EXPECT_EQ(1, made->GetPage(0)->GetChildCount());
    EXPECT_EQ(nullptr, root.FindChildById(6));
    EXPECT_NE(nullptr, root.FindChildById(7));
    EXPECT_NE(nullptr, root.FindChildById(8));  // the creator works outside the pages
}

// The bounding box of the pixels of that colour (0xRRGGBB) inside the rectangle; empty
// when there are none.
RECT PixelsOf(PixelCanvas& canvas, const RECT& area, DWORD rgb) {
    // Starts inside out, so the first match sets every side. With no match, left stays at the
    // area's right edge and the test below finds the box empty.
    RECT box = {area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            // The top byte is not part of the colour. The match is exact, so blended pixels at the
            // edges of letters are not counted.
            if ((canvas.At(x, y) & 0xFFFFFF) != rgb) continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            // Right and bottom are exclusive, as in any RECT: a single pixel at 5, 7 gives
            // 5,7,6,8.
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    if (box.left >= box.right) return RECT{0, 0, 0, 0};
    return box;
}

TEST_F(TabCtrlTest, TitleColoursFrameMarginsAndVerticalTitles) {
    UseStyles("<style><class name=\"tabs\" crhover=\"00FF00\" x-margin=\"4\" y-margin=\"3\"/></style>");
    Load("<tabctrl class=\"tabs\" tabwidth=\"60\" tabheight=\"80\" tabtext=\"0000FF\">"
         "<tab title=\"WWW\"/><tab title=\"WWW\"/></tabctrl>", RECT{0, 0, 200, 150});
    // The strip is 80 high, so the frame starts as 0,80,200,150; 4 off each side and 3 off top and
    // bottom leave this.
    EXPECT_EQ("4,83,196,147", Str(tab.GetFrameRect()));  // less the style's margins
    EXPECT_EQ("4,83,196,147", Str(tab.GetPage(0)->Rect()));

    PixelCanvas flat(200, 150);
    tab.PaintRegion(flat.Dc(), nullptr);
    // "tabtext" for the other tabs, the style's hover colour for the selected one.
    const RECT selectedBlue = PixelsOf(flat, RECT{0, 0, 60, 80}, 0x0000FF);
    const RECT selectedGreen = PixelsOf(flat, RECT{0, 0, 60, 80}, 0x00FF00);
    const RECT otherBlue = PixelsOf(flat, RECT{60, 0, 120, 80}, 0x0000FF);
    EXPECT_TRUE(IsRectEmpty(&selectedBlue));
    EXPECT_FALSE(IsRectEmpty(&selectedGreen));
    ASSERT_FALSE(IsRectEmpty(&otherBlue));
    EXPECT_GT(otherBlue.right - otherBlue.left, otherBlue.bottom - otherBlue.top);  // one line

    tab.SetAttribute("vertfont", "1", FALSE);
    PixelCanvas vertical(200, 150);
    tab.PaintRegion(vertical.Dc(), nullptr);
    const RECT column = PixelsOf(vertical, RECT{60, 0, 120, 80}, 0x0000FF);
    ASSERT_FALSE(IsRectEmpty(&column));
    // Three letters stacked are much taller than wide, which the same title on one line could not
    // be.
    EXPECT_GT(column.bottom - column.top, 2 * (column.right - column.left));  // one character per line
    EXPECT_LT(column.right - column.left, otherBlue.right - otherBlue.left);
    // Centred in the tab both ways (within a few pixels).
    EXPECT_NEAR(90, (column.left + column.right) / 2, 4);
    EXPECT_NEAR(40, (column.top + column.bottom) / 2, 6);
    // Styles are shared beyond this test, so an empty sheet replaces them at the end.
    UseStyles("<style/>");
}

TEST_F(TabCtrlTest, SelectedTitleInItsOwnFont) {
    UseStyles("<style><class name=\"tabs\" crhover=\"00FF00\"/></style>");
    // Size step 0x20 in the high byte: a font far taller than the DC's (one character,
    // so it fits the tab without an ellipsis).
    Load("<tabctrl class=\"tabs\" tabwidth=\"100\" tabheight=\"80\" tabtext=\"0000FF\" Selfont=\"2000\">"
         "<tab title=\"W\"/><tab title=\"W\"/></tabctrl>", RECT{0, 0, 200, 150});
    PixelCanvas canvas(200, 150);
    // The handle is noted before painting, to compare with the one selected afterwards.
    const HGDIOBJ fontBefore = GetCurrentObject(canvas.Dc(), OBJ_FONT);
    tab.PaintRegion(canvas.Dc(), nullptr);
    const RECT selected = PixelsOf(canvas, RECT{0, 0, 100, 80}, 0x00FF00);
    const RECT other = PixelsOf(canvas, RECT{100, 0, 200, 80}, 0x0000FF);
    ASSERT_FALSE(IsRectEmpty(&selected));
    ASSERT_FALSE(IsRectEmpty(&other));
    // Both tabs show the same letter, so a difference in height comes from the font; more than 8
    // pixels rules out mere rounding.
    EXPECT_GT(selected.bottom - selected.top, other.bottom - other.top + 8);
    // The font is put back: the DC's font afterwards is the one it had.
    EXPECT_EQ(fontBefore, GetCurrentObject(canvas.Dc(), OBJ_FONT));
    UseStyles("<style/>");
}

TEST(TabTitle, VerticalCharactersCentredOnePerLine) {
    const std::vector<RECT> r =
        CZyTabCtrl::LayoutVerticalTitle(RECT{100, 200, 140, 280}, {SIZE{12, 16}, SIZE{12, 16}, SIZE{12, 16}});
    ASSERT_EQ(3u, r.size());
    // Across, the tab's centre is 120 and a character is 12 wide, so it covers 114..126.
    EXPECT_EQ("114,215,126,232", Str(r[0]));  // 240 - (3 + 48 - 1) / 2 = 215
    // Each character starts its height of 16 plus 1 pixel below the one before: 215, 232, 249.
    EXPECT_EQ(232, r[1].top);                 // 17 apart
    EXPECT_EQ(249, r[2].top);
    // A title without characters gives no rectangles.
    EXPECT_TRUE(CZyTabCtrl::LayoutVerticalTitle(RECT{0, 0, 10, 10}, {}).empty());
}

}  // namespace
