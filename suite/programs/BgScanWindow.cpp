// Stand-in for the suite's background scanner: owns the scanner's message-only window
// and records every text it receives by WM_COPYDATA (log\standin_bgscan.log).
// Records "Ready" once the window exists. Ends on WM_CLOSE to its window, or after the
// lifetime in milliseconds given as its argument (default two minutes) so that a test
// that fails never leaves it behind.
#include <string>

#include "recorder/StandinRecorder.h"

namespace {

const wchar_t kClassName[] = L"bgscan_wndclass_{9A287557-E764-4a24-B6FD-5329048E867F}";
const UINT_PTR kLifetimeTimer = 1;
StandinRecorder* g_recorder = nullptr;

void RecordCopyData(WPARAM sender, const COPYDATASTRUCT* cds) {
    std::wstring text;
    if (cds->lpData && cds->cbData >= sizeof(wchar_t)) {
        const wchar_t* p = static_cast<const wchar_t*>(cds->lpData);
        size_t units = cds->cbData / sizeof(wchar_t);
        text.assign(p, units);
        if (!text.empty() && text.back() == L'\0') text.pop_back();
        else text += L"(no terminator)";
    }
    g_recorder->Record(L"CopyData", {std::to_wstring(cds->dwData), text, std::to_wstring(cds->cbData),
                                     std::to_wstring(static_cast<unsigned long long>(sender))});
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COPYDATA:
        RecordCopyData(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_TIMER:
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR args, int) {
    StandinRecorder recorder(L"bgscan", nullptr);
    g_recorder = &recorder;
    UINT lifetime = args && *args ? static_cast<UINT>(_wtoi(args)) : 120000;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    HWND hwnd = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!hwnd) {
        recorder.Record(L"NoWindow");
        return 1;
    }
    SetTimer(hwnd, kLifetimeTimer, lifetime, nullptr);
    recorder.Record(L"Ready");
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    recorder.Record(L"End");
    return 0;
}
