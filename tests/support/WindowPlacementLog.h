#pragma once
// Watches where this thread's top-level windows are made, moved and shown, from their
// creation on (thread hooks on the window procedures), to check that a window is made
// where it is shown. A window manager may apply the move of a hidden window late, after
// the window is shown, and so put the shown window back where it was made.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

class WindowPlacementLog {
public:
    // One window: its rectangle at WM_CREATE, where it lies now, whether it is shown,
    // and each placement that changed it while it was hidden (the placement that shows
    // it included).
    struct Window {
        std::wstring className;
        RECT made = {};
        RECT last = {};
        bool visible = false;
        bool everShown = false;
        std::vector<RECT> movedWhileHidden;
    };

    WindowPlacementLog();
    ~WindowPlacementLog();
    WindowPlacementLog(const WindowPlacementLog&) = delete;
    WindowPlacementLog& operator=(const WindowPlacementLog&) = delete;

    // Every top-level window made on this thread while the log lived (destroyed or not).
    const std::map<HWND, Window>& Windows() const { return windows_; }
    const Window* Find(HWND window) const;
    // What went wrong, one line a fault: a window moved or sized while hidden, or in the
    // placement that shows it ("" when every window of the log, but those of the classes
    // named, was only ever shown where it lay). A handle seen again at WM_CREATE is a new
    // window.
    std::string Faults(const std::vector<std::wstring>& exceptClasses = {}) const;

    static std::string Text(const RECT& r);

private:
    static LRESULT CALLBACK OnCall(int code, WPARAM wParam, LPARAM lParam);
    void Seen(const CWPSTRUCT& call);

    HHOOK hook_;
    std::map<HWND, Window> windows_;
};
