/*
 * Creates a desktop under a name unique to the process and call, then starts a thread that moves
 * onto it before calling the body. The caller blocks until that thread ends, which keeps the run
 * record and the body, both passed by pointer, alive for it.
 */
#include "support/PrivateDesktop.h"

#include <windows.h>

#include <string>

namespace {

struct DesktopRun {
    HDESK desktop;
    const std::function<void()>* body;
    bool ran;
};

DWORD WINAPI RunBody(void* param) {
    DesktopRun* run = static_cast<DesktopRun*>(param);
    // A new thread has no window yet, so it may still change its desktop.
    if (!SetThreadDesktop(run->desktop)) return 1;
    // Set before the body, so an early return from it still counts as having run.
    run->ran = true;
    (*run->body)();
    return 0;
}

}  // namespace

bool RunOnPrivateDesktop(const std::function<void()>& body) {
    static LONG counter = 0;
    const std::wstring name = L"qv_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                              std::to_wstring(InterlockedIncrement(&counter));
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!desktop) return false;
    DesktopRun run = {desktop, &body, false};
    HANDLE thread = CreateThread(nullptr, 0, RunBody, &run, 0, nullptr);
    if (thread) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    CloseDesktop(desktop);
    return run.ran;
}
