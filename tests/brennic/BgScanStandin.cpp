#include "BgScanStandin.h"

namespace {
const wchar_t kScannerClass[] = L"bgscan_wndclass_{9A287557-E764-4a24-B6FD-5329048E867F}";
}  // namespace

BgScanStandin::BgScanStandin(const std::wstring& folder) : folder_(folder) {
    std::wstring exe = folder + L"\\bgscan_standin.exe";
    // CreateProcessW may write into its command line, so it gets this buffer of its own.
    std::wstring cmd = L"\"" + exe + L"\" 120000";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    auto entries = StandinLog::WaitFor(folder_, L"bgscan", 1, 20000);
    ready_ = !entries.empty() && entries[0][0] == L"Ready" && FindWindowExW(HWND_MESSAGE, nullptr, kScannerClass, nullptr);
}

BgScanStandin::~BgScanStandin() {
    if (!process_) return;
    HWND window = FindWindowExW(HWND_MESSAGE, nullptr, kScannerClass, nullptr);
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    // Ten seconds to close by itself, then it is ended by force.
    if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
    CloseHandle(process_);
}

std::vector<StandinLog::Entry> BgScanStandin::Notices(size_t count, DWORD timeoutMs) const {
    std::vector<StandinLog::Entry> notices;
    DWORD start = GetTickCount();
    for (;;) {
        notices.clear();
        for (const StandinLog::Entry& e : StandinLog::Read(folder_, L"bgscan"))
            if (!e.empty() && e[0] == L"CopyData") notices.push_back(e);
        // The unsigned difference stays right when the tick count wraps.
        if (notices.size() >= count || GetTickCount() - start > timeoutMs) return notices;
        Sleep(20);
    }
}
