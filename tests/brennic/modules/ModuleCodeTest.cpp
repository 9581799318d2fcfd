// Whether a module's code lies beneath the current call, read from the thread's stack.
// Each case runs on a thread of its own, whose stack holds nothing from earlier cases.
#include <gtest/gtest.h>

#include <functional>

#include "brennic/modules/ModuleCode.h"

namespace {

struct ThreadCall {
    const std::function<bool()>* check;
    bool result;
};

DWORD WINAPI RunThreadCall(LPVOID param) {
    auto* call = static_cast<ThreadCall*>(param);
    call->result = (*call->check)();
    return 0;
}

// Runs `check` on a new thread and answers what it answered.
bool OnFreshThread(const std::function<bool()>& check) {
    ThreadCall call = {&check, false};
    HANDLE thread = CreateThread(nullptr, 0, &RunThreadCall, &call, 0, nullptr);
    if (!thread) return false;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return call.result;
}

const std::function<bool()>* g_current = nullptr;
bool g_answer = false;

LRESULT CALLBACK CheckingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP) g_answer = (*g_current)();
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The check run from a window procedure, which user32's code calls.
bool FromWindowProcedure(const std::function<bool()>& check) {
    g_current = &check;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &CheckingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"qv_module_code_test";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    g_answer = false;
    SendMessageW(hwnd, WM_APP, 0, 0);
    DestroyWindow(hwnd);
    return g_answer;
}

}  // namespace

TEST(ModuleCodeTest, ACallersCodeIsBeneathAndAModuleThatReturnedIsNot) {
    const ModuleCode program(GetModuleHandleW(nullptr));
    const ModuleCode user32(GetModuleHandleW(L"user32.dll"));
    const ModuleCode page(LoadLibraryW(L"nyxfopt.dll"));
    ASSERT_FALSE(program.Empty() || user32.Empty() || page.Empty());
    const auto beneath = [](const ModuleCode& code) { return [&code]() { return code.BeneathCurrentCall(); }; };
    struct Case {
        const char* what;
        const ModuleCode& code;
        bool fromWindowProcedure;
        bool expected;
    } cases[] = {
        {"the program, whose code calls", program, false, true},
        {"user32, called and returned", user32, false, false},
        {"user32, whose code called the window procedure", user32, true, true},
        {"a loaded DLL whose code never ran on the thread", page, true, false},
    };
    for (const Case& c : cases) {
        const std::function<bool()> check = beneath(c.code);
        const bool got = OnFreshThread([&]() {
            if (!c.fromWindowProcedure) {
                // user32 called first, then returned: its frames are gone from the stack.
                GetSystemMetrics(SM_CXSCREEN);
                return check();
            }
            return FromWindowProcedure(check);
        });
        EXPECT_EQ(c.expected, got) << c.what;
    }
}

TEST(ModuleCodeTest, NoModuleHasNoCode) {
    const ModuleCode none(nullptr);
    EXPECT_TRUE(none.Empty());
    EXPECT_FALSE(none.BeneathCurrentCall());
    // Its executable sections only: the image's headers are not code.
    const ModuleCode program(GetModuleHandleW(nullptr));
    EXPECT_FALSE(program.Contains(reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr))));
    EXPECT_TRUE(program.Contains(reinterpret_cast<uintptr_t>(&OnFreshThread)));
}
