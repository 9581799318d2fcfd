/*
 * Checks a hidden helper window that forwards its messages to an optional IProcessMsgBack handler.
 * The handler's return value becomes the message result unless it clears the handled flag, which
 * passes the message on to default processing. The tests cover the window's styles, running with
 * and without a handler, and destruction together with the object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "zywin/controls/CZyMsgWnd.h"

namespace {

const UINT kProbe = WM_APP + 7;

class RecordingHandler : public IProcessMsgBack {
public:
    // Clearing handled matters during creation too: a window whose WM_NCCREATE is answered with 0
    // is not created.
    LRESULT ProcessMsgBack(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override {
        if (message == kProbe) {
            probes.push_back({wParam, lParam});
            return 42;
        }
        // Texts are left to the default processing; everything else is swallowed.
        if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH || !swallow) handled = FALSE;
        return 0;
    }
    std::vector<std::pair<WPARAM, LPARAM>> probes;
    bool swallow = false;
};

TEST(CZyMsgWnd, HiddenTopLevelWindowNamedZymsgwnd) {
    CZyMsgWnd window;
    ASSERT_NE(nullptr, window.Create());
    EXPECT_EQ(nullptr, window.Create()) << "a second window for the same object";
    wchar_t text[32] = {};
    GetWindowTextW(window, text, 32);
    EXPECT_STREQ(L"zymsgwnd", text);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(nullptr, GetParent(window));
    EXPECT_EQ(nullptr, GetWindow(window, GW_OWNER));
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    // WS_VISIBLE is in the mask but not in the expected value, so this also fails if the window is
    // shown.
    EXPECT_EQ(static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS),
              style & static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

TEST(CZyMsgWnd, WithoutHandlerEveryMessageIsLeftUnhandled) {
    CZyMsgWnd window;
    ASSERT_NE(nullptr, window.Create());
    LRESULT result = 7;
    EXPECT_FALSE(window.ProcessWindowMessage(window, kProbe, 1, 2, result));
    // The default procedure answers an unknown WM_APP message with 0.
    EXPECT_EQ(0, SendMessageW(window, kProbe, 1, 2));
}

TEST(CZyMsgWnd, HandlerAnswersAndMayLeaveMessagesToDefaultProcessing) {
    // Declared before the window so that it outlives it; the window keeps a pointer to the handler
    // and may call it while being destroyed.
    RecordingHandler handler;
    CZyMsgWnd window(&handler);
    ASSERT_NE(nullptr, window.Create());
    EXPECT_EQ(42, SendMessageW(window, kProbe, 5, 6));
    ASSERT_EQ(1u, handler.probes.size());
    EXPECT_EQ(5u, handler.probes[0].first);
    EXPECT_EQ(6, handler.probes[0].second);

    // A cleared flag gives the default processing: the window text still reads.
    wchar_t text[32] = {};
    GetWindowTextW(window, text, 32);
    EXPECT_STREQ(L"zymsgwnd", text);

    // Other map ids are never handled.
    LRESULT result = 0;
    // The last argument is the message map id. Only map 0 reaches the handler, so the probe count
    // below stays at 1.
    EXPECT_FALSE(window.ProcessWindowMessage(window, kProbe, 0, 0, result, 1));
    EXPECT_EQ(1u, handler.probes.size());
}

TEST(CZyMsgWnd, DeletingTheObjectDestroysTheWindow) {
    RecordingHandler handler;
    HWND hwnd = nullptr;
    {
        CZyMsgWnd window(&handler);
        hwnd = window.Create();
        ASSERT_NE(nullptr, hwnd);
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
