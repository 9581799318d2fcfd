#pragma once
// The part of a window implementation that is the same for every class: binding the
// C++ object to its window, the window procedure that runs the object's message map,
// the default processing, subclassing, and notification reflection. CWindowImpl<T>
// adds the class registration and creation.
//
// Binding happens on the window's very first message (a resizable window may get
// WM_GETMINMAXINFO before WM_NCCREATE): Create records the object as the one being
// created on this thread and the class's start procedure takes it from there.
// OnFinalMessage runs once the window is gone, after WM_NCDESTROY (when the window
// was destroyed inside another of its messages, after that outer message), so it may
// delete the object.
#include <windows.h>

#include "CWinTraits.h"
#include "CWindow.h"
#include "CWndClassInfo.h"
#include "MessageMap.h"

// A reflected notification arrives at the child as the original message plus OCM__BASE.
#ifndef OCM__BASE
#define OCM__BASE (WM_USER + 0x1c00)
#define OCM_COMMAND (OCM__BASE + WM_COMMAND)
#define OCM_CTLCOLORBTN (OCM__BASE + WM_CTLCOLORBTN)
#define OCM_CTLCOLOREDIT (OCM__BASE + WM_CTLCOLOREDIT)
#define OCM_CTLCOLORDLG (OCM__BASE + WM_CTLCOLORDLG)
#define OCM_CTLCOLORLISTBOX (OCM__BASE + WM_CTLCOLORLISTBOX)
#define OCM_CTLCOLORMSGBOX (OCM__BASE + WM_CTLCOLORMSGBOX)
#define OCM_CTLCOLORSCROLLBAR (OCM__BASE + WM_CTLCOLORSCROLLBAR)
#define OCM_CTLCOLORSTATIC (OCM__BASE + WM_CTLCOLORSTATIC)
#define OCM_DRAWITEM (OCM__BASE + WM_DRAWITEM)
#define OCM_MEASUREITEM (OCM__BASE + WM_MEASUREITEM)
#define OCM_DELETEITEM (OCM__BASE + WM_DELETEITEM)
#define OCM_VKEYTOITEM (OCM__BASE + WM_VKEYTOITEM)
#define OCM_CHARTOITEM (OCM__BASE + WM_CHARTOITEM)
#define OCM_COMPAREITEM (OCM__BASE + WM_COMPAREITEM)
#define OCM_HSCROLL (OCM__BASE + WM_HSCROLL)
#define OCM_VSCROLL (OCM__BASE + WM_VSCROLL)
#define OCM_PARENTNOTIFY (OCM__BASE + WM_PARENTNOTIFY)
#define OCM_NOTIFY (OCM__BASE + WM_NOTIFY)
#endif

class CWindowImplBase : public CWindow {
public:
    CWindowImplBase() = default;
    CWindowImplBase(const CWindowImplBase&) = delete;
    CWindowImplBase& operator=(const CWindowImplBase&) = delete;

    // Virtual operations, in the window framework's order.
    virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                      DWORD dwMsgMapID = 0) = 0;
    // A window still bound is released (a subclassed one gets its procedure back).
    virtual ~CWindowImplBase();
    virtual WNDPROC GetWindowProc() { return WindowProc; }
    virtual void OnFinalMessage(HWND hWnd) { static_cast<void>(hWnd); }

    // The processing the window would get without this object.
    LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT DefWindowProc();  // of the message being processed
    const MSG* GetCurrentMessage() const { return m_pCurrentMsg; }

    // Serves an existing window (of any class) through this object's map.
    BOOL SubclassWindow(HWND hWnd);
    // Gives the window its procedure back; refused (null) when another procedure was
    // installed over ours since, unless forced.
    HWND UnsubclassWindow(BOOL force = FALSE);

    // The reflection of REFLECT_NOTIFICATIONS: a notification or command from a child
    // (WM_COMMAND from a control, WM_NOTIFY, WM_PARENTNOTIFY, WM_DRAWITEM and the other
    // owner-draw messages, WM_HSCROLL/WM_VSCROLL, WM_CTLCOLOR*) is sent to that child as
    // OCM__BASE + message and its answer returned; other messages are left unhandled.
    LRESULT ReflectNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    static BOOL DefaultReflectionHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // The child window a notification message of `parent` is about; null when none.
    static HWND NotificationSource(HWND parent, UINT uMsg, WPARAM wParam, LPARAM lParam);

    static LRESULT CALLBACK StartWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

protected:
    // Creates the window of a registered class, binding it to this object first.
    HWND CreateWithClass(ATOM atom, HWND parent, const RECT* rect, LPCWSTR name, DWORD style, DWORD exStyle,
                         UINT_PTR idOrMenu, LPVOID param);

    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcW;
    const MSG* m_pCurrentMsg = nullptr;

private:
    bool Bind(HWND hWnd);
    void Unbind();
    LRESULT Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    WNDPROC m_installedProc = nullptr;  // our procedure as installed on the window
    int m_depth = 0;               // messages of this window being processed
    HWND m_finalPending = nullptr; // destroyed window whose final message is due
    bool m_subclassed = false;
};
