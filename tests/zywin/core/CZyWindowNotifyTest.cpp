/*
 * Records the WM_NOTIFY messages that elements send to their container window and checks sender,
 * ids and contents. The window procedure copies what arrives into a list shared by all tests,
 * which the fixture empties before each one. Tests attach an element to the fixture's child
 * window, trigger a redraw, a mouse move or a group selection, and then read the list in order of
 * arrival.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementFixtures.h"
#include "zywin/core/ZyHoverNotify.h"
#include "zywin/core/ZyRedrawNotify.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace {

// Holds copies, because the structure behind lParam belongs to the sender and need not outlive the
// call. A part that does not match the notice's code stays zeroed.
struct Record {
    WPARAM wParam;
    NMHDR hdr;
    ZyRedrawNotify redraw;
    ZyHoverNotify hover;
    std::string sourceClass;
};

std::vector<Record>& Records() {
    static std::vector<Record> records;
    return records;
}

// An unusual value, so that a test can tell the window's own answer from the 0 and 1 that the
// element returns when it sends nothing.
const LRESULT kRedrawAnswer = 77;

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY) return DefWindowProcW(window, message, wParam, lParam);
    Record r = {};
    r.wParam = wParam;
    r.hdr = *reinterpret_cast<const NMHDR*>(lParam);
    // The code must be checked before the cast: a notice of another kind may be smaller, and
    // copying the full structure would read past its end.
    if (r.hdr.code == ZyRedrawNotify::kCode) r.redraw = *reinterpret_cast<const ZyRedrawNotify*>(lParam);
    if (r.hdr.code == ZyHoverNotify::kCode) {
        r.hover = *reinterpret_cast<const ZyHoverNotify*>(lParam);
        r.sourceClass = r.hover.sourceClass ? r.hover.sourceClass : "";
    }
    Records().push_back(r);
    return r.hdr.code == ZyRedrawNotify::kCode ? kRedrawAnswer : 0;
}

// A top-level window with a recording child window of control id 42 as the elements'
// container window.
class RecordingHost : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = RecorderProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"UiElemRecorder";
        // From the second test on the class already exists and this call fails; the result is
        // ignored because the existing class serves equally well.
        RegisterClassExW(&wc);
        top_ = CreateWindowExW(0, L"UiElemRecorder", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance,
                               nullptr);
        // For a child window the menu parameter carries the control id.
        child_ = CreateWindowExW(0, L"UiElemRecorder", L"", WS_CHILD, 0, 0, 50, 50, top_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(42)), wc.hInstance, nullptr);
        ASSERT_NE(nullptr, child_);
        Records().clear();
    }
    void TearDown() override {
        // Destroying the parent window destroys the child with it.
        if (top_) DestroyWindow(top_);
    }
    HWND top_ = nullptr;
    HWND child_ = nullptr;
};

TEST_F(RecordingHost, RedrawRequests) {
    FakeContainer parent;
    TestElement e;
    e.SetParentHandle(parent.GetHandle());
    LoadFromXml(e, "<t id=\"9\" width=\"10\" height=\"10\"/>");
    e.SetContainerHwnd(child_);
    e.SetRect(RECT{1, 2, 11, 12});

    EXPECT_EQ(kRedrawAnswer, e.NotifyRedrawRect(RECT{3, 4, 5, 6}));
    ASSERT_EQ(1u, Records().size());
    const Record& r = Records()[0];
    // Redraw requests carry the element's id and no sender window, whereas the hover notices below
    // carry the container window and its control id 42.
    EXPECT_EQ(9u, r.wParam);
    EXPECT_EQ(nullptr, r.hdr.hwndFrom);
    EXPECT_EQ(9u, r.hdr.idFrom);
    EXPECT_EQ(e.GetHandle(), r.redraw.element);
    EXPECT_EQ(3, r.redraw.rect.left);
    EXPECT_EQ(6, r.redraw.rect.bottom);

    // A hidden parent stops the checked request, not the plain one.
    parent.SetVisible(false);
    EXPECT_EQ(0, e.NotifyRedrawRect(RECT{3, 4, 5, 6}));
    EXPECT_EQ(1u, Records().size());
    EXPECT_EQ(kRedrawAnswer, e.NotifyRedraw());
    ASSERT_EQ(2u, Records().size());
    // The plain request covers the element's whole rectangle, whose right side is 11.
    EXPECT_EQ(11, Records()[1].redraw.rect.right);
    parent.SetVisible(true);

    TestElement noWindow;
    // Without a window the answer is 1; with a handle whose window has been destroyed it is 0.
    // Neither case sends anything.
    EXPECT_EQ(1, noWindow.NotifyRedrawRect(RECT{0, 0, 1, 1}));
    HWND gone = CreateWindowExW(0, L"UiElemRecorder", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    noWindow.SetContainerHwnd(gone);
    DestroyWindow(gone);
    EXPECT_EQ(0, noWindow.NotifyRedrawRect(RECT{0, 0, 1, 1}));
    EXPECT_EQ(2u, Records().size());
}

TEST_F(RecordingHost, HoverAndLeaveNotices) {
    struct Case {
        const char* notify;
        // Kind 3 is sent for a move and kind 4 for the leave. The notify value works as bits: 1
        // enables the moves, 2 the leave, and 3 both, giving 3, 3, 4.
        std::vector<int> kinds;  // after two moves and a leave
    } cases[] = {
        {"3", {3, 3, 4}},
        {"1", {3, 3}},
        {"2", {4}},
        {"0", {}},
    };
    for (const Case& c : cases) {
        Records().clear();
        TestElement e;
        LoadFromXml(e, (std::string("<t id=\"5\" width=\"9\" height=\"9\" notify=\"") + c.notify + "\"/>").c_str());
        e.SetContainerHwnd(child_);
        e.SendElementMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        e.SendElementMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        e.SendElementMessage(WM_MOUSELEAVE, 0, 0);
        std::vector<int> kinds;
        for (const Record& r : Records()) {
            kinds.push_back(r.hover.kind);
            EXPECT_EQ(ZyHoverNotify::kCode, r.hdr.code);
            EXPECT_EQ(child_, r.hdr.hwndFrom);
            EXPECT_EQ(42u, r.hdr.idFrom);
            EXPECT_EQ(42u, r.wParam);
            EXPECT_EQ(5, r.hover.elementId);
            EXPECT_EQ("wnd", r.sourceClass);
        }
        EXPECT_EQ(c.kinds, kinds) << "notify " << c.notify;
    }
}

TEST_F(RecordingHost, GroupSelectionRepaintsTheOthers) {
    ZyWindowRegistry& registry = ZyWindowRegistry::Instance();
    TestElement a, b, c;
    int id = 1;
    for (TestElement* e : {&a, &b, &c}) {
        LoadFromXml(*e, (std::string("<t width=\"5\" height=\"5\" id=\"") + std::to_string(id++) + "\"/>").c_str());
        e->SetContainerHwnd(child_);
        registry.AddToGroup(e, "grp-notify");
    }
    a.ModifyState(CZyWindow::kStateChecked, 0);
    c.ModifyState(CZyWindow::kStateChecked, 0);
    // Cleared after the setup, so that redraws caused by checking a and c are not counted.
    Records().clear();
    registry.SelectInGroup(&b, "grp-notify");
    std::vector<UINT> repainted;
    for (const Record& r : Records()) repainted.push_back(r.redraw.element);
    // The two checked members are repainted in the order they joined the group; the newly selected
    // b does not appear in the list.
    EXPECT_EQ((std::vector<UINT>{a.GetHandle(), c.GetHandle()}), repainted);
}

}  // namespace
