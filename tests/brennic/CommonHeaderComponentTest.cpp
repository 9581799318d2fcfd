// The window header component on a host dialog element, with the page-module host and
// its fake main window: the header layout from the built program's resources, buttons
// by display mode, clicks turned into host operations.
#include <gtest/gtest.h>

#include "PageActionRecords.h"
#include "brennic/CommonHeaderComponent.h"
#include "modules/HostUnderTest.h"
#include "modules/ShellTestFolder.h"
#include "zywin/controls/CZyControlCreator.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinResources.h"

using zycomponent::CommonHeaderComponent;

namespace {

// The header host of the main window: a dialog element 400 x 40 at the top right.
struct HeaderHost {
    HeaderHost() { dialog.SetControlCreator(&creator); }
    // As the window's layout does once the header is attached.
    void Place() {
        WINDOWPOS pos = {nullptr, nullptr, 530, 0, 400, 40, CZyWindow::kPosExactRect};
        dialog.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    ~HeaderHost() { dialog.SendElementMessage(WM_DESTROY, 0, 0); }
    CZyControlCreator creator;
    CZyDialog dialog;
};

bool UseProgramResources() {
    HMODULE program = LoadLibraryExW((ShellTestFolder::ChildFolder() + L"\\quorvex.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
    ZyResManager::Instance().SetResourceModule(program);
    return program != nullptr;
}

// A click on a header button, as the owner-event dialog gets it from the window.
void ClickItem(CZyOwnerEventDlg* header, int id) {
    RECT r = header->FindChildById(id)->Rect();
    LPARAM point = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    header->SendElementMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    header->SendElementMessage(WM_LBUTTONUP, 0, point);
}

bool Visible(CZyOwnerEventDlg* header, int id) { return header->FindChildById(id)->IsVisible(false); }

}  // namespace

QV_CHILD(header_buttons) {
    CHILD_CHECK(UseProgramResources());
    ReloadSkinResources();
    HostUnderTest t;
    CHILD_CHECK(t.host.ActivateModule(t.host.GetModule(L"PageModuleId_TrashClean")) == 0);
    HeaderHost hostDialog;
    // The main window's header: no maximising.
    CommonHeaderComponent header(&t.host, 1, false);
    header.Attach(&hostDialog.dialog);
    hostDialog.Place();
    CHILD_CHECK(header.IsAttached());
    CZyOwnerEventDlg* dlg = header.GetHeader();
    CHILD_CHECK(dlg && dlg->GetListener() == &header);
    CHILD_CHECK(!Visible(dlg, CommonHeaderComponent::kMaximizeId) && !Visible(dlg, CommonHeaderComponent::kRestoreId));
    RECT menu = {};
    CHILD_CHECK(header.GetMenuButtonPos(&menu) && menu.right > menu.left && menu.left >= 530);
    CHILD_CHECK(!header.SetItemVisible(12345, true));

    ClickItem(dlg, CommonHeaderComponent::kMinimizeId);
    CHILD_CHECK(t.window.GetDisplayMode() == 3);
    t.window.SetDisplayMode(2);
    // Maximising is not allowed: the buttons stay hidden whatever the mode.
    CHILD_CHECK(!Visible(dlg, CommonHeaderComponent::kMaximizeId) && !Visible(dlg, CommonHeaderComponent::kRestoreId));
    ClickItem(dlg, CommonHeaderComponent::kMenuId);
    CHILD_CHECK(t.window.menuCalls == 1);
    ClickItem(dlg, CommonHeaderComponent::kCloseId);
    CHILD_CHECK(t.window.quitCalls == 1 && t.window.quitReason == L"cmn close btn");

    // Detached, the header hears nothing more.
    header.Detach();
    CHILD_CHECK(!header.IsAttached() && dlg->GetListener() == nullptr);
    ClickItem(dlg, CommonHeaderComponent::kCloseId);
    CHILD_CHECK(t.window.quitCalls == 1);
    t.host.Uninit();
    return 0;
}

QV_CHILD(header_maximising) {
    CHILD_CHECK(UseProgramResources());
    HostUnderTest t;
    HeaderHost hostDialog;
    CommonHeaderComponent header(&t.host, 1, true);
    header.Attach(&hostDialog.dialog);
    hostDialog.Place();
    CZyOwnerEventDlg* dlg = header.GetHeader();
    CHILD_CHECK(dlg);
    CHILD_CHECK(Visible(dlg, CommonHeaderComponent::kMaximizeId) && !Visible(dlg, CommonHeaderComponent::kRestoreId));
    ClickItem(dlg, CommonHeaderComponent::kMaximizeId);
    CHILD_CHECK(t.window.GetDisplayMode() == 2);
    CHILD_CHECK(!Visible(dlg, CommonHeaderComponent::kMaximizeId) && Visible(dlg, CommonHeaderComponent::kRestoreId));
    // Minimised: the buttons are left as they are.
    t.window.SetDisplayMode(3);
    CHILD_CHECK(!Visible(dlg, CommonHeaderComponent::kMaximizeId) && Visible(dlg, CommonHeaderComponent::kRestoreId));
    ClickItem(dlg, CommonHeaderComponent::kRestoreId);
    CHILD_CHECK(t.window.GetDisplayMode() == 1);
    CHILD_CHECK(Visible(dlg, CommonHeaderComponent::kMaximizeId) && !Visible(dlg, CommonHeaderComponent::kRestoreId));
    // Attaching twice changes nothing.
    header.Attach(&hostDialog.dialog);
    CHILD_CHECK(hostDialog.dialog.GetChildCount() == 1);
    t.host.Uninit();
    return 0;
}

QV_CHILD(header_missing) {
    // Neither a resource module nor this program has layout 62000: no header, silently.
    HostUnderTest t;
    HeaderHost hostDialog;
    CommonHeaderComponent header(&t.host, 1, false);
    header.Attach(&hostDialog.dialog);
    CHILD_CHECK(!header.IsAttached() && header.GetHeader() == nullptr);
    RECT menu = {};
    CHILD_CHECK(!header.GetMenuButtonPos(&menu));
    CHILD_CHECK(hostDialog.dialog.GetChildCount() == 0);
    // Without host or host dialog nothing is made.
    CommonHeaderComponent orphan(nullptr, 1, false);
    orphan.Attach(&hostDialog.dialog);
    header.Attach(nullptr);
    CHILD_CHECK(!orphan.IsAttached());
    t.host.Uninit();
    return 0;
}

TEST(CommonHeaderComponentTest, ButtonsDriveTheHostAndFollowTheDisplayMode) {
    std::vector<std::wstring> files = ShellTestFolder::PageDlls();
    files.push_back(L"nyxstat.dll");
    files.push_back(L"quorvex.exe");
    ShellTestFolder folder(files);
    EXPECT_EQ(0, folder.Run("header_buttons"));
    // The menu (7) and the close button (2) are reported for the active page.
    EXPECT_EQ((std::vector<std::wstring>{L"0 2 7", L"0 2 2"}), PageActions(folder));
    ShellTestFolder maximising({L"quorvex.exe"});
    EXPECT_EQ(0, maximising.Run("header_maximising"));
    ShellTestFolder missing;
    EXPECT_EQ(0, missing.Run("header_missing"));
}
