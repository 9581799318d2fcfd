/*
 * A placeholder element stands in a layout for a real child window, which it finds by control id
 * in its container window. The tests send the placeholder the messages a layout would send
 * (position, show, destroy, paint) and check what happens to the real window and which move
 * notifications the host records. The container handle has to be set before those messages, since
 * it is both where the real window is looked up and the sender of the notifications.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "zywin/controls/CZyRealWnd.h"
#include "zywin/controls/CZyRealWnd2.h"
#include "zywin/controls/ZyRealWndMoveNotify.h"

namespace {

const int kRealId = 1234;

// Counts the WM_PAINT messages that carry no device context in a property of the window itself, so
// no global counter is needed. A property that does not exist reads as null, so the first paint
// stores 1.
LRESULT CALLBACK PaintCounterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT && wParam == 0) {
        SetPropW(window, L"paints", reinterpret_cast<HANDLE>(reinterpret_cast<INT_PTR>(GetPropW(window, L"paints")) + 1));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The host's child window holds a real child window of control id 1234.
class RealWndFixture : public testing::Test {
protected:
    // The real window starts hidden, so a test that finds it visible knows that the placeholder
    // showed it.
    void SetUp() override {
        real_ = MakeTestWindow(L"ControlTestReal", PaintCounterProc, host_.Child(), kRealId, 5, 5);
        ShowWindow(real_, SW_HIDE);
        ASSERT_NE(nullptr, real_);
        // IsWindowVisible is true only if the parent windows are visible as well, so the top
        // window must be shown. SW_SHOWNA does so without activating it.
        ShowWindow(host_.Top(), SW_SHOWNA);
    }
    // Plays the part of the layout: x and y are in the container's client coordinates, and the
    // last two numbers are a size, not a corner.
    void Place(CZyWindow& element, int x, int y, int cx, int cy) {
        WINDOWPOS pos = {nullptr, nullptr, x, y, cx, cy, CZyWindow::kPosExactRect};
        element.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    RECT RealRect() const {
        RECT r;
        GetWindowRect(real_, &r);
        // GetWindowRect answers in screen coordinates. A RECT is mapped as two points, its top
        // left and bottom right corners.
        MapWindowPoints(nullptr, host_.Child(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    ControlHost host_;
    HWND real_ = nullptr;
};

TEST_F(RealWndFixture, MovesItsWindowAndNotifiesOncePerChange) {
    CZyRealWnd placeholder;
    LoadFromXml(placeholder, "<realwnd id=\"1234\"/>");
    placeholder.SetContainerHwnd(host_.Child());
    Place(placeholder, 10, 20, 100, 30);
    const RECT r = RealRect();
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(20, r.top);
    EXPECT_EQ(110, r.right);
    EXPECT_EQ(50, r.bottom);
    auto moves = host_.Of(ZyRealWndMoveNotify::kCode);
    ASSERT_EQ(1u, moves.size());
    EXPECT_EQ(host_.Child(), moves[0].from);
    EXPECT_EQ(42u, moves[0].idFrom);
    // The fields are the control id and then the edges, not the size: 10 + 100 = 110 and 20 + 30 =
    // 50.
    EXPECT_EQ((std::vector<int>{kRealId, 10, 20, 110, 50}), moves[0].fields);
    // Placing it at the same rectangle again sends no second notification, while a shift of one
    // pixel does.
    Place(placeholder, 10, 20, 100, 30);
    EXPECT_EQ(1u, host_.Of(ZyRealWndMoveNotify::kCode).size());
    Place(placeholder, 11, 20, 100, 30);
    EXPECT_EQ(2u, host_.Of(ZyRealWndMoveNotify::kCode).size());
    // A shown window is moved and stays shown.
    ShowWindow(real_, SW_SHOW);
    Place(placeholder, 30, 40, 50, 20);
    EXPECT_TRUE(IsWindowVisible(real_));
    EXPECT_EQ(30, RealRect().left);
    EXPECT_EQ(60, RealRect().bottom);
}

// No child has the id 999. The host still hears of the new rectangle, and the window with id 1234
// stays where it was created.
TEST_F(RealWndFixture, WithoutItsWindowItStillNotifies) {
    CZyRealWnd placeholder;
    LoadFromXml(placeholder, "<realwnd id=\"999\"/>");
    placeholder.SetContainerHwnd(host_.Child());
    Place(placeholder, 10, 20, 100, 30);
    EXPECT_EQ(1u, host_.Of(ZyRealWndMoveNotify::kCode).size());
    EXPECT_EQ(0, RealRect().left);
}

// The real window is shown only if the placeholder and its parent element are both visible. Being
// no child window of that element, it would not be hidden with it by the system.
TEST_F(RealWndFixture, VisibilityFollowsThePlaceholderAndItsAncestors) {
    FakeContainer parent;
    CZyRealWnd placeholder;
    placeholder.SetParentHandle(parent.GetHandle());
    LoadFromXml(placeholder, "<realwnd id=\"1234\"/>");
    placeholder.SetContainerHwnd(host_.Child());

    placeholder.SendElementMessage(WM_SHOWWINDOW, 1, 0);
    EXPECT_TRUE(IsWindowVisible(real_));
    placeholder.SendElementMessage(WM_SHOWWINDOW, 0, 0);
    EXPECT_FALSE(IsWindowVisible(real_));
    EXPECT_FALSE(placeholder.IsVisible(false));

    // ModifyState takes the bits to set first and the bits to clear second, so this hides the
    // parent and the later call shows it again.
    parent.ModifyState(CZyWindow::kStateHidden, 0);
    placeholder.SendElementMessage(WM_SHOWWINDOW, 1, 0);
    // With false, IsVisible answers for the element alone, which is why it is true under a hidden
    // parent.
    EXPECT_TRUE(placeholder.IsVisible(false));
    EXPECT_FALSE(IsWindowVisible(real_));

    parent.ModifyState(0, CZyWindow::kStateHidden);
    // The ancestors are checked again on this call, and as the parent is no longer hidden the
    // window appears.
    placeholder.ShowRealWindow(true);
    EXPECT_TRUE(IsWindowVisible(real_));
    // Without this the real window would stay on screen after its placeholder is gone.
    placeholder.SendElementMessage(WM_DESTROY, 0, 0);
    EXPECT_FALSE(IsWindowVisible(real_));
}

TEST_F(RealWndFixture, SecondKindPaintsItsWindowWithTheElement) {
    CZyRealWnd2 placeholder;
    LoadFromXml(placeholder, "<realwnd2 id=\"1234\"/>");
    placeholder.SetContainerHwnd(host_.Child());
    EXPECT_FALSE(placeholder.NeedsStateRedraw());
    // Each paint of the element reaches the real window once. The test invalidates nothing between
    // the two, so the second paint does not depend on an update region.
    placeholder.SendElementMessage(WM_PAINT, 0, 0);
    placeholder.SendElementMessage(WM_PAINT, 0, 0);
    EXPECT_EQ(2, static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(real_, L"paints"))));
    // Windows expects a window's properties to be removed before the window is destroyed.
    RemovePropW(real_, L"paints");
}

}  // namespace
