/*
 * Ties a C++ object to a window and runs the window's messages through the object's map.
 * CreateWithClass leaves the object in t_creating, StartWindowProc binds it on the first message
 * and installs the lasting procedure, and from then on WindowProc finds it by handle in
 * WindowRegistry. SubclassWindow reaches the same bound state for a window that already exists.
 * Dispatch offers each message to the map first and then to m_pfnSuperWindowProc. WM_NCDESTROY
 * ends the binding, and the final hook waits until the nesting depth is back at zero.
 */
#include "CWindowImplBase.h"

#include "WindowRegistry.h"

namespace {
// The object whose window CreateWindowEx is making on this thread, taken by the start
// procedure on the window's first message.
thread_local CWindowImplBase* t_creating = nullptr;

LONG_PTR ProcValue(WNDPROC proc) { return reinterpret_cast<LONG_PTR>(proc); }
WNDPROC CurrentProc(HWND hWnd) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)); }
}  // namespace

CWindowImplBase::~CWindowImplBase() {
    // Otherwise the start procedure could pick up a destroyed object.
    if (t_creating == this) t_creating = nullptr;
    if (m_hWnd) Unbind();
}

bool CWindowImplBase::Bind(HWND hWnd) {
    // m_hWnd is set only once the registry has accepted the pair, so a failed bind leaves the
    // object without a window.
    if (!WindowRegistry::Add(hWnd, this)) return false;
    m_hWnd = hWnd;
    return true;
}

void CWindowImplBase::Unbind() {
    HWND hWnd = m_hWnd;
    // The old procedure goes back only while ours is still the installed one; otherwise the write
    // would cut out a procedure put on top later.
    if (m_subclassed && ::IsWindow(hWnd) && CurrentProc(hWnd) == m_installedProc)
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, ProcValue(m_pfnSuperWindowProc));
    m_subclassed = false;
    WindowRegistry::Remove(hWnd, this);
    m_hWnd = nullptr;
}

HWND CWindowImplBase::CreateWithClass(ATOM atom, HWND parent, const RECT* rect, LPCWSTR name, DWORD style,
                                      DWORD exStyle, UINT_PTR idOrMenu, LPVOID param) {
    if (m_hWnd) return nullptr;
    // Creations can nest on a thread, so the outer entry is kept and put back. This also removes
    // our own entry when creation fails before any message arrives.
    CWindowImplBase* outer = t_creating;
    t_creating = this;
    // The start procedure binds this object (and sets m_hWnd) on the first message; a
    // window refused during creation is already unbound again here. Only the bound window
    // is an answer: a creation that failed inside the system (a title of megabytes) can
    // still give a handle that is no window, which Wine does.
    HWND hWnd = CreateWindowIn(CWndClassInfo::ModuleInstance(), MAKEINTATOM(atom), parent, rect, name, style,
                               exStyle, idOrMenu, param);
    t_creating = outer;
    return hWnd && hWnd == m_hWnd ? hWnd : nullptr;
}

LRESULT CALLBACK CWindowImplBase::StartWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CWindowImplBase* self = t_creating;
    if (!self) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    // Cleared before any handler runs, so a window created inside a handler cannot be bound to
    // this object by mistake.
    t_creating = nullptr;
    if (!self->Bind(hWnd)) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    WNDPROC proc = self->GetWindowProc();
    self->m_installedProc = proc;
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, ProcValue(proc));
    // The new procedure takes effect from the next message, so this first one is handed on here or
    // the map would miss it.
    return proc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK CWindowImplBase::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CWindowImplBase* self = WindowRegistry::Find(hWnd);
    if (!self) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    return self->Dispatch(hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowImplBase::Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    MSG msg = {hWnd, uMsg, wParam, lParam, 0, {0, 0}};
    // The record lives on the stack, so GetCurrentMessage is valid only during the message. Saving
    // the outer pointer lets a handler that sends another message continue with its own.
    const MSG* outerMsg = m_pCurrentMsg;
    m_pCurrentMsg = &msg;
    ++m_depth;
    LRESULT result = 0;
    if (!ProcessWindowMessage(hWnd, uMsg, wParam, lParam, result, 0))
        result = ::CallWindowProcW(m_pfnSuperWindowProc, hWnd, uMsg, wParam, lParam);
    --m_depth;
    m_pCurrentMsg = outerMsg;
    // Comes after the map and the default processing, so both still see WM_NCDESTROY with the
    // object bound. The handle test skips this when a handler has already released the window.
    if (uMsg == WM_NCDESTROY && m_hWnd == hWnd) {
        Unbind();
        m_finalPending = hWnd;
    }
    // Only once no message of the window is on the stack, since the hook may delete us.
    if (m_finalPending && m_depth == 0) {
        // Copied and cleared before the hook, after which only the local result is touched. If a
        // WM_COMMAND handler destroys the window, WM_NCDESTROY runs at depth 2 and returns to 1;
        // the hook waits until WM_COMMAND brings it to 0.
        HWND gone = m_finalPending;
        m_finalPending = nullptr;
        OnFinalMessage(gone);
    }
    return result;
}

