#pragma once
// The top-level window of the skinned UI: a plain window whose whole client area is
// the element tree of a "layer" layout (an "xml" resource). The view loads the layout,
// creates the window with the styles it asks for, places the header, body and footer
// panels, paints the tree into a back buffer, routes the mouse to the elements, tells
// its own window about element events (ZyDialogNotify) and runs a modal loop of its own.
//
// T is the concrete dialog class. It chains its message map to this one:
//   BEGIN_MSG_MAP(MyDlg) ... CHAIN_MSG_MAP(CZyDialogViewImplEx<MyDlg>) END_MSG_MAP()
// and names its window class with DECLARE_WND_CLASS (a name is generated otherwise).
//
// It lives with the controls because every view carries the controls' extension
// creator (CZyControlCreator) and the popup menus of this library derive from it.
#include <windows.h>
#include <commctrl.h>

#include <tinyxml.h>

#include <cstdio>

#include "CString.h"
#include "CStringA.h"
#include "CToolTipCtrl.h"
#include "CWindowImpl.h"
#include "Log.h"
#include "UnusedStack.h"
#include "zywin/controls/CZyControlCreator.h"
#include "zywin/core/CShadowWnd.h"
#include "zywin/core/CZyBitmap.h"
#include "zywin/core/CZyDialog.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/CZyViewImpl.h"
#include "zywin/core/CZyViewImplForList.h"
#include "zywin/core/ScopedForegroundLockTimeout.h"
#include "zywin/core/ScopedThreadDpiAwareness.h"
#include "zywin/core/ZyDialogFrame.h"
#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyDialogNotify.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyHostRequest.h"
#include "zywin/core/ZyItemMessages.h"
#include "zywin/core/ZyLayerAttributes.h"
#include "zywin/core/ZyMemDc.h"
#include "zywin/core/ZyPaintPass.h"
#include "zywin/core/ZyRedrawNotify.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyWindowRegistry.h"
#include "zywin/core/ZyXmlText.h"

// The main window's class name; every other dialog gets a generated one.
#define ZY_MAIN_DIALOG_CLASS_NAME L"corvaneui_ravelin_{F308B572-B6B5-4EF5-8BD8-D9279CB4E40B}"

using CZyDialogViewTraits = CWinTraits<0x52010000, WS_EX_CONTROLPARENT>;

