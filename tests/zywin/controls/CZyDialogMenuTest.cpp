#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "ListTestSupport.h"
#include "support/PrivateDesktop.h"
#include "support/ProgramFolder.h"
#include "zywin/controls/CZyRoundDialogMenu.h"
#include "zywin/controls/CZyWindowScollBar.h"
#include "zywin/controls/ZyMonitorRect.h"
#include "zywin/core/ZyResManager.h"

namespace {

// Items (window client coordinates): "a" 2..22, "sub" 22..42 (with a sub-menu), a
// transparent spacer 42..52, "b" 52..72; 100 x 74 in all.
const char* kMenuXml =
    "<menuroot width=\"100\" padding=\"2\">"
    "<menuitem height=\"20\" name=\"a\"/>"
    "<menuitem height=\"20\" name=\"sub\"><text pos=\"0,0\">s</text>"
    "<menuroot width=\"80\"><menuitem height=\"20\" name=\"sub_a\"/><menuitem height=\"20\" name=\"sub_b\"/></menuroot>"
    "<menuroot width=\"999\"/></menuitem>"
    "<menuitem height=\"10\" transparent=\"1\"/>"
    "<menuitem height=\"20\" name=\"b\"/>"
    "</menuroot>";

class RecordingListener : public CZyDialogMenu::IZYMenuCmdListener {
public:
    void OnMenuCmd(CZyDialogMenu* top, const wchar_t* name) override {
        tops.push_back(top);
        commands.push_back(name);
    }
    bool CanShowSubMenu(CZyDialogMenu*, const wchar_t* name) override {
        asked.push_back(name);
        return allowSubMenus;
    }
    std::vector<CZyDialogMenu*> tops;
    std::vector<std::wstring> commands;
    std::vector<std::wstring> asked;
    bool allowSubMenus = true;
};

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Pumps messages until the condition holds or the deadline passes.
template <class Condition>
bool WaitFor(Condition condition, DWORD timeoutMs = 3000) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Pump();
        Sleep(5);
    }
    return true;
}

