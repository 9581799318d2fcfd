#pragma once
// The visible page of the page-module stand-in: a child window of the main window that
// paints which page it is, so a person running the shell sees the active page.
#include <windows.h>

#include <functional>
#include <string>

class PageWindow {
public:
    PageWindow(HMODULE module, const std::wstring& text);
    ~PageWindow();
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    // Creates the window under the parent on first use; false without a parent.
    bool Ensure(HWND parent);
    void Show(bool show);
    void Move(int x, int y, int width, int height);
    HWND Hwnd() const { return hwnd_; }
    // A right click then opens the page's own menu, told to `notice` before (true) and
    // after (false) it is tracked.
    void SetMenuNotice(std::function<void(bool)> notice) { menuNotice_ = std::move(notice); }
    // A left click then runs the action.
    void SetClickAction(std::function<void()> action) { clickAction_ = std::move(action); }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HWND hwnd);
    void TrackMenu(HWND hwnd, LPARAM at);

    HMODULE module_;
    std::wstring text_;
    HWND hwnd_ = nullptr;
    RECT rect_ = {0, 0, 0, 0};
    std::function<void(bool)> menuNotice_;
    std::function<void()> clickAction_;
};