template <class T, class TPanel = CZyDialog, class TBase = CWindow, class TWinTraits = CZyDialogViewTraits>
class CZyDialogViewImplEx : public CWindowImpl<T, TBase, TWinTraits>,
                            public CZyViewImpl<T>,
                            public CZyViewImplForList<T> {
    using WindowBase = CWindowImpl<T, TBase, TWinTraits>;

public:
    explicit CZyDialogViewImplEx(int layoutId)
        : header_(new TPanel), body_(new TPanel), footer_(new TPanel), layoutId_(layoutId) {
        for (TPanel* panel : {header_, body_, footer_}) panel->SetControlCreator(&controlCreator_);
    }

    ~CZyDialogViewImplEx() override {
        DestroyLayers();
        if (shadowWnd_.IsWindow()) shadowWnd_.DestroyWindow();
        DeletePendingRegion();
        backBuffer_.Destroy();
        delete footer_;
        delete body_;
        delete header_;
    }

    // --- Virtual operations after the window framework's ---------------------------
    virtual DWORD GetStyle() { return style_; }
    virtual DWORD GetExStyle() { return exStyle_; }
    virtual void DrawBorder(HDC dc) {
        RECT client = {};
        ::GetClientRect(this->m_hWnd, &client);
        ZyDialogFrame::DrawBorder(dc, client.right - client.left, client.bottom - client.top);
    }
    // Called each time just before the back buffer goes to the screen.
    virtual void OnBeforePresent(CZyBitmap& backBuffer) { static_cast<void>(backBuffer); }
    virtual int OnInitDialogDone() { return 0; }
    // The window exists, is laid out and its real child windows are shown.
    virtual int OnDialogCreated() { return 0; }
    virtual void RunModalLoop() {
        for (;;) {
            MSG msg;
            if (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == WM_QUIT) return;
            if (endFlag_ || !this->m_hWnd || !::IsWindow(this->m_hWnd)) return;
            const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
            if (got == -1) continue;
            if (got == 0) {
                // Leave the quit in the queue so an enclosing loop ends as well.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            HandleLoopMessage(msg);
            // What the message's handling left on the stack is not read later as live.
            UnusedStack::ClearBelowCaller();
        }
    }
    // A message the loop took: pre-translated (which dispatches a dialog key or a child
    // window's input itself), else dispatched.
    void HandleLoopMessage(MSG& msg) {
        if (PreTranslateMessage(&msg)) return;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }

    // --- Window and modal loop --------------------------------------------------------
    int DoModal(HWND owner = nullptr) {
        if (!owner) owner = ::GetActiveWindow();
        bool disabledOwner = false;
        if (owner && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
            ::EnableWindow(owner, FALSE);
            disabledOwner = true;
        }
        endFlag_ = 0;
        if (!Create(owner)) {
            if (disabledOwner) ::EnableWindow(owner, TRUE);
            return 0;
        }
        CenterWindow(owner);  // already there unless its creation changed its size: no move then
        if (bringToFront_) BringToFront();
        // No paint here: the loop first runs what the creation posted (page relayout, the
        // shadow, a page's own work), and the first paint comes after it.
        RunModalLoop();
        endFlag_ = 0;
        ::SetWindowPos(this->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        if (disabledOwner) {
            ::EnableWindow(owner, TRUE);
            if (::GetActiveWindow() == this->m_hWnd) ::SetActiveWindow(owner);
        }
        if (::IsWindow(this->m_hWnd)) this->DestroyWindow();
        return result_;
    }

    // Made where DoModal shows it: centred on the owner.
    HWND Create(HWND owner) { return CreateAt(owner, nullptr); }

    // Made at `place` (null: the layout's size, centred on the owner). A window is made
    // where it is shown and never moved before: a window manager that applies a move of
    // a hidden window late (a loaded one does, after the window is shown) puts the shown
    // window back where it was made, and its shadow with it.
    HWND CreateAt(HWND owner, const RECT* place) {
        if (!layoutLoaded_ && !LoadLayoutResource()) return nullptr;
        if (this->m_hWnd && ::IsWindow(this->m_hWnd)) this->DestroyWindow();
        created_ = 0;
        {
            // The place is taken against the screen in the units the window is made in.
            ScopedThreadDpiAwareness dpiScope(this->dpiAware_ != 0);
            const RECT rect = place ? *place : CenteredRect(owner);
            if (!CreateDialogWindow(owner, GetStyle(), GetExStyle(), rect)) return nullptr;
            bringToFront_ = 1;
            created_ = 1;
            this->SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(this->m_hWnd), 0);
            OnInitDialogDone();
            relayoutPending_ = 1;
            ::SetWindowPos(this->m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            if (relayoutPending_) LayoutLayers();
            ShowLayers();
        }
        OnDialogCreated();
        return this->m_hWnd;
    }

    // The layout's size (at least its minimum); a top-level window centred on the owner
    // as CenterWindow centres it, a child window at its parent's origin (no window manager
    // places a child).
    RECT CenteredRect(HWND owner) {
        const SIZE size = {width_ > minWidth_ ? width_ : minWidth_, height_ > minHeight_ ? height_ : minHeight_};
        POINT at = {0, 0};
        if (!(GetStyle() & WS_CHILD)) {
            ScopedThreadDpiAwareness dpiScope(this->dpiAware_ != 0);  // the units of the size, as CenterWindow
            at = ZyDialogFrame::CenteredPlace(owner, nullptr, false, size);
        }
        return RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
    }

    // The window is made at its place and size: made empty, its first placement on the
    // display would be a 1x1 window, and a window manager that applies that request late
    // (a loaded one does, after the window is shown) shrinks the shown window to it.
    HWND CreateDialogWindow(HWND owner, DWORD style, DWORD exStyle, const RECT& rect) {
        if (this->m_hWnd && ::IsWindow(this->m_hWnd)) return this->m_hWnd;
        if (!style) style = style_;
        if (!exStyle) exStyle = exStyle_;
        if (!WindowBase::Create(owner, rect, title_.GetString(), style, exStyle)) {
            LOG_ERROR << L"dialog window not created, layout " << layoutId_ << L", error " << ::GetLastError()
                      << L" (" << rect.right - rect.left << L"x" << rect.bottom - rect.top << L", title of "
                      << title_.GetLength() << L" characters)";
            return nullptr;
        }
        for (TPanel* panel : {header_, body_, footer_}) panel->SetContainerHwnd(this->m_hWnd);
        if (shadow_ && !(::GetWindowLongPtrW(this->m_hWnd, GWL_STYLE) & WS_CHILD)) shadowWnd_.Create(this->m_hWnd);
        CreateTooltip();
        DeletePendingRegion();
        firstShow_ = 1;
        return this->m_hWnd;
    }

    // Ends the modal loop with the result; on the dialog's thread. The loop notices the end
    // through the posted wake-up: answers whether it could be posted.
    bool EndDialog(int result) {
        result_ = result;
        endFlag_ = 1;
        return ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0) != FALSE;
    }

    bool PreTranslateMessage(MSG* msg) {
        const bool keyboard = msg->message >= WM_KEYFIRST && msg->message <= 0x109;
        const bool mouse = msg->message >= 0x200 && msg->message <= 0x20E;
        if (!keyboard && !mouse) return false;
        HWND target = ZyDialogFrame::PreTranslateTarget(this->m_hWnd, ::GetFocus());
        if (target && ::SendMessageW(target, ZyMsgPreTranslate, 0, reinterpret_cast<LPARAM>(msg)) == 1) return true;
        return ::IsDialogMessageW(this->m_hWnd, msg) != FALSE;
    }

    // Centred in the units the window was made in (the thread-DPI scope of its creation).
    void CenterWindow(HWND owner) {
        ScopedThreadDpiAwareness dpiScope(this->dpiAware_ != 0);
        ZyDialogFrame::CenterWindow(this->m_hWnd, owner);
    }

    // The largest window in the units of the view's lengths (see CenterWindow).
    SIZE LargestWindow() {
        ScopedThreadDpiAwareness dpiScope(this->dpiAware_ != 0);
        return ZyDialogFrame::LargestWindow();
    }

    // --- Layout -------------------------------------------------------------------------
    bool LoadLayoutXml(const char* text) {
        layoutLoaded_ = 0;
        fullHeader_ = 0;
        style_ = ZyLayerAttributes::kBaseStyle;
        exStyle_ = ZyLayerAttributes::kBaseExStyle;
        DestroyLayers();
        headerLoaded_ = bodyLoaded_ = footerLoaded_ = 0;
        TiXmlDocument document;
        ZyXmlText::Parse(document, text);
        if (document.Error()) {
            char line[512];
            snprintf(line, sizeof(line), "%s, errorid=%d, errorrow=%d, errorcolom=%d\n", document.ErrorDesc(), document.ErrorId(),
                      document.ErrorRow(), document.ErrorCol());
            ::OutputDebugStringA(line);
            LOG_ERROR << L"dialog layout " << layoutId_ << L" does not parse: " << CString(document.ErrorDesc()).GetString();
            RedrawAll();
            return false;
        }
        return ApplyLayer(document.FirstChildElement());
    }

    bool ApplyLayer(const TiXmlElement* layer) {
        if (!layer) return false;
        if (layer->ValueStr() != "layer") {
            LOG_ERROR << L"dialog layout " << layoutId_ << L" not used: its root is \"" << CString(layer->Value()).GetString()
                      << L"\", not \"layer\"";
            RedrawAll();
            return false;
        }
        ReadLayerAttributes(*layer);
        LoadPanel(header_, layer, "header", "0,0,-0,%d", &headerLoaded_);
        LoadPanel(footer_, layer, "footer", "0,-%d,-0,-0", &footerLoaded_);
        LoadPanel(body_, layer, "body", "0,0,-0,-0", &bodyLoaded_);
        if (!bodyLoaded_ && !footerLoaded_ && headerLoaded_ && IsFullHeader(layer)) {
            header_->SetAttribute("pos", "0,0,-0,-0", TRUE);
            fullHeader_ = 1;
        }
        layoutLoaded_ = 1;
        if (this->m_hWnd && ::IsWindow(this->m_hWnd)) {
            LayoutLayers();
            hoverElement_ = 0;
            pressedElement_ = 0;
        }
        return true;
    }

    void LayoutLayers() {
        RECT client = {};
        if (!this->m_hWnd || !::GetClientRect(this->m_hWnd, &client) || client.right == client.left) return;
        relayoutPending_ = 0;
        WINDOWPOS pos = {nullptr, nullptr, client.left, client.top, client.right - client.left,
                         client.bottom - client.top, SWP_SHOWWINDOW};
        int headerBottom = 0, footerHeight = 0;
        if (headerLoaded_) {
            PlacePanel(header_, pos);
            headerBottom = header_->Rect().bottom;
        }
        if (footerLoaded_) {
            PlacePanel(footer_, pos);
            footerHeight = footer_->Rect().bottom - footer_->Rect().top;
            WINDOWPOS footerPos = pos;
            footerPos.y = client.bottom - footerHeight;
            footerPos.cy = footerHeight;
            PlacePanel(footer_, footerPos);
        }
        if (bodyLoaded_) {
            WINDOWPOS bodyPos = pos;
            bodyPos.y = headerBottom;
            bodyPos.cy = client.bottom - headerBottom - footerHeight;
            PlacePanel(body_, bodyPos);
        }
        RedrawAll();
    }

    void ShowLayers() {
        if (headerLoaded_) header_->ShowRealWindows(true);
        if (footerLoaded_) footer_->ShowRealWindows(true);
        if (bodyLoaded_) body_->ShowRealWindows(true);
    }

    void DestroyLayers() {
        for (TPanel* panel : {header_, body_, footer_}) panel->SendElementMessage(WM_DESTROY, 0, 0);
    }

    void RedrawAll() {
        fullRedraw_ = 1;
        dirty_ = 1;
        DeletePendingRegion();
        if (this->m_hWnd) ::InvalidateRect(this->m_hWnd, nullptr, FALSE);
    }

    CZyWindow* FindChildByCmdID(int id) {
        for (TPanel* panel : {header_, body_, footer_}) {
            if (CZyWindow* found = panel->FindChildById(id)) return found;
        }
        return nullptr;
    }

    // --- Painting -----------------------------------------------------------------------
    void InvalidateRect(const RECT& rect) {
        if (!pendingRegion_) {
            pendingRegion_ = ::CreateRectRgnIndirect(&rect);
        } else {
            HRGN added = ::CreateRectRgnIndirect(&rect);
            ::CombineRgn(pendingRegion_, pendingRegion_, added, RGN_OR);
            ::DeleteObject(added);
        }
        dirty_ = 1;
        if (this->m_hWnd && ::IsWindow(this->m_hWnd)) ::InvalidateRect(this->m_hWnd, &rect, FALSE);
    }

    void RedrawChild(CZyWindow* element, bool visibilityTest = true) {
        if (!element || (visibilityTest && !element->IsVisible(true))) return;
        InvalidateRect(element->Rect());
    }

    bool IsTranslucent() const {
        const LONG_PTR style = ::GetWindowLongPtrW(this->m_hWnd, GWL_STYLE);
        const LONG_PTR exStyle = ::GetWindowLongPtrW(this->m_hWnd, GWL_EXSTYLE);
        return !(style & WS_CHILD) && (exStyle & WS_EX_LAYERED);
    }

    int HitTest(int x, int y) {
        RECT client = {};
        ::GetClientRect(this->m_hWnd, &client);
        const bool child = (::GetWindowLongPtrW(this->m_hWnd, GWL_STYLE) & WS_CHILD) != 0;
        return ZyDialogFrame::HitTest(resizable_ != 0, child, client.right - client.left, client.bottom - client.top,
                                      x, y);
    }

    void DoPaint(HDC dc, bool print) {
        // The elements' drawings are one pass: what failed for now is asked once in it.
        ZyPaintPass::Scope pass;
        if (fullRedraw_) {
            DeletePendingRegion();
            dirty_ = 1;
        }
        if ((fullRedraw_ || dirty_) && !backBuffer_.IsNull()) Render();
        Present(dc, print);
        fullRedraw_ = 0;
        dirty_ = 0;
    }

    void OnPaint() {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(this->m_hWnd, &ps);
        DoPaint(dc, false);
        ::EndPaint(this->m_hWnd, &ps);
    }

    // --- Settings the concrete dialogs and their helpers change --------------------------
    void SetBorder(bool on) { border_ = on ? 1 : 0; }
    void SetShadow(bool on) { shadow_ = on ? 1 : 0; }
    CShadowWnd& GetShadowWnd() { return shadowWnd_; }
    void SetMovable(bool on) { movable_ = on ? 1 : 0; }
    void SetAlpha(int alpha) { alpha_ = alpha; }
    void SetBringToFront(bool on) { bringToFront_ = on ? 1 : 0; }
    int GetLayoutId() const { return layoutId_; }
    int GetResult() const { return result_; }
    // True once Create made the window, and still after it is destroyed: tells a
    // DoModal that ran from one that could not make its window (both answer 0).
    bool WasCreated() const { return created_ != 0; }
    CZyBitmap& GetBackBuffer() { return backBuffer_; }
    TPanel* GetHeader() { return header_; }
    TPanel* GetBody() { return body_; }
    TPanel* GetFooter() { return footer_; }
    CZyControlCreator& GetControlCreator() { return controlCreator_; }
    HWND GetTooltip() const { return tooltip_; }
    UINT GetHoverElement() const { return hoverElement_; }
    UINT GetPressedElement() const { return pressedElement_; }

    // --- Message map ---------------------------------------------------------------------
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                              DWORD dwMsgMapID = 0) override {
        MessageHandledScope handledScope(m_bMsgHandled);
        return HandleMessage(hWnd, uMsg, wParam, lParam, lResult, dwMsgMapID);
    }

    BOOL HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, DWORD dwMsgMapID) {
        BOOL& bHandled = m_bMsgHandled;
        static_cast<void>(hWnd);
        if (dwMsgMapID != 0) return FALSE;
        if (shadow_ && IsShadowMessage(uMsg)) shadowWnd_.OnOwnerMessage(uMsg, wParam, lParam);
        if (uMsg >= 0x200 && uMsg <= 0x20E) RelayToTooltip(uMsg, wParam, lParam);
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_PRINT, OnPrint)
        MESSAGE_HANDLER(WM_PAINT, OnPaintMessage)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMessage)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseMessage)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnMouseMessage)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnMouseMessage)
        MESSAGE_HANDLER(WM_RBUTTONUP, OnMouseMessage)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnMouseMessage)
        MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnMouseMessage)
        MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_NCCALCSIZE, OnNcCalcSize)
        MESSAGE_HANDLER(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
        MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        MESSAGE_HANDLER(WM_ENTERSIZEMOVE, OnConsumed)
        MESSAGE_HANDLER(WM_EXITSIZEMOVE, OnConsumed)
        MESSAGE_HANDLER(WM_DWMCOMPOSITIONCHANGED, OnConsumed)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        MESSAGE_HANDLER(WM_NOTIFY, OnRedrawNotify)
        MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowWindow)
        MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
        MESSAGE_HANDLER(ZyMsgSetTipText, OnSetTipText)
        MESSAGE_HANDLER(ZyMsgGetHostWindow, OnGetHostWindow)
        MESSAGE_HANDLER(ZyMsgIsTranslucent, OnIsTranslucent)
        MESSAGE_HANDLER(ZyItemMouseMoveMessage, OnItemMouseMove)
        MESSAGE_HANDLER(ZyItemHoverChangedMessage, OnItemPassOn)
        MESSAGE_HANDLER(ZyItemMouseLeaveMessage, OnItemPassOn)
        MESSAGE_HANDLER(WM_MOVE, OnMove)
        MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
        MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        MESSAGE_HANDLER(WM_NCACTIVATE, OnNcActivate)
        MESSAGE_HANDLER(WM_NCPAINT, OnConsumed)
        QV_MSG_ENTRY(true, OnReflect(uMsg, wParam, lParam, bHandled))
        return FALSE;
    }

    BOOL m_bMsgHandled = TRUE;

    // --- Handlers (popup menus reuse them in their own maps) -----------------------------
    LRESULT OnSize(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        bHandled = FALSE;
        if (wParam == SIZE_MINIMIZED) return 0;
        if (wParam == SIZE_MAXIMIZED && !resizable_) {
            this->ModifyStyle(WS_MAXIMIZE, 0);
            TBase::CenterWindow();
            return 0;
        }
        RECT client = {};
        ::GetClientRect(this->m_hWnd, &client);
        const int width = client.right - client.left, height = client.bottom - client.top;
        if (width == 0) {
            bHandled = TRUE;
            return 0;
        }
        if (backBuffer_.IsNull() || backBuffer_.GetWidth() != width || backBuffer_.GetHeight() != height) {
            backBuffer_.CreateDib(width, height);
            if (created_) LayoutLayers();
        }
        fullRedraw_ = 1;
        return 0;
    }

    LRESULT OnPrint(UINT, WPARAM wParam, LPARAM, BOOL&) {
        DoPaint(reinterpret_cast<HDC>(wParam), true);
        return 0;
    }

    LRESULT OnPaintMessage(UINT, WPARAM, LPARAM, BOOL&) {
        OnPaint();
        return 0;
    }

    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&) {
        backBuffer_.Destroy();
        // The tooltip goes with its owner; its handle must not outlive it, or a later
        // window creation could destroy an unrelated window that got the same handle.
        if (tooltip_ && ::IsWindow(tooltip_) && ::GetWindow(tooltip_, GW_OWNER) == this->m_hWnd)
            ::DestroyWindow(tooltip_);
        tooltip_ = nullptr;
        // Destroyed from a message sent by another thread or program, the window goes
        // while its loop waits inside GetMessage, where no message of its own is left to
        // wake it: the wake-up lets the loop see that the window is gone.
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
        return 0;
    }

    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }

    LRESULT OnMouseMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&) {
        const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        switch (uMsg) {
        case WM_MOUSEMOVE: OnMouseMove(wParam, x, y); break;
        case WM_MOUSELEAVE: OnMouseLeave(); break;
        case WM_LBUTTONDOWN: OnLButtonDown(wParam, x, y); break;
        case WM_LBUTTONUP: OnLButtonUp(wParam, x, y); break;
        case WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, x, y); break;
        case WM_RBUTTONDOWN: OnRButtonDown(wParam, x, y); break;
        case WM_RBUTTONUP: OnRButtonUp(wParam, x, y); break;
        }
        return 0;
    }

    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, BOOL&) {
        CZyWindow* hover = Element(hoverElement_);
        if (hover) {
            if (hover->IsClass("realwnd") || hover->IsClass("realwnd2")) return 0;
            if (!hover->IsDisabled(true)) {
                hover->UpdateCursor();
                return 1;
            }
        } else {
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        }
        if (LPCWSTR cursor = ZyDialogFrame::CursorOfHitCode(hitCode_)) ::SetCursor(::LoadCursorW(nullptr, cursor));
        return 1;
    }

    LRESULT OnGetDlgCode(UINT, WPARAM, LPARAM, BOOL&) { return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }

    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        if (HWND first = ::GetNextDlgTabItem(this->m_hWnd, nullptr, FALSE)) ::SetFocus(first);
        bHandled = FALSE;
        return 0;
    }

    LRESULT OnNcCalcSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
        if (!wParam || !lParam) return 0;
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        RECT base = params->rgrc[1];
        if (!(style_ & WS_CHILD)) ::GetWindowRect(this->m_hWnd, &base);
        ZyDialogFrame::CalcClientArea(params, base, minWidth_, minHeight_, holdSize_ != 0, width_, height_);
        return 0;
    }

    LRESULT OnWindowPosChanging(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (pos && holdSize_ && width_ && height_) {
            pos->cx = width_;
            pos->cy = height_;
        }
        // Whoever sizes the window, it stays within the largest a view makes.
        if (pos && !(pos->flags & SWP_NOSIZE)) {
            const SIZE largest = LargestWindow();
            if (pos->cx > largest.cx) pos->cx = largest.cx;
            if (pos->cy > largest.cy) pos->cy = largest.cy;
        }
        bHandled = FALSE;
        return 0;
    }

    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL&) {
        ZyDialogFrame::FillMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam), this->m_hWnd, resizable_ != 0, width_,
                                      height_);
        return 0;
    }

    LRESULT OnConsumed(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        const int id = LOWORD(wParam);
        if (id != IDOK && id != IDCANCEL) {
            bHandled = FALSE;
            return 0;
        }
        SendDialogNotify(ZyDialogNotify::kClick, id, "");
        return 0;
    }

    LRESULT OnRedrawNotify(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || header->code != ZyRedrawNotify::kCode) {
            bHandled = FALSE;
            return 0;
        }
        InvalidateRect(reinterpret_cast<ZyRedrawNotify*>(lParam)->rect);
        return 0;
    }

    LRESULT OnShowWindow(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        if (wParam && firstShow_) {
            if (::GetWindowLongPtrW(this->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) this->SendMessage(WM_PAINT);
            firstShow_ = 0;
        }
        bHandled = FALSE;
        return 0;
    }

    LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&) {
        if (CZyWindow* hover = Element(hoverElement_)) hover->SendElementMessage(uMsg, wParam, lParam);
        return 0;
    }

    // Controls ask for the host window and set tips on the view's own thread; the
    // pointers of these private messages sent from another thread or process are not
    // followed (any process could otherwise make the view write to an address it names).
    LRESULT OnSetTipText(UINT, WPARAM wParam, LPARAM, BOOL&) {
        if (!ZyHostRequest::IsForeign(reinterpret_cast<const void*>(wParam)))
            UpdateTipText(reinterpret_cast<LPCWSTR>(wParam));
        return 0;
    }

    LRESULT OnGetHostWindow(UINT, WPARAM, LPARAM lParam, BOOL&) {
        if (ZyHostRequest::IsForeign(reinterpret_cast<const void*>(lParam))) return 0;
        if (lParam) *reinterpret_cast<HWND*>(lParam) = this->m_hWnd;
        return 1;
    }

    LRESULT OnIsTranslucent(UINT, WPARAM, LPARAM, BOOL&) { return IsTranslucent() ? 1 : 0; }

    // lParam: the point, packed as in mouse messages; the element under it gets the
    // packed point as wParam.
    LRESULT OnItemMouseMove(UINT uMsg, WPARAM, LPARAM lParam, BOOL&) {
        const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        const UINT under = ElementAt(x, y);
        if (under != itemTarget_) {
            if (CZyWindow* target = Element(itemTarget_)) target->SendElementMessage(ZyItemHoverChangedMessage, 0, 0);
        }
        if (CZyWindow* element = Element(under))
            element->SendElementMessage(uMsg, static_cast<WPARAM>(MAKELPARAM(x, y)), 0);
        itemTarget_ = under;
        return 0;
    }

    LRESULT OnItemPassOn(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&) {
        if (itemTarget_) {
            const UINT target = itemTarget_;
            itemTarget_ = 0;
            if (CZyWindow* element = Element(target)) element->SendElementMessage(uMsg, wParam, lParam);
        }
        return 0;
    }

    LRESULT OnMove(UINT, WPARAM, LPARAM, BOOL&) { return 1; }

    LRESULT OnWindowPosChanged(UINT uMsg, WPARAM, LPARAM lParam, BOOL&) {
        this->DefWindowProc(uMsg, 0, lParam);
        return 0;
    }

    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(this->m_hWnd, &point);
        hitCode_ = HitTest(point.x, point.y);
        bHandled = FALSE;
        return 0;
    }

    LRESULT OnNcActivate(UINT, WPARAM, LPARAM, BOOL&) { return 1; }

    // Child notifications go back to the child that sent them; the view's own element
    // notices (sent from the dialog window itself) are not reflected.
    LRESULT OnReflect(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
        HWND source = this->NotificationSource(this->m_hWnd, uMsg, wParam, lParam);
        if (!source || source == this->m_hWnd) {
            bHandled = FALSE;
            return 0;
        }
        return this->ReflectNotifications(uMsg, wParam, lParam, bHandled);
    }