void Move(HWND window, int x, int y) { SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

void Click(HWND window, int x, int y) {
    Move(window, x, y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

RECT WindowRect(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

struct MenuFixture {
    explicit MenuFixture(HWND owner = nullptr) {
        created = menu.CreateMenuFromXml(owner, kMenuXml);
        menu.SetMenuCmdListener(&listener);
    }
    ~MenuFixture() {
        if (menu.IsWindow()) menu.DestroyWindow();
    }
    CZyMenuItem* Item(int index) { return dynamic_cast<CZyMenuItem*>(menu.GetMenuRoot()->GetChildAt(index)); }
    RecordingListener listener;
    CZyDialogMenu menu;
    bool created = false;
};

TEST(CZyDialogMenu, BuildsItemsIdsAndSubMenusFromXml) {
    MenuFixture f;
    ASSERT_TRUE(f.created);
    ASSERT_TRUE(f.menu.IsReady());
    ASSERT_EQ(4, f.menu.GetMenuRoot()->GetChildCount());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(1000000 + i, f.Item(i)->GetId()) << i;
    EXPECT_EQ(CString(L"sub"), f.Item(1)->GetName());
    EXPECT_EQ(1, f.Item(1)->GetChildCount()) << "the sub-menu definition is no child";
    SIZE window = {}, content = {};
    f.menu.GetMenuSize(&window, &content);
    EXPECT_EQ(100, window.cx);
    EXPECT_EQ(74, window.cy);

    CZyDialogMenu* sub = f.menu.GetSubMenu(f.Item(1));
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(nullptr, f.menu.GetSubMenu(f.Item(0)));
    EXPECT_EQ(&f.menu, sub->GetParentMenu());
    EXPECT_EQ(&f.menu, sub->GetTopMenu());
    EXPECT_EQ(f.menu.m_hWnd, GetWindow(sub->m_hWnd, GW_OWNER));
    ASSERT_EQ(2, sub->GetMenuRoot()->GetChildCount());
    EXPECT_EQ(80, sub->GetMenuRoot()->GetMenuWidth()) << "only the first definition counts";
    EXPECT_EQ(1000000, sub->GetMenuRoot()->GetChildAt(0)->GetId());
    EXPECT_FALSE(IsWindowVisible(f.menu));
}

TEST(CZyDialogMenu, BrokenDocumentsGiveNoMenu) {
    for (const char* xml : {"", "<menuroot", "<menu width=\"10\"/>", "<menuitem/>"}) {
        CZyDialogMenu menu;
        EXPECT_FALSE(menu.CreateMenuFromXml(nullptr, xml)) << xml;
        EXPECT_FALSE(menu.IsWindow()) << xml;
        EXPECT_FALSE(menu.Popup(POINT{10, 10})) << xml;
    }
}

TEST(CZyDialogMenu, ClickOnAnItemHidesTheMenuAndReportsItsName) {
    MenuFixture f;
    ASSERT_TRUE(f.menu.Popup(POINT{100, 100}));
    EXPECT_TRUE(IsWindowVisible(f.menu));
    EXPECT_EQ((RECT{100, 100, 200, 174}), WindowRect(f.menu));
    Click(f.menu, 50, 12);
    EXPECT_FALSE(IsWindowVisible(f.menu));
    ASSERT_EQ(std::vector<std::wstring>{L"a"}, f.listener.commands);
    EXPECT_EQ(&f.menu, f.listener.tops[0]);

    // The same window serves the next popup; the spacer is never hit.
    ASSERT_TRUE(f.menu.Popup(POINT{100, 100}));
    Click(f.menu, 50, 47);
    EXPECT_TRUE(IsWindowVisible(f.menu));
    Click(f.menu, 50, 60);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), f.listener.commands);
}

TEST(CZyDialogMenu, HoverOpensTheSubMenuBesideItsItemOnce) {
    MenuFixture f;
    ASSERT_TRUE(f.menu.Popup(POINT{100, 100}));
    CZyDialogMenu* sub = f.menu.GetSubMenu(f.Item(1));
    Move(f.menu, 50, 30);
    Move(f.menu, 51, 31);
    ASSERT_TRUE(IsWindowVisible(*sub));
    EXPECT_EQ(sub, f.menu.GetOpenSubMenu());
    EXPECT_EQ(std::vector<std::wstring>{L"sub"}, f.listener.asked) << "opened once for many moves";
    // Beside the item: the item's right edge and top, in screen coordinates.
    EXPECT_EQ((RECT{198, 122, 278, 162}), WindowRect(*sub));

    // A click on an item with a sub-menu does nothing.
    Click(f.menu, 50, 30);
    EXPECT_TRUE(IsWindowVisible(f.menu));
    EXPECT_TRUE(f.listener.commands.empty());

    // Moving to an item without sub-menu closes the open one.
    Move(f.menu, 50, 12);
    EXPECT_FALSE(IsWindowVisible(*sub));
    EXPECT_EQ(nullptr, f.menu.GetOpenSubMenu());
    EXPECT_TRUE(IsWindowVisible(f.menu));
}

TEST(CZyDialogMenu, ClickInASubMenuReportsToTheTopMenuAndHidesTheChain) {
    MenuFixture f;
    ASSERT_TRUE(f.menu.Popup(POINT{100, 100}));
    CZyDialogMenu* sub = f.menu.GetSubMenu(f.Item(1));
    Move(f.menu, 50, 30);
    ASSERT_TRUE(IsWindowVisible(*sub));
    Click(*sub, 20, 30);
    EXPECT_FALSE(IsWindowVisible(*sub));
    EXPECT_FALSE(IsWindowVisible(f.menu));
    ASSERT_EQ(std::vector<std::wstring>{L"sub_b"}, f.listener.commands);
    EXPECT_EQ(&f.menu, f.listener.tops[0]);
}

TEST(CZyDialogMenu, DisabledItemsAndRefusedSubMenusStayClosed) {
    MenuFixture f;
    ASSERT_TRUE(f.menu.Popup(POINT{100, 100}));
    CZyDialogMenu* sub = f.menu.GetSubMenu(f.Item(1));
    f.Item(1)->ModifyState(CZyWindow::kStateDisabled, 0);
    Move(f.menu, 50, 30);
    EXPECT_FALSE(IsWindowVisible(*sub));
    f.Item(1)->ModifyState(0, CZyWindow::kStateDisabled);

    f.listener.allowSubMenus = false;
    Move(f.menu, 50, 12);
    Move(f.menu, 50, 30);
    EXPECT_FALSE(IsWindowVisible(*sub));
    EXPECT_EQ(std::vector<std::wstring>{L"sub"}, f.listener.asked);
}

TEST(CZyDialogMenu, TallerThanMaxHeightScrollsInItsList) {
    std::string xml = "<menuroot width=\"60\" max_height=\"50\">";
    for (int i = 0; i < 6; ++i) xml += "<menuitem height=\"20\" name=\"i" + std::to_string(i) + "\"/>";
    xml += "</menuroot>";
    CZyDialogMenu menu;
    ASSERT_TRUE(menu.CreateMenuFromXml(nullptr, xml.c_str()));
    ASSERT_TRUE(menu.Popup(POINT{50, 50}));
    EXPECT_EQ((RECT{50, 50, 110, 100}), WindowRect(menu));
    CZyWindowScollBar* bar = menu.GetMenuList()->GetScrollBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->IsVisible(false));
    EXPECT_EQ(70, bar->GetMax());
    menu.DestroyWindow();
}

TEST(CZyDialogMenu, TopMenuStaysOnItsMonitor) {
    RECT monitor = {}, work = {};
    ASSERT_TRUE(GetMonitorRectFromPoint(POINT{10, 10}, &monitor, &work));
    // The monitor of the point as the system gives it.
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL), &info));
    EXPECT_TRUE(EqualRect(&info.rcMonitor, &monitor));
    EXPECT_TRUE(EqualRect(&info.rcWork, &work));
    const int bottomLimit = work.bottom;
    MenuFixture f;
    // 50 pixels from the right edge: moved left to end 10 pixels inside.
    ASSERT_TRUE(f.menu.Popup(POINT{monitor.right - 50, 100}));
    EXPECT_EQ(monitor.right - 10, WindowRect(f.menu).right);
    // Crossing the bottom limit: the bottom edge ends 20 pixels above the point.
    const POINT low = {200, bottomLimit - 30};
    ASSERT_TRUE(f.menu.Popup(low));
    EXPECT_EQ(low.y - 20, WindowRect(f.menu).bottom);
    EXPECT_EQ(200, WindowRect(f.menu).left);
    // No monitor holds the point: shown there unchanged.
    EXPECT_FALSE(GetMonitorRectFromPoint(POINT{-5000, -5000}, nullptr));
    ASSERT_TRUE(f.menu.Popup(POINT{-5000, -5000}));
    EXPECT_EQ(-5000, WindowRect(f.menu).left);
}

