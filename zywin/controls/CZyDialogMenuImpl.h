#pragma once
// The skinned popup menu: a small owned popup window (a dialog view) whose only content
// is a list window holding the menu, built from a "menuroot" XML document. Items
// report hover and click through the list's notices; a hovered item with a sub-menu
// opens it beside itself; a click on an item without one hides the whole chain and
// hands the item's "name" to the command listener. A chain closes itself 100 ms after
// it lost activation; Escape closes its innermost open menu. Windows are hidden, not
// destroyed, so one serves every popup.
#include <windows.h>

#include <tinyxml.h>

#include <map>
#include <string>

#include "CStringA.h"
#include "zywin/controls/CZyDialogViewImplEx.h"
#include "zywin/controls/CZyListItem.h"
#include "zywin/controls/CZyListWnd.h"
#include "zywin/controls/CZyMenuItem.h"
#include "zywin/controls/CZyMenuRoot.h"
#include "zywin/controls/ZyListNotify.h"
#include "zywin/controls/ZyMonitorRect.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZyXmlText.h"

using CZyMenuWinTraits = CWinTraits<0x52010000, WS_EX_CONTROLPARENT>;

template <class T>
class CZyDialogMenuImpl : public CZyDialogViewImplEx<T, CZyDialog, CWindow, CZyMenuWinTraits> {
    using View = CZyDialogViewImplEx<T, CZyDialog, CWindow, CZyMenuWinTraits>;

public:
    enum : UINT_PTR { kCloseTimer = 1000000, kPlaceTimer = 1000001 };
    // How often one showing of a menu is put back where it was placed.
    enum : int { kMaxPutBacks = 3 };
    enum : int { kFirstItemId = 1000000, kMenuResource = 101, kListId = 1, kCloseDelay = 100 };

    // Told of the commands of a menu chain; MainDlg implements it.
    class IZYMenuCmdListener {
    public:
        virtual void OnMenuCmd(T* topMenu, const wchar_t* name) = 0;
        virtual bool CanShowSubMenu(T* topMenu, const wchar_t* name) {
            static_cast<void>(topMenu);
            static_cast<void>(name);
            return true;
        }

    protected:
        ~IZYMenuCmdListener() {}
    };

    CZyDialogMenuImpl() : View(0) {
        this->SetBorder(false);
        this->SetShadow(false);
    }

    ~CZyDialogMenuImpl() override {
        if (this->IsWindow()) this->DestroyWindow();
        DestroySubMenus();
    }

    // Creates the window owned by `owner` and builds the menu of resource 101.
    bool CreateMenu(HWND owner) {
        CStringA text;
        ZyResManager::Instance().LoadResourceData(kMenuResource, L"xml", text);
        return CreateMenuFromXml(owner, text.GetString());
    }

    // The same from a "menuroot" document; false (window destroyed) when it is empty,
    // does not parse or has another root element.
    bool CreateMenuFromXml(HWND owner, const char* xml) {
        if (!CreateMenuWindow(owner)) return false;
        TiXmlDocument document;
        CZyMenuRoot* root = nullptr;
        if (const TiXmlElement* element = ParseMenuXml(document, xml)) root = CreateMenuRoot(element);
        if (!root) {
            LOG_ERROR << L"popup menu not built: no menu document";
            this->DestroyWindow();
            return false;
        }
        if (!AttachMenuRoot(owner, root)) {
            delete root;
            this->DestroyWindow();
            return false;
        }
        return true;
    }

    void SetMenuCmdListener(IZYMenuCmdListener* listener) {
        listener_ = listener;
        for (auto& entry : subMenus_) entry.second->SetMenuCmdListener(listener);
    }

    // Shows the menu with its top-left corner at the screen point. A menu whose window
    // could not be made again at an earlier popup is made at this one.
    bool Popup(POINT point) {
        if (!IsReady()) return false;
        // Placed in the units the window is made in.
        ScopedThreadDpiAwareness dpiScope(this->dpiAware_ != 0);
        SIZE windowSize = {0, 0}, contentSize = {0, 0};
        GetMenuSize(&windowSize, &contentSize);
        RECT r = {point.x, point.y, point.x + windowSize.cx, point.y + windowSize.cy};
        listItem_->SetRowHeight(contentSize.cy);
        if (!parent_) FitTopMenu(point, &r);
        placing_ = 1;
        const bool placed = PlaceWindow(r);
        if (placed) {
            this->GetWindowRect(&placed_);
            putBacks_ = 0;
            list_->Relayout(true);
            active_ = 1;
            if (this->IsWindowVisible()) {
                this->BringWindowToTop();
                this->SetActiveWindow();
            } else {
                this->ShowWindow(SW_SHOW);
            }
        }
        placing_ = 0;
        return placed;
    }

