// CenterWindow: on the parent for a child, on a visible owner for a top-level window,
// else on the work area; a top-level window stays inside the work area.
#include <gtest/gtest.h>

#include "CRect.h"
#include "CWindow.h"

namespace {

// The origin of the virtual screen lies on the primary monitor. The work area leaves out the
// taskbar, so its corner need not be 0,0.
CRect WorkArea() {
    MONITORINFO mi;
    // GetMonitorInfoW fails unless the size is set first.
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    return CRect(mi.rcWork);
}

CRect RectOf(const CWindow& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
}

// A visible 400 x 300 owner at 100,100 and a hidden 200 x 100 popup. Plain WS_POPUP has no frame,
// so the owner's client area is as large as its window, which the child test relies on.
class Centering : public testing::Test {
protected:
    void SetUp() override {
        CRect ownerRect(100, 100, 500, 400);
        ASSERT_TRUE(owner.Create(L"STATIC", nullptr, &ownerRect, L"owner", WS_POPUP | WS_VISIBLE));
        CRect popupRect(0, 0, 200, 100);
        ASSERT_TRUE(popup.Create(L"STATIC", owner, &popupRect, L"popup", WS_POPUP));
    }
    void TearDown() override {
        // The popup goes first, because destroying an owner also destroys the windows it owns.
        popup.DestroyWindow();
        owner.DestroyWindow();
    }
    CWindow owner, popup;
};

TEST_F(Centering, TopLevelWindowCentresOnItsVisibleOwner) {
    ASSERT_EQ(static_cast<HWND>(owner), popup.GetWindow(GW_OWNER));
    ASSERT_TRUE(popup.CenterWindow());
    // The owner's centre is 300,250; less half the popup (100,50) that gives 200,200.
    EXPECT_EQ(CRect(200, 200, 400, 300), RectOf(popup));
}

TEST_F(Centering, HiddenOwnerMeansTheWorkArea) {
    owner.ShowWindow(SW_HIDE);
    ASSERT_TRUE(popup.CenterWindow());
    CRect area = WorkArea();
    // 100 and 50 are half the popup's width and height.
    CPoint expected((area.left + area.right) / 2 - 100, (area.top + area.bottom) / 2 - 50);
    EXPECT_EQ(expected, RectOf(popup).TopLeft());
}

TEST_F(Centering, TopLevelWindowIsKeptInsideTheWorkArea) {
    CRect area = WorkArea();
    // Puts the owner's centre 100 left of and 100 above the work area's corner. Centring alone
    // would place the popup at -200,-150 from that corner, so both axes have to be pulled in.
    owner.SetWindowPos(nullptr, area.left - 300, area.top - 250, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(popup.CenterWindow());
    EXPECT_EQ(area.TopLeft(), RectOf(popup).TopLeft());
}

TEST_F(Centering, ChildCentresInItsParentsClientArea) {
    CWindow child;
    CRect childRect(0, 0, 40, 20);
    ASSERT_TRUE(child.Create(L"STATIC", owner, &childRect, nullptr, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(child.CenterWindow());
    CRect r = RectOf(child);
    owner.ScreenToClient(&r);
    // The centre 200,150 less half the child (20,10) gives 180,140.
    EXPECT_EQ(CRect(180, 140, 220, 160), r);  // owner client is 400 x 300
}

}  // namespace