// A window manager answers a shown window with activations of its own, late and in its
// own order: the test pretends activation changes only once the real one has rested.
void WaitForActivationToRest() {
    const DWORD kRestMs = 300;
    HWND last = GetActiveWindow();
    DWORD since = GetTickCount();
    WaitFor([&] {
        HWND now = GetActiveWindow();
        if (now != last) {
            last = now;
            since = GetTickCount();
        }
        return GetTickCount() - since >= kRestMs;
    });
}

void ExpectTheChainToCloseAfterLosingActivation() {
    MenuFixture f;
    ASSERT_TRUE(f.menu.Popup(POINT{100, 100}));
    CZyDialogMenu* sub = f.menu.GetSubMenu(f.Item(1));
    Move(f.menu, 50, 30);
    ASSERT_TRUE(IsWindowVisible(*sub));
    WaitForActivationToRest();
    ASSERT_TRUE(IsWindowVisible(f.menu));
    // The top menu loses activation to its sub-menu: the chain stays open.
    SendMessageW(f.menu, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(f.menu, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(*sub, WM_NCACTIVATE, TRUE, 0);
    const DWORD start = GetTickCount();
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(IsWindowVisible(f.menu));
    EXPECT_TRUE(IsWindowVisible(*sub));
    // Then the sub-menu loses it too: everything closes about 100 ms later.
    SendMessageW(*sub, WM_NCACTIVATE, FALSE, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(f.menu) && !IsWindowVisible(*sub); }));
    EXPECT_GE(GetTickCount() - start, 300u);
    EXPECT_TRUE(f.listener.commands.empty());
}

