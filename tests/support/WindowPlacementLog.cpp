/*
 * Records window placements through a hook on the constructing thread's sent messages. The hook
 * callback finds the log through a thread-local pointer, adds an entry at creation and updates it
 * at each later position change; the fault text is built from those entries on request. The
 * constructor sets that pointer and the destructor clears it, so a thread can have one log at a
 * time, destroyed on the thread that made it.
 */
#include "WindowPlacementLog.h"

#include <cstdio>

namespace {

// A hook callback receives no pointer of the caller's, so this is how it reaches the log.
thread_local WindowPlacementLog* current = nullptr;

// Owned popups count as top-level too, since only the child style is tested.
bool IsTopLevel(HWND window) { return !(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD); }

RECT RectOf(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

WindowPlacementLog::WindowPlacementLog()
    : hook_(SetWindowsHookExW(WH_CALLWNDPROC, &WindowPlacementLog::OnCall, nullptr, GetCurrentThreadId())) {
    current = this;
}

WindowPlacementLog::~WindowPlacementLog() {
    if (hook_) UnhookWindowsHookEx(hook_);
    current = nullptr;
}

LRESULT CALLBACK WindowPlacementLog::OnCall(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && current && lParam) current->Seen(*reinterpret_cast<const CWPSTRUCT*>(lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Sent messages reach the hook before the window procedure: at WM_CREATE the window has
// the rectangle it was made with, at WM_WINDOWPOSCHANGED its new one and visibility.
void WindowPlacementLog::Seen(const CWPSTRUCT& call) {
    if (!IsTopLevel(call.hwnd)) return;
    if (call.message == WM_CREATE) {
        Window window;
        wchar_t name[128] = {};
        GetClassNameW(call.hwnd, name, 128);
        window.className = name;
        window.made = window.last = RectOf(call.hwnd);
        window.visible = window.everShown = IsWindowVisible(call.hwnd) != FALSE;
        // Assignment replaces the entry of an earlier window whose handle value is being reused.
        windows_[call.hwnd] = window;
        return;
    }
    if (call.message != WM_WINDOWPOSCHANGED) return;
    auto it = windows_.find(call.hwnd);
    // A window made before the log has no known starting rectangle and is left out.
    if (it == windows_.end()) return;
    Window& window = it->second;
    const RECT now = RectOf(call.hwnd);
    // The stored visibility is still the one before this message. A window made at 0,0 and then
    // moved to 10,10 and shown in one call is therefore recorded, while a move after it was shown
    // is not.
    if (!window.visible && !EqualRect(&now, &window.last)) window.movedWhileHidden.push_back(now);
    window.last = now;
    window.visible = IsWindowVisible(call.hwnd) != FALSE;
    window.everShown = window.everShown || window.visible;
}

const WindowPlacementLog::Window* WindowPlacementLog::Find(HWND window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

std::string WindowPlacementLog::Text(const RECT& r) {
    char text[96];
    // Edges become a size: left 10, top 20, right 60, bottom 70 prints as (10,20 50x50).
    snprintf(text, sizeof(text), "(%ld,%ld %ldx%ld)", static_cast<long>(r.left), static_cast<long>(r.top),
             static_cast<long>(r.right - r.left), static_cast<long>(r.bottom - r.top));
    return text;
}

std::string WindowPlacementLog::Faults(const std::vector<std::wstring>& exceptClasses) const {
    std::string faults;
    for (const auto& entry : windows_) {
        const Window& w = entry.second;
        bool skipped = false;
        // Compared without regard to case, as the system does with class names.
        for (const std::wstring& name : exceptClasses) skipped = skipped || _wcsicmp(name.c_str(), w.className.c_str()) == 0;
        if (skipped) continue;
        const std::string who = Narrow(w.className) + " made at " + Text(w.made);
        for (const RECT& moved : w.movedWhileHidden) faults += who + ", placed at " + Text(moved) + " while hidden\n";
    }
    return faults;
}
