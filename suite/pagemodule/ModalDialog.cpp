/*
 * Runs a nested message loop on the calling thread while the owner is disabled. Closing the window
 * destroys it, which the loop notices through IsWindow.
 */
#include "ModalDialog.h"

namespace {
const wchar_t kClassName[] = L"qv_standin_dialog";
const wchar_t kTitle[] = L"standin page dialog";
}  // namespace

bool ModalDialog::Run(HWND owner, bool passOnQuit) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &ModalDialog::WndProc;
    wc.hInstance = module_;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    // The result is not checked: on a second Run the class already exists and registering fails,
    // yet the window can still be made.
    RegisterClassExW(&wc);
    RECT place = {100, 100, 400, 250};
    if (owner) {
        RECT ownerRect;
        // Shifts the 300 by 150 rectangle to 100 pixels right of and below the owner's corner.
        if (GetWindowRect(owner, &ownerRect)) OffsetRect(&place, ownerRect.left, ownerRect.top);
    }
    HWND hwnd = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, kTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU, place.left,
                                place.top, place.right - place.left, place.bottom - place.top, owner, nullptr, module_,
                                nullptr);
    if (!hwnd) return false;
    // True only if this call did the disabling, so an owner that was already disabled stays so
    // afterwards.
    const bool disabled = owner && IsWindowEnabled(owner) && !EnableWindow(owner, FALSE);
    ShowWindow(hwnd, SW_SHOW);
    bool closed = true;
    MSG msg;
    while (IsWindow(hwnd)) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            // GetMessageW has taken the WM_QUIT off the queue; posting it again lets the outer
            // loop end too.
            if (passOnQuit) PostQuitMessage(static_cast<int>(msg.wParam));
            closed = false;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // After a quit the dialog still exists, so the owner is enabled first and can take activation
    // when it goes.
    if (disabled) EnableWindow(owner, TRUE);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    return closed;
}

LRESULT CALLBACK ModalDialog::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The default handling of WM_CLOSE destroys the window, which ends the loop in Run.
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
