/*
 * Drives a realwndex element with position, show and destroy messages and checks what reaches its
 * host and the real window. With the host's default setting the element only sends its move
 * notice. With translucent set it also asks the host for its window and, once SetRealWindow has
 * been called, moves, shows, hides and finally destroys that window. Host messages go in through
 * OnHostWindowMessage, the element's own through SendElementMessage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ElementFixtures.h"
#include "ListTestSupport.h"
#include "zywin/controls/CZyRealWndEx.h"

namespace {

// A plain hidden popup that stands for the real window the element keeps.
HWND MakePopup() {
    return CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"real", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

struct RealFixture {
    RealFixture() {
        element.SetContainerHwnd(host);
        LoadFromXml(element, "<realwndex id=\"9\"/>");
        // Loading may itself reach the host, so the record is emptied to let the tests count from
        // zero.
        host.Clear();
    }
    void Place(int x, int y, int w, int h) {
        WINDOWPOS pos = {nullptr, nullptr, x, y, w, h, CZyWindow::kPosExactRect};
        element.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    // Declared before the element, so it is destroyed after it.
    RecordingHost host;
    CZyRealWndEx element;
};

TEST(CZyRealWndEx, TagAndOpaqueHostBehavesAsRealWnd) {
    std::unique_ptr<CZyWindow> made(CZyRealWndEx::NewIfTag("realwndex"));
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("realwndex", made->GetClassName());
    EXPECT_EQ(nullptr, CZyRealWndEx::NewIfTag("realwnd"));

    RealFixture f;
    f.Place(10, 20, 30, 40);
    // The plain placeholder's move notice, no host-window question.
    EXPECT_EQ(std::vector<UINT>{2}, f.host.otherNotifyCodes);
    EXPECT_EQ(0, f.host.hostQuestions);
}

TEST(CZyRealWndEx, TranslucentHostWithoutRealWindowAsksAndNotifiesOnly) {
    RealFixture f;
    f.host.translucent = 1;
    f.Place(10, 20, 30, 40);
    EXPECT_EQ(1, f.host.hostQuestions);
    EXPECT_EQ(std::vector<UINT>{2}, f.host.otherNotifyCodes);
    // The same rectangle again: nothing.
    f.Place(10, 20, 30, 40);
    EXPECT_EQ(1, f.host.hostQuestions);
    EXPECT_EQ(1u, f.host.otherNotifyCodes.size());
}

TEST(CZyRealWndEx, TranslucentHostKeepsTheRealWindowOverTheElement) {
    RealFixture f;
    f.host.translucent = 1;
    HWND real = MakePopup();
    ASSERT_NE(nullptr, real);
    f.element.SetRealWindow(real);
    f.Place(10, 20, 30, 40);
    // The element's place is in host client coordinates, the real window is a popup in screen
    // coordinates.
    POINT origin = {10, 20};
    ClientToScreen(f.host, &origin);
    RECT placed = {};
    GetWindowRect(real, &placed);
    EXPECT_EQ(origin.x, placed.left);
    EXPECT_EQ(origin.y, placed.top);
    EXPECT_EQ(30, placed.right - placed.left);
    EXPECT_EQ(40, placed.bottom - placed.top);
    EXPECT_FALSE(IsWindowVisible(real)) << "a hidden real window stays hidden on a move";

    f.element.SendElementMessage(WM_SHOWWINDOW, 1, 0);
    EXPECT_TRUE(IsWindowVisible(real));
    f.element.SendElementMessage(WM_SHOWWINDOW, 0, 0);
    EXPECT_FALSE(IsWindowVisible(real));
    EXPECT_FALSE(f.element.IsVisible(false));

    // The host's own moves carry the real window along.
    f.element.SendElementMessage(WM_SHOWWINDOW, 1, 0);
    // WM_MOVE puts the window at the message's own point, keeping the size: 100 + 30 = 130, 50 +
    // 40 = 90.
    f.element.OnHostWindowMessage(WM_MOVE, 0, MAKELPARAM(100, 50));
    GetWindowRect(real, &placed);
    EXPECT_EQ((RECT{100, 50, 130, 90}), placed);
    WINDOWPOS hostPos = {nullptr, nullptr, 200, 100, 0, 0, 0};
    f.element.OnHostWindowMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&hostPos));
    GetWindowRect(real, &placed);
    // Here the element's offset is added to the host position: 200 + 10 = 210 and 100 + 20 = 120.
    EXPECT_EQ((RECT{210, 120, 240, 160}), placed);
    f.element.OnHostWindowMessage(WM_SHOWWINDOW, 0, 0);
    EXPECT_FALSE(IsWindowVisible(real));

    // The element destroys the real window, so the test has no cleanup of its own.
    f.element.SendElementMessage(WM_DESTROY, 0, 0);
    EXPECT_FALSE(IsWindow(real));
    EXPECT_EQ(nullptr, f.element.GetTopLevelWindow());
}

}  // namespace