    void HideMenu() {
        if (!this->IsWindowVisible()) return;
        openSubMenu_ = nullptr;
        if (this->GetShadowWnd().IsWindow()) this->GetShadowWnd().Hide();
        this->ShowWindow(SW_HIDE);
        for (auto& entry : subMenus_) entry.second->HideMenu();
    }

    // Makes the window at `place`, owned by `owner`; a menu class may refuse (tests do).
    HWND MakeWindowAt(HWND owner, const RECT* place) { return this->CreateAt(owner, place); }

    T* GetTopMenu() {
        T* menu = static_cast<T*>(this);
        while (Impl(menu)->parent_) menu = Impl(menu)->parent_;
        return menu;
    }

    // --- State for the owner and tests ---------------------------------------------------
    bool IsReady() const { return menuRoot_ && listItem_ && list_; }
    CZyMenuRoot* GetMenuRoot() const { return menuRoot_; }
    CZyListWnd* GetMenuList() const { return list_; }
    T* GetOpenSubMenu() const { return openSubMenu_; }
    T* GetSubMenu(CZyMenuItem* item) const {
        auto it = subMenus_.find(item);
        return it == subMenus_.end() ? nullptr : it->second;
    }
    T* GetParentMenu() const { return parent_; }
    bool IsActive() const { return active_ != 0; }

    // Whether a press made at `pressTime` (its message time) on the control that opens
    // this menu found the menu open: shown now, or closed by itself on losing activation,
    // as such a press takes it, after the press or no more than the double-click time
    // before it. A click on that control then closes the menu rather than opening it.
    bool WasOpenAtPress(DWORD pressTime) const {
        if (this->IsWindow() && this->IsWindowVisible()) return true;
        if (!closedItself_) return false;
        // The close can come after the press it answers (a loaded machine hands the press
        // on late): it counts from the double-click time before the press up to now.
        // Spans up to now, in unsigned arithmetic: the counter's wrap does no harm.
        // A message time stamped a little ahead of this thread's clock counts as now.
        const DWORD now = ::GetTickCount();
        const DWORD sincePress = static_cast<LONG>(now - pressTime) > 0 ? now - pressTime : 0;
        return now - closedItselfAt_ <= sincePress + ::GetDoubleClickTime();
    }

    // The menu item with the id, searched depth-first below the list's row; null when
    // none or not a menu item.
    CZyMenuItem* FindMenuItem(int id) {
        if (!listItem_) return nullptr;
        return dynamic_cast<CZyMenuItem*>(listItem_->FindChildById(id));
    }

    void GetMenuSize(SIZE* windowSize, SIZE* contentSize) {
        SIZE measured = {0, 0};
        if (menuRoot_) menuRoot_->SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&measured));
        const int maxHeight = menuRoot_ ? menuRoot_->GetMaxHeight() : CZyMenuRoot::kNoMaxHeight;
        if (windowSize) *windowSize = SIZE{measured.cx, measured.cy < maxHeight ? measured.cy : maxHeight};
        if (contentSize) *contentSize = measured;
    }

    // The window rectangles of this menu and its shown sub-menus, united.
    RECT GetChainRect() {
        RECT chain = {};
        this->GetWindowRect(&chain);
        for (auto& entry : subMenus_) {
            if (!entry.second->IsWindowVisible()) continue;
            const RECT sub = entry.second->GetChainRect();
            UnionRect(&chain, &chain, &sub);
        }
        return chain;
    }

    bool IsChainActive() const {
        if (active_) return true;
        for (const auto& entry : subMenus_)
            if (entry.second->IsChainActive()) return true;
        return false;
    }

    // --- Message map ---------------------------------------------------------------------
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                              DWORD dwMsgMapID = 0) override {
        if (dwMsgMapID == 0 && HandleMenuMessage(uMsg, wParam, lParam, lResult)) return TRUE;
        return View::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID);
    }

