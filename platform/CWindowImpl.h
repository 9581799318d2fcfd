#pragma once
// Base of the project's window classes: CWindowImpl<T, CWindow, Traits> registers T's
// window class (DECLARE_WND_CLASS in T names it, else a name is generated), creates the
// window with the traits' styles when none are given, and dispatches its messages to
// T's message map (BEGIN_MSG_MAP in T).
#include <type_traits>

#include "CWindowImplBase.h"

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBase {
    static_assert(std::is_same<TBase, CWindow>::value, "window implementations wrap CWindow");

public:
    DECLARE_WND_CLASS(nullptr)

    static DWORD GetWndStyle(DWORD style) { return TWinTraits::GetWndStyle(style); }
    static DWORD GetWndExStyle(DWORD exStyle) { return TWinTraits::GetWndExStyle(exStyle); }

    // Null rect: default position and size. Fails (null) when this object has a window.
    HWND Create(HWND parent, const RECT* rect = nullptr, LPCWSTR name = nullptr, DWORD style = 0,
                DWORD exStyle = 0, UINT_PTR idOrMenu = 0, LPVOID param = nullptr) {
        ATOM atom = T::GetWndClassInfo().Register(&m_pfnSuperWindowProc);
        if (!atom) return nullptr;
        return CreateWithClass(atom, parent, rect, name, T::GetWndStyle(style), T::GetWndExStyle(exStyle),
                               idOrMenu, param);
    }
    HWND Create(HWND parent, const RECT& rect, LPCWSTR name = nullptr, DWORD style = 0, DWORD exStyle = 0,
                UINT_PTR idOrMenu = 0, LPVOID param = nullptr) {
        return Create(parent, &rect, name, style, exStyle, idOrMenu, param);
    }
};
