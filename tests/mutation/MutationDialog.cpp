/*
 * Takes one layout text through a real dialog's whole life on the calling thread. The layout is
 * loaded and a window is created on a hidden owner. The window is then painted, given mouse
 * messages, resized and painted again, and finally destroyed unless a click has closed it.
 */
#include "MutationDialog.h"

namespace {

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// The first call registers the class and creates the window; later calls return the same handle.
// It lacks WS_VISIBLE, so it stays hidden.
HWND MutationOwner() {
    static HWND owner = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &OwnerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"qv_mutation_owner";
        RegisterClassExW(&wc);
        return CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    }();
    return owner;
}

void MutationDialog::Exercise(PixelCanvas& canvas) {
    SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const int width = client.right > 0 ? client.right : 1;
    const int height = client.bottom > 0 ? client.bottom : 1;
    // Sixteen points at odd eighths of the client area: a width of 800 gives x = 100, 300, 500 and
    // 700. The four on the diagonal are also clicked.
    for (int y = 1; y < 8; y += 2)
        for (int x = 1; x < 8; x += 2) {
            const LPARAM at = MAKELPARAM(width * x / 8, height * y / 8);
            SendMessage(WM_MOUSEMOVE, 0, at);
            if (x == y) {
                SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
                if (!IsWindow()) return;  // a click may close the dialog
                SendMessage(WM_LBUTTONUP, 0, at);
                if (!IsWindow()) return;
            }
        }
    SendMessage(WM_MOUSELEAVE, 0, 0);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width / 2 + 1, height + 37, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
}

void RunLayoutText(const std::string& layout, PixelCanvas& canvas) {
    MutationDialog dialog;
    if (!dialog.LoadLayoutXml(layout.c_str())) return;  // refused and logged
    if (!dialog.Create(MutationOwner())) return;
    dialog.Exercise(canvas);
    if (dialog.IsWindow()) dialog.DestroyWindow();
}