LRESULT CWindowImplBase::DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(m_pfnSuperWindowProc, m_hWnd, uMsg, wParam, lParam);
}

LRESULT CWindowImplBase::DefWindowProc() {
    // Outside a message there is nothing to process.
    if (!m_pCurrentMsg) return 0;
    return ::CallWindowProcW(m_pfnSuperWindowProc, m_pCurrentMsg->hwnd, m_pCurrentMsg->message,
                             m_pCurrentMsg->wParam, m_pCurrentMsg->lParam);
}

BOOL CWindowImplBase::SubclassWindow(HWND hWnd) {
    // Binding precedes the procedure swap, so the new procedure finds its object from its first
    // message.
    if (m_hWnd || !::IsWindow(hWnd) || !Bind(hWnd)) return FALSE;
    WNDPROC proc = GetWindowProc();
    WNDPROC old = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, ProcValue(proc)));
    if (!old) {
        // m_subclassed is still false here, so this undoes the binding without touching the
        // window's procedure.
        Unbind();
        return FALSE;
    }
    m_pfnSuperWindowProc = old;
    m_installedProc = proc;
    m_subclassed = true;
    return TRUE;
}

HWND CWindowImplBase::UnsubclassWindow(BOOL force) {
    if (!m_hWnd || !m_subclassed) return nullptr;
    if (CurrentProc(m_hWnd) != m_installedProc && !force) return nullptr;
    HWND hWnd = m_hWnd;
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, ProcValue(m_pfnSuperWindowProc));
    // Cleared first so that Unbind does not restore the procedure a second time.
    m_subclassed = false;
    Unbind();
    return hWnd;
}

HWND CWindowImplBase::NotificationSource(HWND parent, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HWND child = nullptr;
    switch (uMsg) {
    case WM_COMMAND:  // menus and accelerators have no control
        child = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        if (lParam) child = reinterpret_cast<LPNMHDR>(lParam)->hwndFrom;
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
            child = reinterpret_cast<HWND>(lParam);
        else
            child = ::GetDlgItem(parent, HIWORD(wParam));
        break;
    case WM_DRAWITEM:  // wParam 0: a menu item, which has no window
        if (wParam && lParam) child = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
        break;
    case WM_MEASUREITEM:
        // This structure holds a control id but no window handle, so the child is looked up.
        if (wParam && lParam) child = ::GetDlgItem(parent, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID);
        break;
    case WM_COMPAREITEM:
        if (wParam && lParam) child = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem;
        break;
    case WM_DELETEITEM:
        if (wParam && lParam) child = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem;
        break;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        child = reinterpret_cast<HWND>(lParam);
        break;
    default:
        break;
    }
    return child && ::IsWindow(child) ? child : nullptr;
}

LRESULT CWindowImplBase::ReflectNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    HWND child = NotificationSource(m_hWnd, uMsg, wParam, lParam);
    if (!child) {
        // Lets the map go on to its later entries; the returned 1 is then no final answer.
        bHandled = FALSE;
        return 1;
    }
    // OCM__BASE is 0x400 + 0x1c00 = 0x2000, so WM_COMMAND (0x111) reaches the child as 0x2111.
    // bHandled is left alone, so under REFLECT_NOTIFICATIONS the child's answer stands even when
    // it is 0.
    return ::SendMessageW(child, OCM__BASE + uMsg, wParam, lParam);
}

BOOL CWindowImplBase::DefaultReflectionHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                               LRESULT& lResult) {
    switch (uMsg) {
    case OCM_COMMAND:
    case OCM_NOTIFY:
    case OCM_PARENTNOTIFY:
    case OCM_DRAWITEM:
    case OCM_MEASUREITEM:
    case OCM_COMPAREITEM:
    case OCM_DELETEITEM:
    case OCM_VKEYTOITEM:
    case OCM_CHARTOITEM:
    case OCM_HSCROLL:
    case OCM_VSCROLL:
    case OCM_CTLCOLORBTN:
    case OCM_CTLCOLORDLG:
    case OCM_CTLCOLOREDIT:
    case OCM_CTLCOLORLISTBOX:
    case OCM_CTLCOLORMSGBOX:
    case OCM_CTLCOLORSCROLLBAR:
    case OCM_CTLCOLORSTATIC:
        // Subtracting the base restores the original number, 0x2111 to 0x111, which the system's
        // default processing understands.
        lResult = ::DefWindowProcW(hWnd, uMsg - OCM__BASE, wParam, lParam);
        return TRUE;
    default:
        return FALSE;
    }
}
