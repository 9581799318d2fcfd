/*
 * Creates the window-button strip inside a host dialog and links it with the page-module host in
 * both directions. Attach builds the header, then registers this object as listener at the host
 * and at the header; from then on clicks become host calls, and mode changes come back to switch
 * the maximise and restore buttons. Both elements are held as handles and looked up at each use,
 * so a destroyed one shows up as null instead of a stale pointer. Detach undoes both
 * registrations.
 */
#include "brennic/CommonHeaderComponent.h"

#include <tinyxml.h>

#include "Log.h"
#include "brennic/IPageMoudleTelvo.h"
#include "brennic/ZyXmlResource.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace zycomponent {

namespace {
// Page actions reported for the header's buttons.
const int kActionClose = 2;
const int kActionMenu = 7;
}  // namespace

CommonHeaderComponent::CommonHeaderComponent(lumora::IPageModuleHost* host, int displayMode, bool allowMaximize)
    : host_(host), displayMode_(displayMode), allowMaximize_(allowMaximize) {}

// Both sides hold a plain pointer to this object as listener, so it must be withdrawn before the
// object goes. The host must still exist here.
CommonHeaderComponent::~CommonHeaderComponent() { Detach(); }

CZyDialog* CommonHeaderComponent::HostDialog() const {
    // The cast relies on the handle coming from a CZyDialog, which Attach ensures.
    return static_cast<CZyDialog*>(hostDialog_ ? ZyWindowRegistry::Instance().Lookup(hostDialog_) : nullptr);
}

CZyOwnerEventDlg* CommonHeaderComponent::GetHeader() const {
    CZyWindow* header = header_ ? ZyWindowRegistry::Instance().Lookup(header_) : nullptr;
    return header && header->IsClass("ownereventdlg") ? static_cast<CZyOwnerEventDlg*>(header) : nullptr;
}

void CommonHeaderComponent::Attach(CZyDialog* hostDialog) {
    if (attached_ || !host_ || !hostDialog) return;
    hostDialog_ = hostDialog->GetHandle();
    CZyOwnerEventDlg* header = CreateOwnerEventDlg();
    if (!header) return;
    header_ = header->GetHandle();
    if (!allowMaximize_) {
        SetItemVisible(kMaximizeId, false);
        SetItemVisible(kRestoreId, false);
    }
    host_->AddDisplayModeListener(this);
    header->SetListener(this);
    // Catches up with a mode that changed since construction; it needs both handles, which are set
    // by now.
    OnWndDisplayModeChanged();
    // Set last, so an Attach that found no usable layout can be tried again, and Detach does
    // nothing after it.
    attached_ = 1;
}

CZyOwnerEventDlg* CommonHeaderComponent::CreateOwnerEventDlg() {
    CZyDialog* hostDialog = HostDialog();
    if (!hostDialog) return nullptr;
    ZyXmlResource resource;
    if (!resource.Load(kLayoutId) || !resource.GetRoot()) {
        LOG_WARNING << L"no window header: layout " << kLayoutId << L" " << CString(resource.GetError()).GetString();
        return nullptr;
    }
    CZyWindow* child = hostDialog->CreateChildFromXml(resource.GetRoot());
    if (!child) return nullptr;
    // Another root class stays a child of the host dialog, but is no header.
    if (!child->IsClass("ownereventdlg")) {
        LOG_WARNING << L"no window header: the root of layout " << kLayoutId << L" is no ownereventdlg";
        return nullptr;
    }
    return static_cast<CZyOwnerEventDlg*>(child);
}

void CommonHeaderComponent::Detach() {
    if (!attached_) return;
    if (host_) host_->RemoveDisplayModeListener(this);
    // The header may have been destroyed before this object, hence the lookup.
    if (CZyOwnerEventDlg* header = GetHeader()) header->SetListener(nullptr);
    attached_ = 0;
}

CZyWindow* CommonHeaderComponent::FindItem(int id) const {
    CZyOwnerEventDlg* header = GetHeader();
    return header ? header->FindChildById(id) : nullptr;
}

bool CommonHeaderComponent::SetItemVisible(int id, bool show) {
    CZyWindow* item = FindItem(id);
    if (!item) return false;
    item->SendElementMessage(WM_SHOWWINDOW, show ? 1 : 0, 0);
    CZyOwnerEventDlg* header = GetHeader();
    header->NotifyRedrawRect(header->Rect());
    return true;
}

bool CommonHeaderComponent::GetMenuButtonPos(RECT* out) {
    CZyWindow* menu = FindItem(kMenuId);
    if (!menu || !out) return false;
    *out = menu->Rect();
    return true;
}

void CommonHeaderComponent::OnWndDisplayModeChanged() {
    if (!GetHeader() || !HostDialog() || !host_) return;
    int mode = host_->GetDisplayMode();
    // Modes other than 1 and 2 are ignored and not stored. Going from 2 to 3 (minimised) and back
    // to 2 therefore changes nothing: the stored mode is still 2 and the restore button stays
    // visible.
    if ((mode != 1 && mode != 2) || mode == displayMode_) return;
    displayMode_ = mode;
    // Without permission to maximise, both buttons stay hidden as Attach left them; only the
    // stored mode follows.
    if (!allowMaximize_) return;
    SetItemVisible(kMaximizeId, mode != 2);
    SetItemVisible(kRestoreId, mode == 2);
}

// Uses the host without a test, so callers must have checked it.
void CommonHeaderComponent::ReportActivePage(int action) {
    lumora::IPageMoudleTelvo* telvo = host_->GetPageTelvo();
    if (telvo) telvo->ReportActivePage(action);
}

void CommonHeaderComponent::OnChildLButtonDown(CZyOwnerEventDlg*, CZyWindow* child, const POINT*) {
    // The time of the press message itself, not of its handling; the release handler passes it to
    // the menu's owner.
    if (child && child->GetId() == kMenuId) menuPressTime_ = static_cast<DWORD>(::GetMessageTime());
}

void CommonHeaderComponent::OnChildLButtonUp(CZyOwnerEventDlg* dlg, CZyWindow* child, const POINT*) {
    if (!host_ || !child) return;
    switch (child->GetId()) {
        case kCloseId:
            host_->RequestClose(L"cmn close btn");
            ReportActivePage(kActionClose);
            break;
        case kMaximizeId:
            host_->SetDisplayMode(2);
            break;
        case kMinimizeId:
            host_->SetDisplayMode(3);
            break;
        case kRestoreId:
            host_->SetDisplayMode(1);
            break;
        case kMenuId: {
            RECT button = {};
            if (!GetMenuButtonPos(&button)) break;
            // The click on the button of an open menu closes it, as every menu's button does.
            if (!menuButtonOwner_ || !menuButtonOwner_->CloseMenuOpenAtPress(menuPressTime_)) {
                // The menu's anchor is the button's lower left corner, converted from client to
                // screen coordinates. A button at left 700, bottom 30 gives (700, 30) before the
                // conversion.
                POINT point = {button.left, button.bottom};
                if (dlg) ClientToScreen(dlg->GetContainerHwnd(), &point);
                host_->ShowMainMenu(&point);
            }
            // Reported whether the click opened or closed the menu.
            ReportActivePage(kActionMenu);
            break;
        }
        default:
            break;
    }
}

}  // namespace zycomponent
