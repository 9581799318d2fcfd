#pragma once
// Keeps one instance of the program per machine. The first start holds a named mutex
// and a hidden message-only window; a later start finds the mutex, hands its argument
// string to that window (WM_COPYDATA, see HandOver.h) and ends: with 0 only when the
// running instance took it.
#include <windows.h>

#include "CString.h"
#include "CWindowImpl.h"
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
    kInstanceNotHandedOver = 3, // another instance runs but did not take the arguments (logged)
};

// The hidden window's styles: a child of the message-only parent.
typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0> SingleInstanceWinTraits;

template <class T>
class SingleInstanceAppT : public CWindowImpl<SingleInstanceAppT<T>, CWindow, SingleInstanceWinTraits> {
public:
    // The class of the process's first instance object (see ProcessWndClassName).
    static CWndClassInfo& GetWndClassInfo() {
        static CWndClassInfo info(ProcessWndClassName(), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW);
        return info;
    }

    BEGIN_MSG_MAP(SingleInstanceAppT)
        MESSAGE_HANDLER(WM_COPYDATA, OnCopyData)
    END_MSG_MAP()

    explicit SingleInstanceAppT(ISingleInstanceAppCallback* callback)
        : m_callback(callback),
          m_mutex(nullptr),
          m_mutexName(InstanceMutexName()),
          m_wndClassName(InstanceWindowClassName()) {
        if (ProcessWndClassName().IsEmpty()) ProcessWndClassName() = m_wndClassName;
    }
    ~SingleInstanceAppT() override { Close(); }

    SingleInstanceAppT(const SingleInstanceAppT&) = delete;
    SingleInstanceAppT& operator=(const SingleInstanceAppT&) = delete;

    // A later start that finds the instance taken waits for its message window, which a
    // first start on a loaded machine makes only after a while; when the instance ends
    // meanwhile, this start goes through the check again and may become the instance.
    int CheckInstance(const wchar_t* args) {
        const DWORD begun = GetTickCount();
        for (;;) {
            if (!InstanceRunning() && CreateInstanceMutex()) return BecomeFirstInstance();
            const HandOverResult result = ForwardCommandLine(args);
            if (result == kHandOverDelivered) return kInstanceRunning;
            if (result == kHandOverUnanswered) return kInstanceNotHandedOver;
            if (GetTickCount() - begun >= kHandOverWaitMs) {
                LogNotHandedOver(result);
                return kInstanceNotHandedOver;
            }
            Sleep(kHandOverPollMs);
        }
    }

    // One attempt to hand the argument string to the running instance's window.
    HandOverResult ForwardCommandLine(const wchar_t* args) {
        HWND target = FindWindowExW(HWND_MESSAGE, nullptr, m_wndClassName, nullptr);
        if (!target) return kHandOverNoWindow;
        CString text(args ? args : L"");
        COPYDATASTRUCT data = MakeHandOverData(text);
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_BLOCK,
                                kHandOverAnswerMs, &result))
            return result == kHandOverTaken ? kHandOverDelivered : kHandOverRefused;
        const DWORD error = GetLastError();
        // The window went away before it took the message: the instance is ending.
        if (!IsWindow(target)) return kHandOverNoWindow;
        // Sent again after a time-out, a command might be acted on twice: the start gives up.
        LOG_WARNING << L"running instance did not take the command line, error " << error;
        return kHandOverUnanswered;
    }

    // Once the main window has decided to close: no later start can hand over any more
    // (it waits for the mutex instead). The mutex stays until Close.
    void CloseMessageWindow() {
        if (this->IsWindow()) this->DestroyWindow();
    }

    // Safe to call more than once. The mutex handle is closed, not released: the named
    // object goes with its last handle.
    void Close() {
        CloseMessageWindow();
        if (m_mutex) {
            CloseHandle(m_mutex);
            m_mutex = nullptr;
        }
    }

private:
    int BecomeFirstInstance() {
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

    static void LogNotHandedOver(HandOverResult last) {
        if (last == kHandOverRefused)
            LOG_WARNING << L"running instance refused the command line for " << kHandOverWaitMs << L" ms";
        else
            LOG_WARNING << L"no running instance window to hand the command line to within " << kHandOverWaitMs
                        << L" ms";
    }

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
        RECT none = {0, 0, 0, 0};
        if (!this->Create(HWND_MESSAGE, &none))
            LOG_WARNING << L"instance message window not created, error " << GetLastError();
    }

    // Data from any process, lower-integrity ones included: only a checked hand-over
    // text is passed on (the callback only keeps or posts it). Everything is answered 1
    // except a hand-over the callback refused, which the sender may try again.
    LRESULT OnCopyData(UINT, WPARAM, LPARAM lParam, BOOL&) {
        CString text;
        if (ReadHandOverText(reinterpret_cast<const COPYDATASTRUCT*>(lParam), text) && m_callback &&
            !m_callback->OnSecondInstance(text))
            return 0;
        return kHandOverTaken;
    }

    // One class name per process: the first instance object's.
    static CString& ProcessWndClassName() {
        static CString name;
        return name;
    }

    ISingleInstanceAppCallback* m_callback;
    HANDLE m_mutex;
    CString m_mutexName;
    CString m_wndClassName;
};
