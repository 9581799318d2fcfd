#pragma once
// Description of a window-implementation class's window class, registered once on the
// first window creation. A class declares its name with DECLARE_WND_CLASS (or sets
// m_wc.lpszClassName before the first creation); without one a unique name is made
// from the description's address. DECLARE_WND_SUPERCLASS bases the class on an
// existing one, whose window procedure then receives the unhandled messages.
#include <windows.h>

class CWndClassInfo {
public:
    WNDCLASSEXW m_wc;
    LPCWSTR m_lpszOrigName = nullptr;  // superclassed class, or null
    WNDPROC pWndProc = nullptr;        // the superclassed class's procedure
    ATOM m_atom = 0;
    wchar_t m_szAutoName[40] = {};

    // Class style and background colour index (the brush is COLOR_x + 1).
    CWndClassInfo(LPCWSTR name, UINT style, int background);
    CWndClassInfo(LPCWSTR name, LPCWSTR origName);

    // Registers on first use (thread-safe); stores in *superProc the procedure that
    // unhandled messages go to. Returns the class atom, 0 on failure.
    ATOM Register(WNDPROC* superProc);

    // The module these classes are registered for: the one holding this code.
    static HINSTANCE ModuleInstance();

private:
    ATOM RegisterLocked();
};

#define DECLARE_WND_CLASS(WndClassName) \
    DECLARE_WND_CLASS_EX(WndClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

#define DECLARE_WND_CLASS_EX(WndClassName, style, background)          \
    static CWndClassInfo& GetWndClassInfo() {                          \
        static CWndClassInfo info(WndClassName, style, background);    \
        return info;                                                   \
    }

#define DECLARE_WND_SUPERCLASS(WndClassName, OrigWndClassName)         \
    static CWndClassInfo& GetWndClassInfo() {                          \
        static CWndClassInfo info(WndClassName, OrigWndClassName);     \
        return info;                                                   \
    }
