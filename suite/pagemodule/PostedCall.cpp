/*
 * Runs functions on the thread that owns a hidden message-only window. Post queues a function and
 * posts one message for it, and WndProc takes one function from the queue per message; Send skips
 * the queue and passes the function's address in the message. The queue has no lock, so Post
 * belongs on the window's thread.
 */
#include "PostedCall.h"

namespace {
const wchar_t kClassName[] = L"qv_standin_posted_call";
const UINT kRunMessage = WM_APP + 1;
const UINT kRunSentMessage = WM_APP + 2;
}  // namespace

PostedCall::PostedCall(HMODULE module) : module_(module) {}

PostedCall::~PostedCall() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

bool PostedCall::EnsureWindow() {
    if (hwnd_) return true;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &PostedCall::WndProc;
    wc.hInstance = module_;
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    // The window belongs to the thread that gets here first, and its calls run there. Registering
    // the class again fails harmlessly, as the existing class is used.
    hwnd_ = CreateWindowExW(0, kClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module_, this);
    return hwnd_ != nullptr;
}

bool PostedCall::Post(std::function<void()> call) {
    if (!EnsureWindow()) return false;
    calls_.push_back(std::move(call));
    if (PostMessageW(hwnd_, kRunMessage, 0, 0)) return true;
    // Takes the call back out, so that queue and pending messages stay one to one.
    calls_.pop_back();
    return false;
}

bool PostedCall::Send(const std::function<void()>& call) const {
    // The address stays valid because SendMessageW returns only after the call has run. WndProc
    // answers 1 for that; a window already gone gives 0.
    return hwnd_ && SendMessageW(hwnd_, kRunSentMessage, 0, reinterpret_cast<LPARAM>(&call)) == 1;
}

void PostedCall::RunNext() {
    if (calls_.empty()) return;
    // Moved out and removed before it runs, so the call may post more or even destroy this object.
    std::function<void()> call = std::move(calls_.front());
    calls_.pop_front();
    call();
}

LRESULT CALLBACK PostedCall::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<PostedCall*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == kRunMessage && self) {
        self->RunNext();
        return 0;
    }
    if (msg == kRunSentMessage) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 1;
    }
    if (msg == WM_NCDESTROY && self) self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
