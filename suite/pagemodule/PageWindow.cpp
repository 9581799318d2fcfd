#include "PageWindow.h"

#include "zywin/core/DpiAwarenessMgr.h"

namespace {
const wchar_t kClassName[] = L"qv_standin_page";
// The shell's window header lies over the top of the page area: the stand-in page keeps
// clear of that strip, so the header stays visible and takes its clicks. The strip is 40
// layout pixels high (the header host in the main window's layout), scaled as the suite's
// DPI settings scale every layout length of the shell: at 2.0 it is 80 pixels high, and a
// page that kept clear of 40 only would cover the lower half of the header's buttons.
const int kHeaderStrip = 40;

int HeaderStrip() { return DpiAwarenessMgr::Instance().Scale(kHeaderStrip); }
}  // namespace

PageWindow::PageWindow(HMODULE module, const std::wstring& text) : module_(module), text_(text) {}

PageWindow::~PageWindow() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

bool PageWindow::Ensure(HWND parent) {
    if (hwnd_ && IsWindow(hwnd_)) return true;
    if (!parent || !IsWindow(parent)) return false;
    // The class belongs to this DLL's instance, so six copies can register it side by side.
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &PageWindow::WndProc;
    wc.hInstance = module_;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    hwnd_ = CreateWindowExW(0, kClassName, text_.c_str(), WS_CHILD | WS_CLIPSIBLINGS, rect_.left, rect_.top,
                            rect_.right - rect_.left, rect_.bottom - rect_.top, parent, nullptr, module_, this);
    return hwnd_ != nullptr;
}

void PageWindow::Show(bool show) {
    if (!hwnd_) return;
    ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE);
    if (show) SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void PageWindow::Move(int x, int y, int width, int height) {
    const int strip = HeaderStrip();
    const int top = height > strip ? y + strip : y + height;
    SetRect(&rect_, x, top, x + width, y + height);
    if (hwnd_) MoveWindow(hwnd_, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, TRUE);
}

void PageWindow::Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text_.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
}

void PageWindow::TrackMenu(HWND hwnd, LPARAM at) {
    // Kept here: the module may be wound down, and this window destroyed, under the menu.
    const std::function<void(bool)> notice = menuNotice_;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"standin page menu");
    POINT point = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ClientToScreen(hwnd, &point);
    notice(true);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, hwnd, nullptr);
    DestroyMenu(menu);
    notice(false);
}

LRESULT CALLBACK PageWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<PageWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_PAINT && self) {
        self->Paint(hwnd);
        return 0;
    }
    if (msg == WM_RBUTTONUP && self && self->menuNotice_) {
        self->TrackMenu(hwnd, lParam);
        return 0;
    }
    if (msg == WM_LBUTTONUP && self && self->clickAction_) {
        // Kept here: the window may be destroyed under the action.
        const std::function<void()> action = self->clickAction_;
        action();
        return 0;
    }
    // Ends tracking of its own (it has none), and is not passed on.
    if (msg == WM_CANCELMODE) return 0;
    if (msg == WM_NCDESTROY && self) self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
