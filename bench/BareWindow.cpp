/*
 * Opens one plain popup window and paints it with GDI+. Create starts GDI+, registers the window
 * class and hands the object's own address to the window, where WndProc files it in the user data
 * and finds the object again for later messages. Painting and its counter run from WM_PAINT, and
 * hwnd_ is cleared on WM_DESTROY.
 */
#include "BareWindow.h"

#include <objidl.h>
#include <gdiplus.h>

namespace {

const wchar_t kClassName[] = L"qv_bench_bare_window";

void StartGdiplusOnce() {
    static ULONG_PTR token = [] {
        ULONG_PTR t = 0;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&t, &input, nullptr);
        return t;
    }();
    static_cast<void>(token);
}

}  // namespace

BareWindow::BareWindow() = default;

BareWindow::~BareWindow() {
    // hwnd_ is null when Create failed or the window is already destroyed, so nothing is destroyed
    // twice. DestroyWindow works only on the thread that created the window.
    if (hwnd_) ::DestroyWindow(hwnd_);
}

bool BareWindow::Create() {
    StartGdiplusOnce();
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &BareWindow::WndProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    ::RegisterClassExW(&wc);
    // Centres on the primary screen: at 1920x1080, x = (1920 - 930) / 2 = 495 and y = (1080 - 580)
    // / 2 = 250.
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    hwnd_ = ::CreateWindowExW(0, kClassName, L"bare window", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, x, y, kWidth,
                              kHeight, nullptr, nullptr, wc.hInstance, this);
    if (!hwnd_) return false;
    ::ShowWindow(hwnd_, SW_SHOW);
    return true;
}

void BareWindow::Paint(HDC dc) {
    Gdiplus::Graphics graphics(dc);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    graphics.FillRectangle(&white, 0, 0, kWidth, kHeight);
    Gdiplus::SolidBrush column(Gdiplus::Color(255, GetRValue(kColumnColour), GetGValue(kColumnColour),
                                              GetBValue(kColumnColour)));
    graphics.FillRectangle(&column, 0, 0, kColumnWidth, kHeight);
    Gdiplus::FontFamily family(L"Tahoma");
    Gdiplus::Font font(&family, 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    graphics.DrawString(L"bare window", -1, &font, Gdiplus::PointF(200, 20), &black);
}

LRESULT CALLBACK BareWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Until this message has stored the pointer, self is null and messages fall through to
    // DefWindowProcW.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<BareWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_PAINT && self) {
        // BeginPaint validates the update region; without it WM_PAINT would keep coming back.
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        self->Paint(dc);
        ::EndPaint(hwnd, &ps);
        ++self->paints_;
        return 0;
    }
    if (msg == WM_ERASEBKGND) return 1;
    if (msg == WM_DESTROY && self) self->hwnd_ = nullptr;
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}