protected:
    // The menu's own handling before the dialog view's; true when it consumed the message.
    bool HandleMenuMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
        switch (uMsg) {
        case WM_DESTROY:
            if (!IsRemaking()) DestroySubMenus();
            return false;
        case WM_SHOWWINDOW:
            if (!wParam) StartCloseTimer();
            return false;
        case WM_NOTIFY:
            if (!OnListNotify(reinterpret_cast<const NMHDR*>(lParam))) return false;
            lResult = 1;
            return true;
        case WM_NCACTIVATE:
            if (wParam) active_ = 1;
            else StartCloseTimer();
            lResult = 1;
            return true;
        case WM_WINDOWPOSCHANGED:
            if (!placing_ && !IsWherePlaced() && putBacks_ < kMaxPutBacks) {
                ++putBacks_;
                ::SetTimer(this->m_hWnd, kPlaceTimer, 0, nullptr);
            }
            return false;
        case WM_TIMER:
            if (wParam == kPlaceTimer) {
                PutBack();
            } else if (wParam == kCloseTimer) {
                OnTimer();
            } else {
                return false;
            }
            lResult = 0;
            return true;
        case WM_LBUTTONDOWN:
            active_ = 1;
            return false;
        case WM_KEYDOWN:
            if (wParam != VK_ESCAPE) return false;
            CloseInnermost();
            lResult = 0;
            return true;
        case WM_LBUTTONUP:
            this->OnLButtonUp(wParam, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            if (openSubMenu_) openSubMenu_->SetActiveWindow();
            lResult = 0;
            return true;
        default:
            return false;
        }
    }

