#pragma once
// The strip of window buttons at the top right of the main window (close, maximise,
// minimise, restore, main menu). Its layout is resource 62000 of the skin DLL (else the
// program's own), whose root must be an owner-event dialog; the component creates it
// inside the main window's header host, turns its clicks into page-module host
// operations and keeps the maximise and restore buttons in step with the display mode.
#include <windows.h>

#include "brennic/IMenuButtonOwner.h"
#include "brennic/modules/IPageModuleHost.h"
#include "zywin/controls/CZyOwnerEventDlg.h"

namespace zycomponent {

class CommonHeaderComponent final : public CZyOwnerEventDlg::IChildCtrlEventListener,
                                    public lumora::IPageModuleHost::IWndDisplayModeListener {
public:
    static const UINT kLayoutId = 62000;
    enum {
        kCloseId = 20000000,
        kMaximizeId = 20000001,
        kMinimizeId = 20000002,
        kMenuId = 20000003,
        kRestoreId = 20000005,
    };

    // host: not owned; displayMode: the mode the buttons show at first.
    CommonHeaderComponent(lumora::IPageModuleHost* host, int displayMode, bool allowMaximize);
    ~CommonHeaderComponent();
    CommonHeaderComponent(const CommonHeaderComponent&) = delete;
    CommonHeaderComponent& operator=(const CommonHeaderComponent&) = delete;

    // Creates the header in the host dialog and starts listening; nothing when attached
    // already, without host or host dialog. A missing or unfit layout leaves no header.
    void Attach(CZyDialog* hostDialog);
    // Stops listening; the header element stays with the host dialog.
    void Detach();
    // Asked at each click on the menu button whether it closes the menu; without one
    // (null, the default) every click opens it. Not owned.
    void SetMenuButtonOwner(IMenuButtonOwner* owner) { menuButtonOwner_ = owner; }

    // A press on the menu button notes its time, for the click it begins.
    void OnChildLButtonDown(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point) override;
    void OnChildLButtonUp(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT* point) override;
    void OnWndDisplayModeChanged() override;

    // The menu button's rectangle in the main window's client area; false without it.
    bool GetMenuButtonPos(RECT* out);
    // Shows or hides a header control and redraws the header; false when not found.
    bool SetItemVisible(int id, bool show);

    bool IsAttached() const { return attached_ != 0; }
    // The header element while it lives, else null.
    CZyOwnerEventDlg* GetHeader() const;

private:
    CZyDialog* HostDialog() const;
    CZyOwnerEventDlg* CreateOwnerEventDlg();
    CZyWindow* FindItem(int id) const;
    void ReportActivePage(int action);

    // Element handles: elements are looked up at each use.
    UINT hostDialog_ = 0;
    UINT header_ = 0;
    lumora::IPageModuleHost* host_;
    int attached_ = 0;
    int displayMode_;
    bool allowMaximize_;
    IMenuButtonOwner* menuButtonOwner_ = nullptr;
    // When the menu button was last pressed: every click on it begins with its press.
    DWORD menuPressTime_ = 0;
};

}  // namespace zycomponent
