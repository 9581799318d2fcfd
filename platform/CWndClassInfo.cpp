/*
 * Fills in a window class description and registers it under a lock when first needed, keeping the
 * atom for later calls. StartWindowProc is always the class procedure; a superclassed window's
 * original procedure is kept in pWndProc and handed out by Register.
 */
#include "CWndClassInfo.h"

#include "CString.h"
#include "CWindowImplBase.h"

namespace {
// Registration is rare: one lock for all classes.
SRWLOCK g_registerLock = SRWLOCK_INIT;
}  // namespace

CWndClassInfo::CWndClassInfo(LPCWSTR name, UINT style, int background) {
    ZeroMemory(&m_wc, sizeof(m_wc));
    m_wc.cbSize = sizeof(m_wc);
    m_wc.style = style;
    m_wc.lpfnWndProc = CWindowImplBase::StartWindowProc;
    // The + 1 keeps colour index 0 from looking like a null brush; COLOR_WINDOW, 5, is stored as
    // 6.
    m_wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    m_wc.lpszClassName = name;
}

// Style and background are provisional here: RegisterLocked overwrites them with those of the
// original class.
CWndClassInfo::CWndClassInfo(LPCWSTR name, LPCWSTR origName) : CWndClassInfo(name, 0, COLOR_WINDOW) {
    m_lpszOrigName = origName;
}

HINSTANCE CWndClassInfo::ModuleInstance() {
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&CWndClassInfo::ModuleInstance), &module);
    return module;
}

ATOM CWndClassInfo::Register(WNDPROC* superProc) {
    ::AcquireSRWLockExclusive(&g_registerLock);
    // m_atom is tested under the lock, so two threads creating their first window cannot both
    // register.
    ATOM atom = m_atom ? m_atom : RegisterLocked();
    ::ReleaseSRWLockExclusive(&g_registerLock);
    if (superProc) *superProc = pWndProc ? pWndProc : ::DefWindowProcW;
    return atom;
}

ATOM CWndClassInfo::RegisterLocked() {
    HINSTANCE instance = ModuleInstance();
    if (m_lpszOrigName) {
        // Take the existing class's look, keep our own start procedure and name.
        WNDCLASSEXW orig;
        orig.cbSize = sizeof(orig);
        // System classes are tried first, then those of this module.
        if (!::GetClassInfoExW(nullptr, m_lpszOrigName, &orig) && !::GetClassInfoExW(instance, m_lpszOrigName, &orig))
            return 0;
        pWndProc = orig.lpfnWndProc;
        LPCWSTR name = m_wc.lpszClassName;
        m_wc = orig;
        m_wc.cbSize = sizeof(m_wc);
        m_wc.lpfnWndProc = CWindowImplBase::StartWindowProc;
        m_wc.lpszClassName = name;
        // Keeps the copy local to this module even when the original was global.
        m_wc.style &= ~CS_GLOBALCLASS;
    }
    if (!m_wc.lpszClassName || !*m_wc.lpszClassName) {
        CString name;
        name.Format(L"Qv:%p", static_cast<void*>(this));
        ::lstrcpynW(m_szAutoName, name, static_cast<int>(sizeof(m_szAutoName) / sizeof(m_szAutoName[0])));
        // Points into the member array, since the local CString dies at the end of this block.
        m_wc.lpszClassName = m_szAutoName;
    }
    m_wc.hInstance = instance;
    if (!m_wc.hCursor) m_wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    m_atom = ::RegisterClassExW(&m_wc);
    if (!m_atom && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
        // Another description of this module registered the name first: use its class.
        WNDCLASSEXW existing;
        existing.cbSize = sizeof(existing);
        m_atom = static_cast<ATOM>(::GetClassInfoExW(instance, m_wc.lpszClassName, &existing));
    }
    return m_atom;
}
