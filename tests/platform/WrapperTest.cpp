// Geometry values, the bitmap handle wrappers and the tooltip wrapper.
#include <gtest/gtest.h>

#include "CBitmapT.h"
#include "CRect.h"
#include "CToolTipCtrl.h"

namespace {

// Rectangles include their left and top edges and exclude right and bottom. An intersection takes
// the larger left and top and the smaller right and bottom: a & b runs from (5,5) to (10,10).
TEST(GeometryTest, RectOperations) {
    CRect a(0, 0, 10, 10), b(5, 5, 20, 15), c(30, 30, 40, 40);
    EXPECT_EQ(CRect(5, 5, 10, 10), a & b);
    EXPECT_EQ(CRect(0, 0, 20, 15), a | b);
    EXPECT_TRUE((a & c).IsRectEmpty());
    // Stricter than the empty check: rectangles that do not meet must give all four coordinates as
    // zero, not merely a rectangle without area.
    EXPECT_TRUE((a & c).IsRectNull());
    EXPECT_EQ(a, a | CRect());  // an empty rectangle adds nothing
    EXPECT_TRUE(a.PtInRect(CPoint(0, 0)));
    EXPECT_FALSE(a.PtInRect(CPoint(10, 5)));  // right edge is outside
    CRect d = a;
    d.InflateRect(2, 3);
    // Each edge moves outwards by the full amount, so the width grows by 4 and the height by 6.
    EXPECT_EQ(CRect(-2, -3, 12, 13), d);
    d.DeflateRect(2, 3);
    EXPECT_EQ(a, d);
    d.OffsetRect(5, -5);
    EXPECT_EQ(CRect(5, -5, 15, 5), d);
    d.MoveToXY(1, 2);
    EXPECT_EQ(CRect(1, 2, 11, 12), d);
    EXPECT_EQ(CSize(10, 10), d.Size());
    // The midpoint of the edges: (1 + 11) / 2 = 6 and (2 + 12) / 2 = 7.
    EXPECT_EQ(CPoint(6, 7), d.CenterPoint());
    CRect flipped(10, 10, 0, 0);
    flipped.NormalizeRect();
    EXPECT_EQ(a, flipped);
    CRect self(0, 0, 10, 10);
    self &= CRect(5, 0, 20, 5);
    EXPECT_EQ(CRect(5, 0, 10, 5), self);
}

TEST(GeometryTest, PointFromMouseMessageIsSigned) {
    // MAKELPARAM keeps 16 bits of each coordinate, so -5 is packed as 0xFFFB. Each half must be
    // widened as a signed value, or x would come out as 65531.
    CPoint p(MAKELPARAM(-5, 300));
    EXPECT_EQ(CPoint(-5, 300), p);
    EXPECT_EQ(CSize(3, 4), CPoint(5, 6) - CPoint(2, 2));
    EXPECT_EQ(CPoint(7, 8), CPoint(5, 6) + CSize(2, 2));
}

// GetObjectW returns 0 for a handle that no longer names an object, which makes it a probe for
// whether the bitmap was deleted.
bool BitmapAlive(HBITMAP bitmap) {
    BITMAP bm;
    return ::GetObjectW(bitmap, sizeof(bm), &bm) != 0;
}

TEST(BitmapTest, HandleWrapperDoesNotOwnTheBitmap) {
    // Width and height differ so that swapped members in GetSize would show.
    HBITMAP raw = ::CreateBitmap(3, 2, 1, 32, nullptr);
    ASSERT_TRUE(raw);
    {
        CBitmapHandle view(raw);
        CBitmapHandle copy = view;
        SIZE size;
        ASSERT_TRUE(copy.GetSize(size));
        EXPECT_EQ(3, size.cx);
        EXPECT_EQ(2, size.cy);
    }
    EXPECT_TRUE(BitmapAlive(raw));
    {
        // The owner takes over the existing handle and deletes the bitmap at the closing brace;
        // the two views above ended their scope without doing so.
        CBitmap owner(raw);
    }
    EXPECT_FALSE(BitmapAlive(raw));

    CBitmapHandle empty;
    // Left uninitialised, so the zero expected below has to be written by the failing GetSize.
    SIZE size;
    EXPECT_FALSE(empty.GetSize(size));
    EXPECT_EQ(0, size.cx);
}

// A tooltip control on a plain popup host, both gone at the end of the test.
class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        CRect r(0, 0, 200, 100);
        ASSERT_TRUE(host.Create(L"STATIC", nullptr, &r, L"host", WS_POPUP));
        ASSERT_TRUE(tip.Create(host));
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp has failed, so either window may not
        // exist.
        if (tip.IsWindow()) tip.DestroyWindow();
        if (host.IsWindow()) host.DestroyWindow();
    }
    CWindow host;
    CToolTipCtrl tip;
};