protected:
    // --- Mouse routing ---------------------------------------------------------------------
    static CZyWindow* Element(UINT handle) { return handle ? ZyWindowRegistry::Instance().Lookup(handle) : nullptr; }

    // The element under a client point: header, else body, else footer.
    UINT ElementAt(int x, int y) {
        for (TPanel* panel : {header_, body_, footer_}) {
            if (UINT hit = panel->HitTest(x, y, 1)) return hit;
        }
        return 0;
    }

    void ChangeState(CZyWindow* element, DWORD add, DWORD remove) {
        element->ModifyState(add, remove);
        if (element->NeedsStateRedraw()) RedrawChild(element, true);
    }

    void OnLButtonDown(WPARAM flags, int x, int y) {
        if (resizable_ && hitCode_ >= HTLEFT && hitCode_ <= HTBOTTOMRIGHT) {
            POINT cursor = {};
            ::GetCursorPos(&cursor);
            this->SendMessage(WM_NCLBUTTONDOWN, hitCode_, MAKELPARAM(cursor.x, cursor.y));
            return;
        }
        CZyWindow* headerElement = Element(header_->HitTest(x, y, 1));
        if (IsFreeHeaderSpot(headerElement, false) && !(style_ & WS_CHILD)) {
            ::SetFocus(this->m_hWnd);
            if (!this->IsIconic() && movable_) this->SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
            return;
        }
        const UINT handle = headerElement ? headerElement->GetHandle() : ElementAt(x, y);
        CZyWindow* element = Element(handle);
        // A capture taken away meanwhile (a modal window opened between down and up)
        // must not leave the view refusing every later press.
        if (!element || element->IsDisabled(true) || (captured_ && ::GetCapture() == this->m_hWnd)) return;
        ::SetCapture(this->m_hWnd);
        captured_ = 1;
        hoverElement_ = handle;
        pressedElement_ = handle;
        ChangeState(element, CZyWindow::kStatePushed, 0);
        const int id = element->GetId();
        element->SendElementMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(x, y));
        SendDialogNotify(ZyDialogNotify::kLButtonDown, id, nullptr);
    }

    void OnLButtonUp(WPARAM flags, int x, int y) {
        ::SetFocus(this->m_hWnd);
        if (captured_) {
            captured_ = 0;
            ::ReleaseCapture();
        }
        if (!pressedElement_) return;
        const UINT pressed = pressedElement_;
        CZyWindow* element = Element(pressed);
        if (!element) {
            pressedElement_ = 0;
            return;
        }
        ChangeState(element, 0, CZyWindow::kStatePushed);
        element->SendElementMessage(WM_LBUTTONUP, flags, MAKELPARAM(x, y));
        if (ElementAt(x, y) != pressed) {
            ReleasedElsewhere(pressed, flags, x, y);
            return;
        }
        pressedElement_ = 0;
        element = Element(pressed);
        if (!element) return;
        if (!element->GetHref().IsEmpty()) {
            ZyDialogFrame::OpenLink(element->GetHref().GetString());
            return;
        }
        if (element->GetId()) SendDialogNotify(ZyDialogNotify::kClick, element->GetId(), element->GetClassName());
    }

    void ReleasedElsewhere(UINT pressed, WPARAM flags, int x, int y) {
        int id = 0;
        if (CZyWindow* element = Element(pressed)) {
            ChangeState(element, 0, CZyWindow::kStateHover);
            element->SendElementMessage(WM_MOUSELEAVE, flags, MAKELPARAM(x, y));
        }
        if (CZyWindow* element = Element(pressed)) id = element->GetId();
        pressedElement_ = 0;
        if (id) SendDialogNotify(ZyDialogNotify::kLeave, id, nullptr);
        if (hoverElement_ == pressed) hoverElement_ = 0;
    }

    void OnLButtonDblClk(WPARAM flags, int x, int y) {
        CZyWindow* headerElement = Element(header_->HitTest(x, y, 1));
        if (resizable_ && IsFreeHeaderSpot(headerElement, true)) {
            this->SendMessage(WM_SYSCOMMAND, (this->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE) + HTCAPTION, 0);
            return;
        }
        ::SetFocus(this->m_hWnd);
        CZyWindow* element = headerElement ? headerElement : Element(ElementAt(x, y));
        if (!element) return;
        const UINT handle = element->GetHandle();
        const int id = element->GetId();
        element->SendElementMessage(WM_LBUTTONDBLCLK, flags, MAKELPARAM(x, y));
        element = Element(handle);
        SendDialogNotify(ZyDialogNotify::kLButtonDblClk, id, element ? element->GetClassName() : "");
    }

    void OnRButtonDown(WPARAM flags, int x, int y) {
        const UINT handle = ElementAt(x, y);
        CZyWindow* element = Element(handle);
        if (!element) return;
        if (!captured_) {
            ::SetCapture(this->m_hWnd);
            captured_ = 1;
        }
        rightPressedElement_ = handle;
        const int id = element->GetId();
        element->SendElementMessage(WM_RBUTTONDOWN, flags, MAKELPARAM(x, y));
        SendDialogNotify(ZyDialogNotify::kRButtonDown, id, nullptr);
    }

    void OnRButtonUp(WPARAM flags, int x, int y) {
        if (!rightPressedElement_) return;
        const UINT pressed = rightPressedElement_;
        if (captured_) {
            captured_ = 0;
            ::ReleaseCapture();
        }
        CZyWindow* element = Element(pressed);
        if (element && ElementAt(x, y) == pressed) {
            const int id = element->GetId();
            element->SendElementMessage(WM_RBUTTONUP, flags, MAKELPARAM(x, y));
            SendDialogNotify(ZyDialogNotify::kRButtonUp, id, nullptr);
        }
        rightPressedElement_ = 0;
    }

    void OnMouseMove(WPARAM flags, int x, int y) {
        if (!tracking_) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, this->m_hWnd, 0};
            tracking_ = ::TrackMouseEvent(&track) ? 1 : 0;
        }
        if (CZyWindow* pressed = Element(pressedElement_)) {
            // Hover does not change while a button is held.
            pressed->SendElementMessage(WM_MOUSEMOVE, flags, MAKELPARAM(x, y));
            return;
        }
        const UINT handle = hitCode_ == HTCLIENT ? ElementAt(x, y) : 0;
        CZyWindow* element = Element(handle);
        if (!element) {
            LeaveHover(0, 0);
            hoverElement_ = 0;
            return;
        }
        const bool disabled = element->IsDisabled(true);
        const int id = element->GetId();
        if (!disabled) element->SendElementMessage(WM_MOUSEMOVE, flags, MAKELPARAM(x, y));
        SendDialogNotify(ZyDialogNotify::kMouseMove, id, nullptr);
        if (handle == hoverElement_) return;
        LeaveHover(0, 0);
        element = Element(handle);
        if (element && !disabled) ChangeState(element, CZyWindow::kStateHover, 0);
        hoverElement_ = handle;
        UpdateTipText(element ? element->GetTipText().GetString() : L"");
    }

    // The hover element, when it exists and is enabled, loses its hover state and hears
    // of the leave, and so does the dialog (notification 4).
    void LeaveHover(WPARAM flags, LPARAM point) {
        CZyWindow* old = Element(hoverElement_);
        if (!old || old->IsDisabled(true)) return;
        const UINT handle = hoverElement_;
        const int id = old->GetId();
        ChangeState(old, 0, CZyWindow::kStateHover);
        if (CZyWindow* again = Element(handle)) again->SendElementMessage(WM_MOUSELEAVE, flags, point);
        SendDialogNotify(ZyDialogNotify::kLeave, id, nullptr);
    }

    void OnMouseLeave() {
        tracking_ = 0;
        if (captured_) {
            captured_ = 0;
            ::ReleaseCapture();
        }
        int hoverId = 0, pressedId = 0;
        const bool hadPressed = pressedElement_ != 0;
        if (CZyWindow* hover = Element(hoverElement_)) {
            hoverId = hover->GetId();
            const UINT handle = hoverElement_;
            ChangeState(hover, 0, CZyWindow::kStateHover);
            if (CZyWindow* again = Element(handle)) again->SendElementMessage(WM_MOUSELEAVE, 0, 0);
        }
        hoverElement_ = 0;
        if (CZyWindow* pressed = Element(pressedElement_)) {
            pressedId = pressed->GetId();
            ChangeState(pressed, 0, CZyWindow::kStatePushed);
        }
        pressedElement_ = 0;
        SendDialogNotify(ZyDialogNotify::kLeave, hadPressed ? pressedId : hoverId, nullptr);
    }

    bool IsFreeHeaderSpot(CZyWindow* element, bool doubleClick) {
        if (!element) return false;
        const bool control =
            doubleClick ? ZyDialogFrame::IsDoubleClickControl(element) : ZyDialogFrame::IsButtonDownControl(element);
        return !control && element->GetHeadAcceptLButtonDownMsg() == 0;
    }

    LRESULT SendDialogNotify(UINT code, int id, const char* tag) {
        ZyDialogNotify notify = {};
        notify.hdr.hwndFrom = this->m_hWnd;
        notify.hdr.idFrom = static_cast<UINT_PTR>(-1);
        notify.hdr.code = code;
        notify.id = id;
        notify.tag = tag;
        return ::SendMessageW(this->m_hWnd, WM_NOTIFY, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&notify));
    }

    // --- Tooltip ----------------------------------------------------------------------------
    void CreateTooltip() {
        if (tooltip_ && ::IsWindow(tooltip_)) ::DestroyWindow(tooltip_);
        CToolTipCtrl tip;
        tooltip_ = tip.Create(this->m_hWnd);
        if (!tooltip_) return;
        TTTOOLINFOW info = ToolInfo(LPSTR_TEXTCALLBACKW);
        tip.AddTool(&info);
        tip.Activate(TRUE);
        tip.SetMaxTipWidth(5000);
    }

    // The one tool: the dialog window itself, its owner field the dialog's parent.
    TTTOOLINFOW ToolInfo(LPCWSTR text) {
        return CToolTipCtrl::MakeToolInfo(TTF_IDISHWND, ::GetParent(this->m_hWnd),
                                          reinterpret_cast<UINT_PTR>(this->m_hWnd), nullptr, text);
    }

    void UpdateTipText(LPCWSTR text) {
        if (!tooltip_) return;
        TTTOOLINFOW info = ToolInfo(text ? text : L"");
        CToolTipCtrl(tooltip_).UpdateTipText(&info);
    }

    void RelayToTooltip(UINT uMsg, WPARAM wParam, LPARAM lParam) {
        if (!tooltip_ || !::IsWindow(tooltip_)) return;
        MSG msg = {this->m_hWnd, uMsg, wParam, lParam, 0, {0, 0}};
        CToolTipCtrl(tooltip_).RelayEvent(&msg);
    }

    // --- Painting helpers --------------------------------------------------------------------
    void Render() {
        ZyMemDc mem(nullptr, backBuffer_.GetBitmap());
        if (!mem.IsValid()) return;
        if (fullRedraw_)
            backBuffer_.Clear();
        else if (pendingRegion_ && IsTranslucent())
            backBuffer_.ClearRegion(pendingRegion_);
        HGDIOBJ oldFont = ::SelectObject(mem, ZyFontPool::Instance().GetFont(0, false));
        ::SetBkMode(mem, TRANSPARENT);
        if (pendingRegion_) ::SelectClipRgn(mem, pendingRegion_);
        if (!frameSkin_.IsEmpty()) {
            if (CZySkinBase* skin = ZySkinTable::Instance().GetSkin(frameSkin_.GetString()))
                skin->Draw(mem, 0, 0, backBuffer_.GetWidth(), backBuffer_.GetHeight(), 0);
        }
        if (headerLoaded_) header_->PaintRegion(mem, pendingRegion_);
        if (bodyLoaded_) body_->PaintRegion(mem, pendingRegion_);
        if (footerLoaded_) footer_->PaintRegion(mem, pendingRegion_);
        // Still clipped: the translucent border line must not be blended again over
        // the parts that were not cleared.
        if (border_ && !(::GetWindowLongPtrW(this->m_hWnd, GWL_STYLE) & WS_CHILD)) DrawBorder(mem);
        if (pendingRegion_) ::SelectClipRgn(mem, nullptr);
        DeletePendingRegion();
        ::SelectObject(mem, oldFont);
    }

    void Present(HDC dc, bool print) {
        if (backBuffer_.IsNull()) return;
        if (print) {
            backBuffer_.BlitTo(dc);
            return;
        }
        OnBeforePresent(backBuffer_);
        if (::GetWindowLongPtrW(this->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED)
            backBuffer_.UpdateLayeredWindow(this->m_hWnd, dc, static_cast<BYTE>(alpha_ & 0xFF));
        else
            backBuffer_.BlitTo(dc);
        if (shadow_) shadowWnd_.Update();
    }

    void DeletePendingRegion() {
        if (pendingRegion_) ::DeleteObject(pendingRegion_);
        pendingRegion_ = nullptr;
    }

    // --- Layout helpers ---------------------------------------------------------------------
    bool LoadLayoutResource() {
        if (!layoutId_) return false;
        CStringA text;
        if (!ZyResManager::Instance().LoadResourceData(static_cast<UINT>(layoutId_), L"xml", text)) {
            LOG_ERROR << L"dialog layout " << layoutId_ << L" not found";
            return false;
        }
        return LoadLayoutXml(text.GetString());
    }

    void ReadLayerAttributes(const TiXmlElement& layer) {
        ZyLayerAttributes attributes;
        attributes.dpiAware = this->dpiAware_;
        attributes.style = style_;
        attributes.exStyle = exStyle_;
        attributes.resizable = resizable_;
        attributes.holdSize = holdSize_;
        attributes.movable = movable_;
        attributes.Read(layer);
        frameSkin_ = attributes.frameSkin;
        title_ = attributes.title;
        this->dpiAware_ = attributes.dpiAware;
        // Cut once scaled: the bound is on the window (and its back buffer) as made.
        const SIZE largest = LargestWindow();
        width_ = ZyDialogFrame::CutLength(this->DpiScale(attributes.width), largest.cx);
        height_ = ZyDialogFrame::CutLength(this->DpiScale(attributes.height), largest.cy);
        minWidth_ = ZyDialogFrame::CutLength(attributes.minWidth, largest.cx);
        minHeight_ = ZyDialogFrame::CutLength(attributes.minHeight, largest.cy);
        style_ = attributes.style;
        exStyle_ = attributes.exStyle;
        resizable_ = attributes.resizable;
        holdSize_ = attributes.holdSize;
        movable_ = attributes.movable;
    }

    // Loads the panel from the layer's first child element of that name and gives it
    // the pos made from the format and the element's "height" (0 when not a number).
    void LoadPanel(TPanel* panel, const TiXmlElement* layer, const char* name, const char* posFormat, int* loaded) {
        panel->SetDpiScaled(this->dpiAware_ != 0);
        const TiXmlElement* element = layer->FirstChildElement(name);
        *loaded = element ? panel->Load(element) : 0;
        if (!*loaded) return;
        int height = 0;
        element->QueryIntAttribute("height", &height);
        char pos[64];
        snprintf(pos, sizeof(pos), posFormat, height);
        panel->SetAttribute("pos", pos, TRUE);
    }

    static bool IsFullHeader(const TiXmlElement* layer) {
        const TiXmlElement* header = layer->FirstChildElement("header");
        const char* height = header ? header->Attribute("height") : nullptr;
        return height && lstrcmpiA(height, "full") == 0;
    }

    static void PlacePanel(TPanel* panel, const WINDOWPOS& pos) {
        WINDOWPOS copy = pos;
        panel->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&copy));
    }

    static bool IsShadowMessage(UINT uMsg) {
        switch (uMsg) {
        case WM_DESTROY: case WM_MOVE: case WM_SIZE: case WM_PAINT: case WM_SHOWWINDOW: case WM_SETTINGCHANGE:
        case WM_WINDOWPOSCHANGED: case WM_SIZING: case WM_MOVING: case WM_EXITSIZEMOVE:
            return true;
        }
        return false;
    }

    // Brings the window to the foreground even when another thread owns it.
    void BringToFront() {
        HWND foreground = ::GetForegroundWindow();
        const DWORD foregroundThread = foreground ? ::GetWindowThreadProcessId(foreground, nullptr) : 0;
        const DWORD thisThread = ::GetCurrentThreadId();
        {
            ScopedForegroundLockTimeout unlocked;
            const bool attach = foregroundThread && foregroundThread != thisThread;
            if (attach) ::AttachThreadInput(thisThread, foregroundThread, TRUE);
            this->ShowWindow(SW_SHOW);
            ::SetWindowPos(this->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
            ::SetForegroundWindow(this->m_hWnd);
            if (attach) ::AttachThreadInput(thisThread, foregroundThread, FALSE);
        }
        if (::GetWindowLongPtrW(this->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) this->PostMessage(WM_PAINT);
    }

    TPanel* header_;
    TPanel* body_;
    TPanel* footer_;
    CZyBitmap backBuffer_;
    UINT hoverElement_ = 0;
    UINT pressedElement_ = 0;
    UINT rightPressedElement_ = 0;
    UINT itemTarget_ = 0;
    int tracking_ = 0;
    int captured_ = 0;
    int movable_ = 1;
    CString title_;
    int width_ = 0;
    int height_ = 0;
    int minWidth_ = 0;
    int minHeight_ = 0;
    DWORD style_ = 0;
    DWORD exStyle_ = 0;
    int headerLoaded_ = 0;
    int bodyLoaded_ = 0;
    int footerLoaded_ = 0;
    int fullHeader_ = 0;
    int resizable_ = 0;
    int holdSize_ = 0;
    int layoutLoaded_ = 0;
    int dirty_ = 0;
    int fullRedraw_ = 0;
    int created_ = 0;
    int relayoutPending_ = 0;
    HWND tooltip_ = nullptr;
    HRGN pendingRegion_ = nullptr;
    CStringA frameSkin_;
    int bringToFront_ = 1;
    int border_ = 1;
    int endFlag_ = 0;
    int result_ = 0;
    int layoutId_;
    CShadowWnd shadowWnd_;
    int shadow_ = 1;
    int firstShow_ = 1;
    int hitCode_ = HTCLIENT;
    int alpha_ = 255;
    CZyControlCreator controlCreator_;
};
