/*
 * Replaces the dialog view with a plain popup window, so the main dialog's logic can be driven and
 * checked without its layout. The constructor makes the window, Create then takes it through
 * initialisation, and WndProc feeds system commands and close requests back into the logic.
 * PostClosure only fills tasks_, under lock_; nothing in it runs until a test pumps.
 */
#include "MainDlgUnderTest.h"

#include "KAutoLock.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"

namespace {
const wchar_t kClassName[] = L"qv_test_main_dlg";
}  // namespace

MainDlgUnderTest::MainDlgUnderTest() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &MainDlgUnderTest::WndProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    ::RegisterClassExW(&wc);
    // WndProc already runs inside this call, before hwnd_ is set, so the object travels as the
    // creation parameter.
    hwnd_ = ::CreateWindowExW(0, kClassName, L"main dlg under test", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 930,
                            580, nullptr, nullptr, wc.hInstance, this);
}

MainDlgUnderTest::~MainDlgUnderTest() {
    if (hwnd_) ::DestroyWindow(hwnd_);
}

void MainDlgUnderTest::Create(bool keepPreload) {
    // Runs while the window is still hidden, so its element changes stay out of changesWhileShown.
    OnInitDialog();
    ::ShowWindow(hwnd_, SW_SHOW);
    OnDialogCreated();
    if (!keepPreload)
        GetHost()->GetDelayTaskMgr()->GetTaskManager()->CancelTaskByKey(cf::taskmgr::KeyOf(GetHost()), false);
}

LRESULT CALLBACK MainDlgUnderTest::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages that come before this one find no stored pointer and fall through to
    // DefWindowProcW.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<MainDlgUnderTest*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // The system's move loop would wait for a mouse button that never comes.
    if (msg == WM_SYSCOMMAND && wParam == (SC_MOVE | HTCAPTION) && self) {
        // The match is exact, 0xF010 | 2 = 0xF012; a bare SC_MOVE goes on to OnSysCommand.
        ++self->dragMoves;
        return 0;
    }
    if (msg == WM_SYSCOMMAND && self && self->OnSysCommand(wParam)) return 0;
    if (msg == WM_CLOSE && self) {
        // DefWindowProcW would destroy the window on WM_CLOSE, so the message stops here.
        self->OnClose();
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool MainDlgUnderTest::SetElementAttribute(int id, const char* name, const char* value, bool redraw) {
    changesWhileShown += ::IsWindowVisible(hwnd_) ? 1 : 0;
    elementChanges.push_back(std::to_wstring(id) + L" " + CString(name).GetString() + L"=" + CString(value).GetString() +
                             (redraw ? L" redraw" : L""));
    return true;
}

bool MainDlgUnderTest::SetElementVisible(int id, bool show) {
    changesWhileShown += ::IsWindowVisible(hwnd_) ? 1 : 0;
    elementChanges.push_back(std::to_wstring(id) + (show ? L" show" : L" hide"));
    return true;
}

bool MainDlgUnderTest::GetElementRect(int id, RECT* out) {
    if (id != kPageAreaId) return false;
    // The popup has no frame, so at 930 x 580 the page area is {170, 0, 930, 580}.
    RECT client = {};
    ::GetClientRect(hwnd_, &client);
    *out = {170, 0, client.right, client.bottom};
    return true;
}

bool MainDlgUnderTest::GetMenuButtonCorner(POINT* out) {
    *out = {800, 30};
    return true;
}

// The key is ignored: two posts under one key queue two entries, and both run.
bool MainDlgUnderTest::PostClosure(const ZyRefPtr<ZyWin::IRunnable>& closure, UINT_PTR, DWORD delayMs) {
    if (refusePosts) return false;
    KAutoLock lock(lock_);
    tasks_.push_back({closure, ::GetTickCount(), delayMs});
    return true;
}

size_t MainDlgUnderTest::Pending() {
    KAutoLock lock(lock_);
    return tasks_.size();
}

int MainDlgUnderTest::EndModal(int code) {
    endCode = code;
    ++endCalls;
    return 1;
}

int MainDlgUnderTest::RunQuitGuide(const CString& pageId) {
    quitGuidePages.push_back(pageId.GetString());
    // Runs before the answer is read, so it can still set quitGuideAnswer.
    if (duringQuitGuide) duringQuitGuide();
    return quitGuideAnswer;
}

int MainDlgUnderTest::PopupMainMenu(POINT screenPoint) {
    menuPoints.push_back(screenPoint);
    return 0;
}

void MainDlgUnderTest::RunDueTasks() {
    for (;;) {
        ZyRefPtr<ZyWin::IRunnable> run;
        {
            KAutoLock lock(lock_);
            // Unsigned subtraction survives the tick counter's wrap: posted at 0xFFFFFFF0, now
            // 0x10, gives 32 ms.
            DWORD now = ::GetTickCount();
            // Among due tasks the earliest posted wins, not the shortest delay.
            auto due = tasks_.begin();
            while (due != tasks_.end() && now - due->postedAt < due->delayMs) ++due;
            if (due == tasks_.end()) return;
            run = std::move(due->run);
            tasks_.erase(due);
        }
        // Called with the lock released and the entry erased, so other threads can post meanwhile
        // and a closure that pumps again does not run itself twice.
        run->Run();
    }
}

void MainDlgUnderTest::Pump(DWORD ms) {
    PumpUntil([]() { return false; }, ms);
}

bool MainDlgUnderTest::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        RunDueTasks();
        // Checked before the timeout, so even a timeout of 0 gets one full round.
        if (done()) return true;
        // The wait that follows is capped at 10 ms because a task in tasks_ wakes no message wait.
        if (::GetTickCount() - start >= timeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