private:
    // The menu part of a menu window (its private members are reached through it).
    static CZyDialogMenuImpl* Impl(T* menu) { return menu; }

    // Puts the window at r. A shown menu moves there. A hidden one is shown where it is
    // made: when it lies elsewhere (or went with the window of the menu it opened from),
    // its window, and with it its shadow, is made anew at r, the menu kept. A hidden
    // window moved and then shown can be put back where it was by a window manager that
    // applies the move late.
    bool PlaceWindow(const RECT& r) {
        RECT old = {};
        if (this->IsWindow() && this->IsWindowVisible()) {
            this->GetWindowRect(&old);
            ::MoveWindow(this->m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            if (old.right - old.left == r.right - r.left && old.bottom - old.top == r.bottom - r.top) this->LayoutLayers();
            return true;
        }
        if (this->IsWindow() && this->GetWindowRect(&old) && EqualRect(&old, &r)) return true;
        return RemakeWindow(r);
    }

    // A shown menu lies where Popup placed it. Only the window manager moves it otherwise:
    // a loaded one, managing the window as it shows, can leave the system believing the
    // window lies at the screen's origin while it is shown in its place (its shadow, which
    // follows that belief, then stands in the corner). It is put back, once the move's own
    // handling is over, a few times at most for one showing.
    bool IsWherePlaced() {
        if (!this->IsWindowVisible() || this->IsIconic()) return true;
        ScopedThreadDpiAwareness dpiScope(this->dpiAware_ != 0);
        RECT now = {};
        this->GetWindowRect(&now);
        return EqualRect(&now, &placed_) != FALSE;
    }

    void PutBack() {
        ::KillTimer(this->m_hWnd, kPlaceTimer);
        if (IsWherePlaced()) return;
        ScopedThreadDpiAwareness dpiScope(this->dpiAware_ != 0);
        placing_ = 1;
        ::SetWindowPos(this->m_hWnd, nullptr, placed_.left, placed_.top, placed_.right - placed_.left,
                       placed_.bottom - placed_.top, SWP_NOZORDER | SWP_NOACTIVATE);
        placing_ = 0;
    }

    bool RemakeWindow(const RECT& r) {
        // A sub-menu's window is owned by its menu's: while that one is missing (its
        // making failed), no sub-menu window is made, which would stand alone.
        if (parent_ && !parent_->IsWindow()) {
            LOG_ERROR << L"popup sub-menu not shown: its menu has no window";
            return false;
        }
        HWND owner = parent_ ? parent_->m_hWnd : owner_;
        remaking_ = 1;
        // Its sub-menus' windows, which it owns, go with it; their menus stay.
        if (this->IsWindow()) this->DestroyWindow();
        remaking_ = 0;
        if (!static_cast<T*>(this)->MakeWindowAt(owner, &r)) {
            LOG_ERROR << L"popup menu window not made again";
            return false;
        }
        return true;
    }

    // A window destroyed to be made again (its own or one it went with) keeps its menu.
    bool IsRemaking() const {
        for (const CZyDialogMenuImpl* menu = this; menu; menu = menu->parent_)
            if (menu->remaking_) return true;
        return false;
    }

    static const char* LayoutText() {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><layer width=\"20\" height=\"10\" appwin=\"0\" resize=\"0\" "
               "dpiaware=\"1\">\t<body width=\"full\" height=\"full\">\t\t<listwnd id=\"1\" pos=\"0,0,-0,-0\">\t\t\t"
               "<listitem height=\"0\"/>\t\t</listwnd>\t</body></layer>";
    }

    bool CreateMenuWindow(HWND owner) {
        if (this->IsWindow()) return true;
        owner_ = owner;
        if (!this->LoadLayoutXml(LayoutText()) || !this->Create(owner)) return false;
        if (!FindMenuList()) {
            this->DestroyWindow();
            return false;
        }
        return true;
    }

    bool FindMenuList() {
        CZyWindow* found = nullptr;
        for (CZyDialog* panel : {this->GetHeader(), this->GetBody(), this->GetFooter()}) {
            if ((found = panel->FindChildById(kListId))) break;
        }
        list_ = dynamic_cast<CZyListWnd*>(found);
        listItem_ = list_ ? dynamic_cast<CZyListItem*>(list_->GetChildAt(0)) : nullptr;
        return list_ && listItem_;
    }

    static const TiXmlElement* ParseMenuXml(TiXmlDocument& document, const char* xml) {
        if (!xml || !*xml) return nullptr;
        ZyXmlText::Parse(document, xml);
        const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
        return (root && root->ValueStr() == "menuroot") ? root : nullptr;
    }

    CZyMenuRoot* CreateMenuRoot(const TiXmlElement* element) {
        CZyMenuRoot* root = new CZyMenuRoot;
        root->SetDpiScaled(this->dpiAware_ != 0);
        root->SetControlCreator(&this->GetControlCreator());
        root->SetAttribute("pos", "0,0,-0,-0", TRUE);
        root->Load(element);
        return root;
    }

    bool AttachMenuRoot(HWND owner, CZyMenuRoot* root) {
        if (!CreateMenuWindow(owner) || !root) return false;
        menuRoot_ = root;
        listItem_->AddChild(root);
        for (int i = 0; i < root->GetChildCount(); ++i) {
            if (CZyMenuItem* item = dynamic_cast<CZyMenuItem*>(root->GetChildAt(i))) CreateSubMenu(item);
        }
        return true;
    }

    void CreateSubMenu(CZyMenuItem* item) {
        item->SetAttribute("id", std::to_string(nextItemId_++).c_str(), TRUE);
        const TiXmlElement* definition = item->GetSubMenuElement();
        if (!definition) return;
        CZyMenuRoot* root = CreateMenuRoot(definition);
        T* sub = new T;
        if (!Impl(sub)->AttachMenuRoot(this->m_hWnd, root)) {
            // Dropped: the item behaves as one without sub-menu.
            if (sub->IsWindow()) sub->DestroyWindow();
            delete sub;
            delete root;
            return;
        }
        Impl(sub)->parent_ = static_cast<T*>(this);
        Impl(sub)->listener_ = listener_;
        subMenus_[item] = sub;
    }

    void DestroySubMenus() {
        menuRoot_ = nullptr;
        listItem_ = nullptr;
        list_ = nullptr;
        openSubMenu_ = nullptr;
        for (auto& entry : subMenus_) {
            if (entry.second->IsWindow()) entry.second->DestroyWindow();
            delete entry.second;
        }
        subMenus_.clear();
    }

    // A top menu stays on its monitor: 10 pixels inside the right edge, and above the
    // point when it would cross the bottom of that monitor's work area.
    void FitTopMenu(POINT point, RECT* r) {
        RECT monitor = {}, work = {};
        if (!GetMonitorRectFromPoint(point, &monitor, &work)) return;
        const int bottomLimit = work.bottom;
        // Taller than the usable height: the window shrinks to it and the list scrolls.
        const int usable = bottomLimit - monitor.top;
        if (usable > 0 && r->bottom - r->top > usable) r->bottom = r->top + usable;
        const int height = r->bottom - r->top;
        if (r->right > monitor.right - 10) OffsetRect(r, (monitor.right - 10) - r->right, 0);
        if (r->bottom > bottomLimit) OffsetRect(r, 0, -(height + 20));
    }

    void StartCloseTimer() {
        if (!active_) return;
        active_ = 0;
        T* top = GetTopMenu();
        ::KillTimer(top->m_hWnd, kCloseTimer);
        ::SetTimer(top->m_hWnd, kCloseTimer, kCloseDelay, nullptr);
    }

    void OnTimer() {
        ::KillTimer(this->m_hWnd, kCloseTimer);
        if (!this->IsWindowVisible() || IsChainActive()) return;
        T* top = GetTopMenu();
        top->HideMenu();
        Impl(top)->closedItself_ = 1;
        Impl(top)->closedItselfAt_ = ::GetTickCount();
    }

    // Escape closes one level, as the system's menus do: the innermost open menu of the
    // chain below this one (this one when it opened none). Its parent takes the
    // activation first, so the chain stays open and the next Escape reaches the parent.
    void CloseInnermost() {
        T* menu = static_cast<T*>(this);
        while (Impl(menu)->openSubMenu_ && Impl(menu)->openSubMenu_->IsWindowVisible()) menu = Impl(menu)->openSubMenu_;
        T* parent = Impl(menu)->parent_;
        if (parent) {
            Impl(parent)->openSubMenu_ = nullptr;
            Impl(parent)->active_ = 1;
            parent->SetActiveWindow();
        }
        menu->HideMenu();
    }

    bool OnListNotify(const NMHDR* header) {
        if (!header || header->idFrom != static_cast<UINT_PTR>(-1) || header->code != ZyListNotify::kCode) return false;
        const ZyListNotify* notify = reinterpret_cast<const ZyListNotify*>(header);
        if (notify->listId != kListId || notify->index != 0) return false;
        if (notify->event == ZyListNotify::kItemClick) {
            OnItemClick(static_cast<const ZyListNotifyEx*>(notify)->elementId);
            return true;
        }
        if (notify->event == ZyListNotify::kItemMouseMove) {
            OnItemHover(static_cast<const ZyListNotifyEx*>(notify)->elementId);
            return true;
        }
        return false;
    }

    void OnItemHover(int id) {
        CZyMenuItem* item = FindMenuItem(id);
        if (!this->IsWindowVisible() || !item || (item->GetState() & CZyWindow::kStateDisabled)) return;
        T* sub = GetSubMenu(item);
        if (sub == openSubMenu_) return;
        if (openSubMenu_) {
            active_ = 1;
            openSubMenu_->HideMenu();
        }
        openSubMenu_ = sub;
        if (!sub) {
            this->SetActiveWindow();
            return;
        }
        if (listener_ && !listener_->CanShowSubMenu(GetTopMenu(), item->GetName().GetString())) {
            this->SetActiveWindow();
            return;
        }
        if (!sub->Popup(SubMenuPoint(item, sub))) this->SetActiveWindow();
    }

    // Beside the item; to the left of the whole chain or up from the monitor's bottom
    // when it would leave the monitor.
    POINT SubMenuPoint(CZyMenuItem* item, T* sub) {
        RECT r = item->Rect();
        OffsetRect(&r, listItem_->Rect().left + list_->Rect().left, listItem_->Rect().top + list_->Rect().top);
        this->ClientToScreen(&r);
        POINT p = {r.right, r.top};
        const POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        RECT monitor = {};
        if (!GetMonitorRectFromPoint(centre, &monitor)) return p;
        const RECT chain = GetTopMenu()->GetChainRect();
        SIZE size = {0, 0};
        sub->GetMenuSize(&size, nullptr);
        if (p.x + size.cx > monitor.right) p.x = chain.left - size.cx;
        if (p.y + size.cy > monitor.bottom) p.y = monitor.bottom - size.cy;
        return p;
    }

    void OnItemClick(int id) {
        CZyMenuItem* item = FindMenuItem(id);
        if (!this->IsWindowVisible() || !item) return;
        if (GetSubMenu(item)) return;
        T* top = GetTopMenu();
        top->HideMenu();
        if (listener_) listener_->OnMenuCmd(top, item->GetName().GetString());
    }

    T* parent_ = nullptr;
    HWND owner_ = nullptr;
    int remaking_ = 0;
    RECT placed_ = {0, 0, 0, 0};
    int placing_ = 0;
    int putBacks_ = 0;
    std::map<CZyMenuItem*, T*> subMenus_;
    CZyMenuRoot* menuRoot_ = nullptr;
    int nextItemId_ = kFirstItemId;
    IZYMenuCmdListener* listener_ = nullptr;
    T* openSubMenu_ = nullptr;
    CZyListItem* listItem_ = nullptr;
    CZyListWnd* list_ = nullptr;
    int active_ = 0;
    // When the chain last closed itself on losing activation (top menu only).
    int closedItself_ = 0;
    DWORD closedItselfAt_ = 0;
};

// Every sub-menu window is a plain menu of this class.
class CZyDialogMenu : public CZyDialogMenuImpl<CZyDialogMenu> {};
