// Every top-level window of the framework (dialog views, their shadows, popup menus and
// sub-menus) is made where it is shown, and a hidden one is never moved: a window manager
// that applies the move of a hidden window late (a loaded one does, after the window is
// shown) would put the shown window back where it was made, its shadow too. The
// system's tooltip control places itself as it shows and is left out.
#include <gtest/gtest.h>

#include <string>

#include "ChildSuite.h"
#include "ControlTestSupport.h"
#include "DialogViewFixtures.h"
#include "SystemDpi.h"
#include "support/MessagePump.h"
#include "support/WindowPlacementLog.h"
#include "zywin/controls/CZyRoundDialogMenu.h"
#include "zywin/core/DpiAwarenessMgr.h"

namespace {

const DWORD kShowDeadlineMs = 10000;
const std::vector<std::wstring> kSystemPlaced = {TOOLTIPS_CLASSW};

std::string Text(const RECT& r) { return WindowPlacementLog::Text(r); }

RECT Inflated(RECT r, int by) {
    InflateRect(&r, by, by);
    return r;
}

RECT CentredOn(const RECT& area, int width, int height) {
    const int x = (area.left + area.right) / 2 - width / 2, y = (area.top + area.bottom) / 2 - height / 2;
    return RECT{x, y, x + width, y + height};
}

RECT WorkArea() {
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// Runs a dialog of the layout modally on the owner until it and its shadow are shown, and
// checks that both were made where they showed: the dialog centred on the owner (on the
// work area without one, each read in physical pixels when `physical`), the shadow around it.
void ExpectDialogMadeWhereShown(const char* layout, HWND owner, int width, int height, bool physical = false) {
    WindowPlacementLog log;
    TestDialog dialog(kViewLayout);
    ASSERT_TRUE(dialog.LoadLayoutXml(layout));
    HWND window = nullptr, shadow = nullptr;
    const HWND activeAtStart = GetActiveWindow();
    dialog.onCreated = [&](TestDialog& d) {
        window = d.m_hWnd;
        shadow = d.GetShadowWnd().m_hWnd;
        PumpMessagesUntil([&] { return IsWindowVisible(shadow) != FALSE; }, kShowDeadlineMs);
        d.EndDialog(1);
    };
    ASSERT_EQ(1, dialog.DoModal(owner));
    const WindowPlacementLog::Window* made = log.Find(window);
    const WindowPlacementLog::Window* madeShadow = log.Find(shadow);
    ASSERT_TRUE(made && madeShadow);
    // Without an owner given, the window active at the start owns it.
    const HWND reference = owner ? owner : activeAtStart;
    const auto readArea = [&] {
        RECT area = WorkArea();
        if (reference && IsWindowVisible(reference) && !IsIconic(reference)) GetWindowRect(reference, &area);
        return area;
    };
    const RECT area = physical ? SystemDpi::Physically(readArea) : readArea();
    const RECT expected = CentredOn(area, width, height);
    EXPECT_EQ(Text(expected), Text(made->made)) << "made centred, where it shows";
    EXPECT_EQ(Text(Inflated(expected, dialog.GetShadowWnd().GetShadowSize())), Text(madeShadow->made))
        << "the shadow made around it";
    EXPECT_TRUE(made->everShown);
    EXPECT_TRUE(madeShadow->everShown);
    EXPECT_EQ("", log.Faults(kSystemPlaced));
}


}  // namespace

TEST(WindowPlacement, ModalDialogAndItsShadowAreMadeWhereTheyShow) {
    HWND owner = MakeOwnerAt(RECT{200, 150, 801, 650});
    ASSERT_NE(nullptr, owner);
    {
        SCOPED_TRACE("on an owner");
        ExpectDialogMadeWhereShown("<layer width='301' height='200'><body/></layer>", owner, 301, 200);
    }
    DestroyWindow(owner);
    SCOPED_TRACE("without an owner");
    ExpectDialogMadeWhereShown("<layer width='300' height='201' dpiaware='1'><body/></layer>", nullptr, 300, 201);
}

// Where the place is taken against the screen, the units must be those of the window's
// size: the same with a scaled layout, on a thread that is not DPI-aware, at a system DPI
// of 144, where that thread reads the screens in logical pixels.
TEST(WindowPlacement, ScaledDialogOnAThreadThatIsNotDpiAware) {
    SystemDpi system(144);
    EXPECT_EQ(0, RunSuiteAtDebugDpi(144, L"zyctrl_place", "DISABLED_InChildWindowPlacementDpi.*"));
}

TEST(DISABLED_InChildWindowPlacementDpi, MadeWhereShownAtOneAndAHalf) {
    ASSERT_TRUE(DpiAwarenessMgr::Instance().IsEnabled());
    ASSERT_NE(nullptr, SystemDpi::SetThreadContext());
    ASSERT_NE(nullptr, SystemDpi::SetThreadContext()(DPI_AWARENESS_CONTEXT_UNAWARE)) << "the thread made DPI-unaware";
    ASSERT_LT(GetSystemMetrics(SM_CXSCREEN), SystemDpi::Physically([] { return GetSystemMetrics(SM_CXSCREEN); }))
        << "the thread reads the screens in logical pixels";
    HWND owner = MakeOwnerAt(RECT{100, 80, 1100, 900});
    ASSERT_NE(nullptr, owner);
    ExpectDialogMadeWhereShown("<layer width='300' height='200' dpiaware='1'><body/></layer>", owner, 450, 300, true);
    DestroyWindow(owner);
    ExpectDialogMadeWhereShown("<layer width='400' height='100' dpiaware='1'><body/></layer>", nullptr, 600, 150,
                               true);
}

// --- Popup menus ---------------------------------------------------------------------------

namespace {

// 100 x 44: "a" 2..22, "sub" 22..42 with a sub-menu 80 x 40.
const char* kMenuXml =
    "<menuroot width=\"100\" padding=\"2\">"
    "<menuitem height=\"20\" name=\"a\"/>"
    "<menuitem height=\"20\" name=\"sub\">"
    "<menuroot width=\"80\"><menuitem height=\"20\" name=\"sub_a\"/><menuitem height=\"20\" name=\"sub_b\"/></menuroot>"
    "</menuitem></menuroot>";

RECT RectOf(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

struct ShownMenu {
    HWND window, shadow;
};

// Pops the menu up at the point and waits until it and its shadow show where it was placed.
// A loaded window manager can move the shown menu for a moment (the menu puts itself
// back): what counts is where both come to rest.
ShownMenu PopupAt(CZyRoundDialogMenu& menu, POINT at) {
    EXPECT_TRUE(menu.Popup(at));
    ShownMenu shown = {menu.m_hWnd, menu.GetShadowWnd().m_hWnd};
    const RECT placed = {at.x, at.y, at.x + 100, at.y + 44};
    EXPECT_TRUE(PumpMessagesUntil(
        [&] {
            return IsWindowVisible(shown.shadow) && Text(placed) == Text(RectOf(shown.window)) &&
                   Text(Inflated(placed, menu.GetShadowWnd().GetShadowSize())) == Text(RectOf(shown.shadow));
        },
        kShowDeadlineMs))
        << "the shadow shows, around the menu where it was placed";
    EXPECT_EQ(Text(placed), Text(RectOf(shown.window)));
    EXPECT_EQ(Text(Inflated(RectOf(shown.window), menu.GetShadowWnd().GetShadowSize())), Text(RectOf(shown.shadow)));
    return shown;
}

// Hovers the item with the sub-menu and answers the sub-menu's window once it shows.
HWND OpenSubMenu(CZyRoundDialogMenu& menu) {
    SendMessageW(menu, WM_MOUSEMOVE, 0, MAKELPARAM(50, 30));
    CZyDialogMenu* sub = menu.GetOpenSubMenu();
    if (!sub || !IsWindowVisible(*sub)) return nullptr;
    const RECT item = RectOf(menu);
    EXPECT_EQ(Text(RECT{item.right - 2, item.top + 22, item.right + 78, item.top + 62}), Text(RectOf(*sub)))
        << "beside its item";
    return sub->m_hWnd;
}

}  // namespace

// Made at its first popup's place; shown again at the same place it is the same window,
// elsewhere a window made there (the menu and its sub-menus kept), never a hidden one moved.
TEST(WindowPlacement, MenusSubMenusAndTheirShadowAreMadeWhereTheyShow) {
    WindowPlacementLog log;
    HWND owner = MakeActiveOwnerAt(RECT{0, 0, 50, 50});
    CZyRoundDialogMenu menu;
    ASSERT_TRUE(menu.CreateMenuFromXml(owner, kMenuXml));
    const ShownMenu first = PopupAt(menu, POINT{300, 200});
    ASSERT_NE(nullptr, OpenSubMenu(menu));
    menu.HideMenu();
    const ShownMenu again = PopupAt(menu, POINT{300, 200});
    EXPECT_EQ(first.window, again.window) << "the same place: the same window";
    menu.HideMenu();
    const ShownMenu elsewhere = PopupAt(menu, POINT{500, 100});
    EXPECT_TRUE(menu.IsReady());
    EXPECT_NE(nullptr, OpenSubMenu(menu)) << "the sub-menu opens again beside its item";
    EXPECT_EQ(elsewhere.window, GetWindow(menu.GetOpenSubMenu()->m_hWnd, GW_OWNER));
    menu.HideMenu();
    EXPECT_EQ("", log.Faults(kSystemPlaced));
    for (HWND window : {first.window, first.shadow, elsewhere.window, elsewhere.shadow}) {
        ASSERT_NE(nullptr, log.Find(window));
        EXPECT_TRUE(log.Find(window)->everShown);
    }
    menu.DestroyWindow();
    DestroyWindow(owner);
}

// A loaded window manager, managing a menu as it shows, can leave the system believing the
// menu lies elsewhere (at the screen's origin) while it shows in its place: a move the menu
// did not make is undone, and its shadow follows it back.
TEST(WindowPlacement, AShownMenuMovedByOthersGoesBackWhereItWasPlaced) {
    HWND owner = MakeActiveOwnerAt(RECT{0, 0, 50, 50});
    CZyRoundDialogMenu menu;
    ASSERT_TRUE(menu.CreateMenuFromXml(owner, kMenuXml));
    const ShownMenu shown = PopupAt(menu, POINT{300, 200});
    const RECT placed = RectOf(shown.window);
    SetWindowPos(shown.window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(PumpMessagesUntil(
        [&] {
            return Text(placed) == Text(RectOf(shown.window)) &&
                   Text(Inflated(placed, menu.GetShadowWnd().GetShadowSize())) == Text(RectOf(shown.shadow));
        },
        kShowDeadlineMs))
        << "the menu lies at " << Text(RectOf(shown.window)) << (IsWindowVisible(shown.window) ? "" : ", closed")
        << ", its shadow at " << Text(RectOf(shown.shadow)) << ", placed at " << Text(placed);
    // Placed anew by a popup elsewhere, it stays there (its window moved while shown, or
    // made anew when its close timer hid it meanwhile).
    ASSERT_TRUE(menu.Popup(POINT{400, 300}));
    PumpMessagesFor(200);
    EXPECT_EQ(Text(RECT{400, 300, 500, 344}), Text(RectOf(menu.m_hWnd)));
    menu.DestroyWindow();
    DestroyWindow(owner);
}
