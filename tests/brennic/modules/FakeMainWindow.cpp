/*
 * Stands in for the main window: calls from the host are recorded in public fields, and some are
 * passed back to the host set by SetHost. Pre-load requests only join a list; they run when the
 * creating thread pumps, which also dispatches window messages. Without a host, page selection
 * answers -1 and a due pre-load is marked as run without a module.
 */
#include "FakeMainWindow.h"

#include "KAutoLock.h"
#include "brennic/modules/PageModuleMgr.h"

namespace {
const wchar_t kClassName[] = L"qv_test_fake_main_window";
}  // namespace

FakeMainWindow::FakeMainWindow() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &FakeMainWindow::WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    hwnd_ = CreateWindowExW(0, kClassName, L"fake main window", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 930, 580,
                            nullptr, nullptr, wc.hInstance, this);
}

FakeMainWindow::~FakeMainWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK FakeMainWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_NCCREATE find no object pointer, hence the null check below.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<FakeMainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == kPingMessage && self) {
        InterlockedIncrement(&self->pings);
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int FakeMainWindow::ShowMainMenu(const POINT*) {
    ++menuCalls;
    return 0;
}

int FakeMainWindow::Quit(const wchar_t* reason) {
    ++quitCalls;
    quitReason = reason ? reason : L"(null)";
    // Read before the quit action runs, so the action cannot change what is recorded.
    if (host_) quitDialogShownAtQuit = host_->GetQuitDialogShown();
    return quitAction_ ? quitAction_() : 1;
}

void FakeMainWindow::SetDisplayMode(int mode) {
    if (mode == displayMode_) return;
    // Stored before the notifications, so a listener that asks for the mode gets the new one.
    displayMode_ = mode;
    if (!host_) return;
    host_->NotifyModulesDisplayMode();
    host_->NotifyDisplayModeListeners();
}

int FakeMainWindow::SelectPage(const wchar_t* id) {
    selectedPages.push_back(id ? id : L"(null)");
    if (!host_) return -1;
    PageModuleImpl* module = host_->GetModule(id);
    return module && host_->ActivateModule(module) == 0 ? 0 : -1;
}

int FakeMainWindow::PostPreloadPage(const wchar_t* id, int delayMs) {
    KAutoLock lock(preloadLock_);
    preloads_.push_back({id ? id : L"", delayMs, GetTickCount(), false, false});
    return 0;
}

std::vector<FakeMainWindow::Preload> FakeMainWindow::Preloads() {
    KAutoLock lock(preloadLock_);
    return preloads_;
}

void FakeMainWindow::RunDuePreloads() {
    for (;;) {
        std::wstring id;
        size_t index = 0;
        {
            KAutoLock lock(preloadLock_);
            DWORD now = GetTickCount();
            for (index = 0; index < preloads_.size(); ++index) {
                const Preload& p = preloads_[index];
                // Unsigned subtraction stays right when the tick count wraps: posted at 0xFFFFFFF0
                // and now 0x10 gives 32 ms.
                if (!p.ran && now - p.postedAt >= static_cast<DWORD>(p.delayMs)) break;
            }
            if (index == preloads_.size()) return;
            // Marked under the lock, before the module is made, so a nested pump cannot run the
            // entry again.
            preloads_[index].ran = true;
            id = preloads_[index].id;
        }
        // Called without the lock, as loading a module may post further pre-loads. The index stays
        // valid because entries are only appended.
        bool gave = host_ && host_->GetModule(id.c_str()) != nullptr;
        KAutoLock lock(preloadLock_);
        preloads_[index].gaveModule = gave;
    }
}

void FakeMainWindow::Pump(DWORD ms) {
    PumpUntil([]() { return false; }, ms);
}

bool FakeMainWindow::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        RunDuePreloads();
        // Tested before the deadline, so even a time-out of 0 makes one full pass.
        if (done()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        // Wakes after 10 ms even without messages, to notice due pre-loads and a changed
        // predicate.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