// The chain reacts to real activation, which every program of the prefix shares on the
// default desktop: another test program showing a window in the 300 ms would close it.
TEST(CZyDialogMenu, LosingActivationClosesTheChainAfterADelay) {
    ASSERT_TRUE(RunOnPrivateDesktop(ExpectTheChainToCloseAfterLosingActivation));
}

// Escape as the user presses it: through the system's input to the focused menu window.
void PressEscape() {
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

// Pops the menu up (its sub-menu open when asked) until it rests shown and active: a loaded
// window manager can give the activation back to the owner, which closes the menu.
bool PopupAtRest(MenuFixture& f, bool subMenuOpen) {
    CZyDialogMenu* sub = f.menu.GetSubMenu(f.Item(1));
    for (int tries = 0; tries < 5; ++tries) {
        f.menu.HideMenu();
        if (!f.menu.Popup(POINT{100, 100})) return false;
        if (subMenuOpen) Move(f.menu, 50, 30);
        WaitForActivationToRest();
        const HWND active = GetForegroundWindow();
        if (IsWindowVisible(f.menu) && IsWindowVisible(*sub) == (subMenuOpen ? TRUE : FALSE) &&
            (active == f.menu.m_hWnd || active == sub->m_hWnd))
            return true;
    }
    return false;
}

// Escape closes one level, as the system's menus do: the open sub-menu first, its menu
// (then active) at the next Escape.
TEST(CZyDialogMenu, EscapeClosesOneLevelAtATime) {
    HWND owner = MakeActiveOwnerAt(RECT{0, 0, 50, 50});
    ASSERT_NE(nullptr, owner);
    {
        MenuFixture f(owner);
        ASSERT_TRUE(f.created);
        CZyDialogMenu* sub = f.menu.GetSubMenu(f.Item(1));
        ASSERT_TRUE(PopupAtRest(f, true)) << "the menu rests shown and active with its sub-menu open";
        PressEscape();
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(*sub); }, 2000)) << "Escape left the sub-menu open";
        WaitForActivationToRest();
        EXPECT_TRUE(IsWindowVisible(f.menu)) << "the first Escape closed the menu with its sub-menu";
        EXPECT_EQ(f.menu.m_hWnd, GetForegroundWindow()) << "the menu did not take the activation back";
        EXPECT_EQ(nullptr, f.menu.GetOpenSubMenu());

        PressEscape();
        EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(f.menu); }, 2000)) << "the second Escape left the menu open";
        EXPECT_FALSE(IsWindowVisible(*sub));

        // The top menu alone closes at the first Escape.
        ASSERT_TRUE(PopupAtRest(f, false)) << "the menu rests shown and active";
        PressEscape();
        EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(f.menu); }, 2000)) << "Escape left the menu open";
        EXPECT_TRUE(f.listener.commands.empty());
    }
    DestroyWindow(owner);
}

// A menu whose window making is refused on demand, as a failing window creation refuses it.
class RefusingMenu : public CZyDialogMenuImpl<RefusingMenu> {
public:
    HWND MakeWindowAt(HWND owner, const RECT* place) {
        return refuse ? nullptr : CZyDialogMenuImpl<RefusingMenu>::MakeWindowAt(owner, place);
    }
    bool refuse = false;
};

