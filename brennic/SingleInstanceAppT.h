#pragma once
// Keeps one instance of the program per machine. The first start holds a named mutex
// and a hidden message-only window; a later start finds the mutex, hands its argument
// string to that window (WM_COPYDATA, see HandOver.h) and ends.
#include <windows.h>

#include "CString.h"
#include "ElevationApi.h"
#include "HandOver.h"
#include "ISingleInstanceAppCallback.h"
#include "InstanceNames.h"
#include "LowIntegritySecurityAttributes.h"
#include "Log.h"

enum InstanceCheck {
    kInstanceFirst = 0,         // mutex held, message window made
    kInstanceFirstNoAdmin = 1,  // mutex released again: relaunch elevated
    kInstanceRunning = 2,       // another instance runs and got the arguments
};

template <class T>
class SingleInstanceAppT {
public:
    explicit SingleInstanceAppT(ISingleInstanceAppCallback* callback)
        : m_hWnd(nullptr),
          m_callback(callback),
          m_mutex(nullptr),
          m_mutexName(InstanceMutexName()),
          m_wndClassName(InstanceWindowClassName()) {
        if (ProcessWndClassName().IsEmpty()) ProcessWndClassName() = m_wndClassName;
    }
    virtual ~SingleInstanceAppT() { Close(); }

    SingleInstanceAppT(const SingleInstanceAppT&) = delete;
    SingleInstanceAppT& operator=(const SingleInstanceAppT&) = delete;

    int CheckInstance(const wchar_t* args) {
        if (InstanceRunning()) {
            ForwardCommandLine(args);
            return kInstanceRunning;
        }
        if (!CreateInstanceMutex()) {
            ForwardCommandLine(args);
            return kInstanceRunning;
        }
        if (!ElevationApi::IsUserAdmin()) {
            // Released so that the elevated start can take it.
            CloseHandle(m_mutex);
            m_mutex = nullptr;
            return kInstanceFirstNoAdmin;
        }
        AllowHandOverFromLowerIntegrity();
        CreateMessageWindow();
        return kInstanceFirst;
    }

    void ForwardCommandLine(const wchar_t* args) {
        HWND target = FindWindowExW(HWND_MESSAGE, nullptr, m_wndClassName, nullptr);
        if (!target) {
            LOG_WARNING << L"no running instance window to hand the command line to";
            return;
        }
        CString text(args ? args : L"");
        COPYDATASTRUCT data = MakeHandOverData(text);
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_BLOCK, 5000,
                                 &result))
            LOG_WARNING << L"running instance did not take the command line, error " << GetLastError();
    }

    // Safe to call more than once. The mutex handle is closed, not released: the named
    // object goes with its last handle.
    void Close() {
        if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
        if (m_mutex) {
            CloseHandle(m_mutex);
            m_mutex = nullptr;
        }
    }

    HWND GetHwnd() const { return m_hWnd; }

private:
    bool InstanceRunning() const {
        HANDLE existing = OpenMutexW(MUTANT_QUERY_STATE, FALSE, m_mutexName);
        if (!existing) return false;
        CloseHandle(existing);
        return true;
    }

    bool CreateInstanceMutex() {
        LowIntegritySecurityAttributes attributes;
        if (!attributes.Init()) LOG_WARNING << L"mutex security not built, error " << GetLastError();
        HANDLE mutex = CreateMutexW(attributes.Get(), TRUE, m_mutexName);
        DWORD error = GetLastError();
        attributes.FreeConvertedDescriptor();
        if (!mutex) {
            LOG_WARNING << L"instance mutex not created, error " << error;
            return false;
        }
        if (error == ERROR_ALREADY_EXISTS) {
            CloseHandle(mutex);
            return false;
        }
        m_mutex = mutex;
        return true;
    }

    // A later start without administrator rights runs at a lower integrity level and
    // must still reach this window; what it sends is checked in the handler.
    static void AllowHandOverFromLowerIntegrity() {
        using FilterFn = BOOL(WINAPI*)(UINT, DWORD);
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        FARPROC proc = user32 ? GetProcAddress(user32, "ChangeWindowMessageFilter") : nullptr;
        if (proc) reinterpret_cast<FilterFn>(proc)(WM_COPYDATA, 1 /* MSGFLT_ADD */);
    }

    void CreateMessageWindow() {
        if (!RegisterWndClass()) return;
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        m_hWnd = CreateWindowExW(0, ProcessWndClassName(), nullptr, style, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), this);
        if (!m_hWnd) LOG_WARNING << L"instance message window not created, error " << GetLastError();
    }

    static bool RegisterWndClass() {
        static ATOM atom = 0;
        if (atom) return true;
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = &SingleInstanceAppT::StartWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = ProcessWndClassName();
        atom = RegisterClassExW(&wc);
        if (!atom) LOG_WARNING << L"instance window class not registered, error " << GetLastError();
        return atom != 0;
    }

    static LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<SingleInstanceAppT*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        LRESULT result = 0;
        if (self && self->ProcessWindowMessage(hwnd, msg, wParam, lParam, result)) return result;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    bool ProcessWindowMessage(HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
        if (msg != WM_COPYDATA) return false;
        OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        result = 1;
        return true;
    }

    // Data from any process, lower-integrity ones included: only the checked text is
    // passed on, and the callback only posts it.
    void OnCopyData(const COPYDATASTRUCT* data) {
        CString text;
        if (!ReadHandOverText(data, text)) return;
        if (m_callback) m_callback->OnSecondInstance(text);
    }

    // One class name per process: the first instance object's.
    static CString& ProcessWndClassName() {
        static CString name;
        return name;
    }

    HWND m_hWnd;
    ISingleInstanceAppCallback* m_callback;
    HANDLE m_mutex;
    CString m_mutexName;
    CString m_wndClassName;
};
