// Notification reflection: a parent with REFLECT_NOTIFICATIONS sends child notifications
// back to the child as OCM__BASE + message; the child's answer is the parent's answer.
#include <gtest/gtest.h>

#include <vector>

#include "CWindowImpl.h"

namespace {

class ReflectingParent : public CWindowImpl<ReflectingParent, CWindow, CWinTraits<WS_POPUP, 0>> {
public:
    std::vector<UINT> unreflected;
    // The map is tried from the top, so OnApp answers WM_APP before the reflection entry is
    // reached.
    BEGIN_MSG_MAP(ReflectingParent)
        MESSAGE_HANDLER(WM_APP, OnApp)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
    LRESULT OnApp(UINT, WPARAM, LPARAM, BOOL&) { return 5; }
};

// Records the reflected messages that have an entry of their own. Others fall through to the
// default reflection handler and leave the list empty, which the tests use to tell the two paths
// apart.
class ReflectedChild : public CWindowImpl<ReflectedChild> {
public:
    std::vector<UINT> received;
    BEGIN_MSG_MAP(ReflectedChild)
        MESSAGE_HANDLER(OCM_COMMAND, OnReflected)
        MESSAGE_HANDLER(OCM_NOTIFY, OnReflected)
        MESSAGE_HANDLER(OCM_HSCROLL, OnReflected)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()
    LRESULT OnReflected(UINT msg, WPARAM, LPARAM, BOOL&) {
        received.push_back(msg);
        // The answer carries the message number, so the parent's result shows which message
        // arrived. WM_COMMAND is 0x111 and comes as 0x2111; less the base 0x2000, plus 0x100, the
        // answer is 0x211, which can't be mistaken for a default answer of 0.
        return 0x100 + (msg - OCM__BASE);
    }
};

class Family : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.Create(nullptr, nullptr, L"parent"));
        RECT r = {0, 0, 50, 20};
        // 42 is the control id that the tests repeat in wParam and in NMHDR.
        ASSERT_TRUE(child.Create(parent, r, nullptr, 0, 0, 42));
    }
    // Destroying the parent destroys the child window with it.
    void TearDown() override { parent.DestroyWindow(); }
    ReflectingParent parent;
    ReflectedChild child;
};

TEST_F(Family, ChildNotificationsGoBackToTheChild) {
    EXPECT_EQ(OCM__BASE, WM_USER + 0x1c00);
    EXPECT_EQ(0x100 + WM_COMMAND,
              parent.SendMessage(WM_COMMAND, MAKEWPARAM(42, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd)));
    // WM_NOTIFY names its sender in the structure's hwndFrom, while WM_COMMAND and WM_HSCROLL
    // carry the window in lParam.
    NMHDR hdr = {child.m_hWnd, 42, 100u};
    EXPECT_EQ(0x100 + WM_NOTIFY, parent.SendMessage(WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&hdr)));
    EXPECT_EQ(0x100 + WM_HSCROLL, parent.SendMessage(WM_HSCROLL, SB_LINELEFT, reinterpret_cast<LPARAM>(child.m_hWnd)));
    // Each message arrived once and in the order sent.
    EXPECT_EQ((std::vector<UINT>{OCM_COMMAND, OCM_NOTIFY, OCM_HSCROLL}), child.received);
}

TEST_F(Family, MessagesWithoutAChildAreNotReflected) {
    // A menu command has no control; a notification naming no window is left alone.
    EXPECT_EQ(0, parent.SendMessage(WM_COMMAND, MAKEWPARAM(7, 0), 0));
    NMHDR hdr = {nullptr, 42, 100u};
    EXPECT_EQ(0, parent.SendMessage(WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&hdr)));
    // Without a structure there is no sender to read, so the null lParam must be tested before it
    // is followed.
    EXPECT_EQ(0, parent.SendMessage(WM_NOTIFY, 42, 0));
    // Entries before the reflection still answer.
    EXPECT_EQ(5, parent.SendMessage(WM_APP));
    EXPECT_TRUE(child.received.empty());
}

TEST_F(Family, UnhandledReflectionsGetTheOriginalDefaultProcessing) {
    // WM_CTLCOLORSTATIC's default answer is a brush; reflected, the child gives the same.
    HDC dc = ::GetDC(child);
    // The reference answer comes from the default procedure directly, with the same DC and child
    // that the reflected message carries.
    LRESULT direct = ::DefWindowProcW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(child.m_hWnd));
    LRESULT reflected = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(child.m_hWnd));
    ::ReleaseDC(child, dc);
    // Two zero answers would also be equal, so this makes sure the comparison below means
    // something.
    EXPECT_NE(0, direct);
    EXPECT_EQ(direct, reflected);
    EXPECT_TRUE(child.received.empty());
}

// Checks the lookup alone, without sending messages. The child is a plain STATIC with id 9, so it
// can be found by handle or by id.
TEST(NotificationSourceTest, FindsTheChildOfEachNotificationKind) {
    ReflectingParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, L"parent"));
    CWindow child;
    RECT r = {0, 0, 10, 10};
    ASSERT_TRUE(child.Create(L"STATIC", parent, &r, nullptr, WS_CHILD, 0, 9));
    LPARAM asLParam = reinterpret_cast<LPARAM>(child.m_hWnd);
    DRAWITEMSTRUCT draw = {};
    draw.hwndItem = child;
    // This structure has no window handle, so the child must be found through its id.
    MEASUREITEMSTRUCT measure = {};
    measure.CtlID = 9;
    struct Case { UINT msg; WPARAM wParam; LPARAM lParam; HWND expected; };
    // Where the child is named depends on the message. WM_PARENTNOTIFY has the handle in lParam
    // for WM_CREATE but a point for a button press, so the handle can't be taken from there.
    // WM_DRAWITEM with wParam 0 comes from a menu and gives null even though the structure names a
    // window. A handle that is no window gives null, and so does WM_SIZE, which is no child
    // notification although its lParam holds one here.
    const Case cases[] = {
        {WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 9), asLParam, child},
        {WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 9), MAKELPARAM(1, 1), child},
        {WM_DRAWITEM, 9, reinterpret_cast<LPARAM>(&draw), child},
        {WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw), nullptr},  // a menu item
        {WM_MEASUREITEM, 9, reinterpret_cast<LPARAM>(&measure), child},
        {WM_CTLCOLOREDIT, 0, asLParam, child},
        {WM_VSCROLL, 0, asLParam, child},
        {WM_COMMAND, 0, reinterpret_cast<LPARAM>(reinterpret_cast<HWND>(0x12345)), nullptr},  // no such window
        {WM_SIZE, 0, asLParam, nullptr},
    };
    // The message number is printed on failure, since the rows have no names.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CWindowImplBase::NotificationSource(parent, c.msg, c.wParam, c.lParam)) << c.msg;
    parent.DestroyWindow();
}

}  // namespace
