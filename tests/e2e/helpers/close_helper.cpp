// Closes the running shell from outside, for the closing end-to-end test. The shell's
// main window is found by the window class given as the second argument.
//   close_helper end_session <class> <timeout ms>
//       acts out a log-off: WM_QUERYENDSESSION, then WM_ENDSESSION (TRUE), each sent with
//       the timeout; prints how each was answered ("answered <result> <ms>" or "timeout
//       <ms>") and exits with 0 only when both were answered.
//   close_helper close_from_front <class>
//       makes a window of its own the active one, then posts WM_CLOSE to the shell's main
//       window, as an installer asking running programs to close does; prints "posted"
//       and keeps its window active until it is ended (at most two minutes).
//   close_helper post_sys_close <class>
//       posts WM_SYSCOMMAND SC_CLOSE to the shell's main window.
//   close_helper enabled <class>
//       prints "enabled 1" or "enabled 0": whether the main window takes input.
//   close_helper post_sys_menu <class>
//       posts WM_SYSCOMMAND SC_KEYMENU ' ' to the shell's main window: its system menu
//       opens, as with Alt+Space (which the test desktop's window manager takes).
//   close_helper modes <class>
//       prints "menu <0|1> movesize <0|1>": whether the thread of the shell's main window
//       tracks a menu, and whether it moves or sizes a window.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

const DWORD kDeadlineMs = 30000;
const DWORD kHoldMs = 120000;

HWND MainWindow(const wchar_t* className) { return FindWindowW(className, nullptr); }

bool SendTimed(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT timeoutMs, const char* name) {
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    DWORD_PTR result = 0;
    const LRESULT answered = SendMessageTimeoutW(hwnd, msg, wParam, lParam, SMTO_NORMAL, timeoutMs, &result);
    QueryPerformanceCounter(&end);
    const double ms = (end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart;
    if (answered)
        std::printf("%s answered %lu %.1f\n", name, static_cast<unsigned long>(result), ms);
    else
        std::printf("%s timeout %.1f\n", name, ms);
    std::fflush(stdout);
    return answered != 0;
}

int EndSession(HWND main, UINT timeoutMs) {
    if (!SendTimed(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, timeoutMs, "queryendsession")) return 1;
    return SendTimed(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, timeoutMs, "endsession") ? 0 : 1;
}

LRESULT CALLBACK FrontProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

HWND MakeFrontWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = FrontProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"qv_close_helper_front";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300,
                           200, nullptr, nullptr, wc.hInstance, nullptr);
}

int CloseFromFront(HWND main) {
    HWND own = MakeFrontWindow();
    if (!own) return 1;
    const DWORD start = GetTickCount();
    while (GetForegroundWindow() != own) {
        if (GetTickCount() - start > kDeadlineMs) {
            std::printf("not active\n");
            return 1;
        }
        SetForegroundWindow(own);
        Pump(50);
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    std::printf("posted\n");
    std::fflush(stdout);
    Pump(kHoldMs);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: close_helper end_session|close_from_front|post_sys_close|post_sys_menu|modes|enabled "
                     "<class> [ms]\n");
        return 2;
    }
    HWND main = MainWindow(argv[2]);
    if (!main) {
        std::printf("no window\n");
        return 1;
    }
    if (wcscmp(argv[1], L"end_session") == 0) return EndSession(main, argc > 3 ? _wtoi(argv[3]) : 5000);
    if (wcscmp(argv[1], L"close_from_front") == 0) return CloseFromFront(main);
    if (wcscmp(argv[1], L"post_sys_close") == 0) return PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    if (wcscmp(argv[1], L"post_sys_menu") == 0) return PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, L' ') ? 0 : 1;
    if (wcscmp(argv[1], L"modes") == 0) {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        const bool read = GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) != FALSE;
        const DWORD menus = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE;
        const bool menu = read && ((info.flags & menus) || info.hwndMenuOwner);
        const bool moveSize = read && ((info.flags & GUI_INMOVESIZE) || info.hwndMoveSize);
        std::printf("menu %d movesize %d\n", menu ? 1 : 0, moveSize ? 1 : 0);
        return 0;
    }
    if (wcscmp(argv[1], L"enabled") == 0) {
        std::printf("enabled %d\n", IsWindowEnabled(main) ? 1 : 0);
        return 0;
    }
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