TEST_F(ToolTipTest, ToolsTextAndWidth) {
    wchar_t cls[64] = {};
    ::GetClassNameW(tip, cls, 64);
    EXPECT_STREQ(L"tooltips_class32", cls);

    // The tool is identified by its owner window and id together, here the host's own handle as
    // id. The update, the query and the removal below must repeat the same pair to find it.
    ASSERT_TRUE(tip.AddTool(host, host.GetParent(), L"first"));
    EXPECT_EQ(1, tip.GetToolCount());
    tip.UpdateTipText(L"second", host.GetParent(), reinterpret_cast<UINT_PTR>(host.m_hWnd), TTF_IDISHWND);
    wchar_t text[80] = {};
    TTTOOLINFOW info = CToolTipCtrl::MakeToolInfo(TTF_IDISHWND, host.GetParent(),
                                                  reinterpret_cast<UINT_PTR>(host.m_hWnd), nullptr, text);
    // The 80 is the size of the text buffer in characters and must match its declaration.
    tip.SendMessage(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(L"second", text);

    tip.SetMaxTipWidth(5000);
    EXPECT_EQ(5000, tip.GetMaxTipWidth());
    tip.Activate(TRUE);
    MSG msg = {host, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {0, 0}};
    tip.RelayEvent(&msg);  // accepted without a visible tip

    tip.DelTool(host.GetParent(), reinterpret_cast<UINT_PTR>(host.m_hWnd));
    EXPECT_EQ(0, tip.GetToolCount());
}

// A tooltip that hides keeps its place: moved to 0,0 and emptied as it hides, its window
// gets a geometry request that a loaded window manager can apply after the next showing,
// leaving the shown tip as a 1x1 window in the screen's corner.
TEST_F(ToolTipTest, HidingKeepsThePlaceAndSize) {
    // A tracking tool is shown and hidden by message rather than by the mouse, and TTF_ABSOLUTE
    // puts it at the given screen position, so the test needs no pointer movement.
    TTTOOLINFOW info = CToolTipCtrl::MakeToolInfo(TTF_TRACK | TTF_ABSOLUTE, host, 1, nullptr,
                                                  const_cast<LPWSTR>(L"tracked"));
    ASSERT_TRUE(tip.AddTool(&info));
    tip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(300, 200));
    tip.SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
    ASSERT_TRUE(::IsWindowVisible(tip));
    RECT shown = {};
    ::GetWindowRect(tip, &shown);
    // Without this, a tip that was already collapsed when shown would pass the comparison below.
    ASSERT_GT(shown.right - shown.left, 1);

    tip.SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
    ASSERT_FALSE(::IsWindowVisible(tip));
    RECT hidden = {};
    ::GetWindowRect(tip, &hidden);
    EXPECT_TRUE(::EqualRect(&shown, &hidden)) << "shown at " << shown.left << "," << shown.top << " "
                                              << shown.right - shown.left << "x" << shown.bottom - shown.top
                                              << ", hidden at " << hidden.left << "," << hidden.top << " "
                                              << hidden.right - hidden.left << "x" << hidden.bottom - hidden.top;
}

}  // namespace
