#include "PageDialogWays.h"

#include "PostedCall.h"

namespace {

const UINT kPollMs = 50;
const UINT_PTR kModelessTimer = 1;
// A page thread blocked in a send whose handler never returns is not waited for longer.
const DWORD kSenderJoinMs = 10000;

// One set of ways per DLL: each page DLL is an image of its own, with its own copy of this.
PageDialogWays* g_timerWays = nullptr;

}  // namespace

PageDialogWays::PageDialogWays(HMODULE module, HWND owner, const std::wstring& way, Triggered triggered, Open open)
    : module_(module), triggered_(std::move(triggered)), open_(std::move(open)) {
    if (way == L"timer") {
        g_timerWays = this;
        threadTimer_ = SetTimer(nullptr, 0, kPollMs, &PageDialogWays::OnThreadTimer);
    } else if (way == L"sent") {
        StartSender();
    } else if (way == L"modeless") {
        MakeModeless(owner);
    }
}

PageDialogWays::~PageDialogWays() {
    Stop();
    if (sender_) {
        WaitForSingleObject(sender_, kSenderJoinMs);
        CloseHandle(sender_);
    }
}

void PageDialogWays::Stop() {
    stop_ = true;
    if (threadTimer_) KillTimer(nullptr, threadTimer_);
    threadTimer_ = 0;
    if (g_timerWays == this) g_timerWays = nullptr;
    if (modeless_ && IsWindow(modeless_)) DestroyWindow(modeless_);
    modeless_ = nullptr;
}

void PageDialogWays::Poll(const std::wstring& way) {
    if (opened_ || stop_ || !triggered_()) return;
    opened_ = true;
    open_(way);
}

void CALLBACK PageDialogWays::OnThreadTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_timerWays) g_timerWays->Poll(L"timer");
}

// The page's own thread: once triggered, it sends its window the call that opens the
// dialog, and waits for the answer as any sender does.
void PageDialogWays::StartSender() {
    signal_.reset(new PostedCall(module_));
    if (signal_->EnsureWindow()) sender_ = CreateThread(nullptr, 0, &PageDialogWays::SenderThread, this, 0, nullptr);
}

DWORD WINAPI PageDialogWays::SenderThread(LPVOID param) {
    auto* self = static_cast<PageDialogWays*>(param);
    while (!self->stop_) {
        if (self->triggered_()) {
            self->signal_->Send([self]() { self->Poll(L"sent"); });
            break;
        }
        Sleep(kPollMs);
    }
    return 0;
}

// A hidden modeless dialog (the system's dialog class) owned by the main window, whose
// own timer polls.
void PageDialogWays::MakeModeless(HWND owner) {
    struct alignas(4) Template {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } tmpl = {};
    tmpl.dialog.style = WS_POPUP;
    tmpl.dialog.cx = 10;
    tmpl.dialog.cy = 10;
    modeless_ = CreateDialogIndirectParamW(module_, &tmpl.dialog, owner, &PageDialogWays::ModelessProc,
                                           reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK PageDialogWays::ModelessProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        SetTimer(hwnd, kModelessTimer, kPollMs, nullptr);
        return TRUE;
    }
    auto* self = reinterpret_cast<PageDialogWays*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (msg == WM_TIMER && wParam == kModelessTimer && self) {
        self->Poll(L"modeless");
        return TRUE;
    }
    return FALSE;
}