// A hidden menu popped up elsewhere is made anew there. When that fails, the next popup
// makes it, and meanwhile its sub-menus, whose windows went with it, are made nowhere.
TEST(CZyDialogMenu, AWindowNotMadeAgainOpensAtTheNextPopupAndNoSubMenuStandsAlone) {
    HWND owner = MakeOwnerAt(RECT{0, 0, 50, 50});
    ASSERT_NE(nullptr, owner);
    {
        RefusingMenu menu;
        ASSERT_TRUE(menu.CreateMenuFromXml(owner, kMenuXml));
        RefusingMenu* sub = menu.GetSubMenu(dynamic_cast<CZyMenuItem*>(menu.GetMenuRoot()->GetChildAt(1)));
        ASSERT_NE(nullptr, sub);
        ASSERT_TRUE(menu.Popup(POINT{100, 100}));
        menu.HideMenu();
        menu.refuse = true;
        EXPECT_FALSE(menu.Popup(POINT{300, 200}));
        EXPECT_FALSE(menu.IsWindow());
        EXPECT_FALSE(sub->Popup(POINT{400, 222}));
        EXPECT_FALSE(sub->IsWindow()) << "a sub-menu window made without its owner";
        menu.refuse = false;
        ASSERT_TRUE(menu.Popup(POINT{300, 200})) << "the menu did not open after one failed making";
        EXPECT_TRUE(IsWindowVisible(menu));
        EXPECT_EQ((RECT{300, 200, 400, 274}), WindowRect(menu));
        EXPECT_EQ(owner, GetWindow(menu, GW_OWNER));
        Move(menu, 50, 30);
        ASSERT_TRUE(IsWindowVisible(*sub));
        EXPECT_EQ(menu.m_hWnd, GetWindow(*sub, GW_OWNER));
        menu.DestroyWindow();
    }
    DestroyWindow(owner);
}

TEST(CZyDialogMenu, PaddingChangeRelaysTheItemsOut) {
    MenuFixture f;
    ASSERT_TRUE(f.menu.Popup(POINT{100, 100}));
    EXPECT_EQ(2, f.Item(0)->Rect().top);
    f.menu.GetMenuRoot()->SetAttribute("padding", "5", FALSE);
    EXPECT_EQ(5, f.Item(0)->Rect().top);
    EXPECT_EQ(5, f.Item(0)->Rect().left);
    EXPECT_EQ(95, f.Item(0)->Rect().right);
}

TEST(CZyDialogMenu, MainMenuOfTheProgram) {
    const std::wstring exe = ProgramFolder::BuildFolder() + L"\\quorvex.exe";
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module) << "quorvex.exe is built beside the tests";
    ZyResManager::Instance().SetResourceModule(module);
    {
        RecordingListener listener;
        CZyRoundDialogMenu menu;
        ASSERT_TRUE(menu.CreateMenu(nullptr));
        menu.SetMenuCmdListener(&listener);
        SIZE window = {};
        menu.GetMenuSize(&window, nullptr);
        EXPECT_EQ(110, window.cx);
        EXPECT_EQ(174, window.cy);
        // Each command item: its name, and the caption of its text (after the icon).
        std::vector<std::wstring> names, captions;
        CZyMenuRoot* root = menu.GetMenuRoot();
        for (int i = 0; i < root->GetChildCount(); ++i) {
            auto* item = dynamic_cast<CZyMenuItem*>(root->GetChildAt(i));
            names.push_back(item->GetName().GetString());
            if (item->GetChildCount() == 2) captions.push_back(item->GetChildAt(1)->GetText().GetString());
        }
        EXPECT_EQ((std::vector<std::wstring>{L"", L"menu_cmd_setting", L"menu_cmd_operator", L"menu_cmd_uplive",
                                             L"menu_cmd_feedback", L"menu_cmd_about", L""}),
                  names);
        EXPECT_EQ((std::vector<std::wstring>{L"设置", L"操作中心", L"检查更新", L"反馈意见", L"关于"}), captions);
        // The item icons are cells of the program's "menu_icons" strip.
        CStringA skins, icons;
        ASSERT_TRUE(ZyResManager::Instance().LoadResourceData(60000, L"xml", skins));
        EXPECT_NE(std::string::npos, std::string(skins.GetString()).find("name=\"menu_icons\" src=\"3012\""));
        EXPECT_TRUE(ZyResManager::Instance().LoadResourceData(3012, L"png", icons));
        ASSERT_TRUE(menu.Popup(POINT{300, 200}));
        // The rounded frame clips the window; the shadow follows it.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(ERROR, GetWindowRgn(menu, region));
        DeleteObject(region);
        EXPECT_TRUE(menu.GetShadowWnd().IsWindow());
        Click(menu, 50, 1 + 6 + 32 * 4 + 10);
        EXPECT_EQ(std::vector<std::wstring>{L"menu_cmd_about"}, listener.commands);
        menu.DestroyWindow();
    }
    ZyResManager::Instance().SetResourceModule(nullptr);
    FreeLibrary(module);
}

}  // namespace
