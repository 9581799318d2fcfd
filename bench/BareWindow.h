#pragma once
// The reference the UI benchmarks compare with: a bare 930x580 top-level window that
// starts GDI+ and paints a filled rectangle (the width of the tab column, in its colour)
// and one line of text, the least a skinned window of that size must do.
#include <windows.h>

class BareWindow {
public:
    static const int kWidth = 930;
    static const int kHeight = 580;
    static const int kColumnWidth = 170;
    static const COLORREF kColumnColour = RGB(0xF2, 0xF9, 0xF5);

    BareWindow();
    ~BareWindow();
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    // Starts GDI+ (once per process) and creates the window, centred and shown.
    bool Create();
    HWND Hwnd() const { return hwnd_; }
    // The whole client area, as its WM_PAINT draws it.
    void Paint(HDC dc);
    // Number of WM_PAINT handled so far.
    int Paints() const { return paints_; }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    int paints_ = 0;
};
