/*
 * Looks up a message-only window by class name and hands it one short command text through
 * WM_COPYDATA, doing nothing when no such window exists.
 */
#include "brennic/BgScanNotice.h"

#include <windows.h>

#include "CString.h"

namespace {
const wchar_t kScannerClass[] = L"bgscan_wndclass_{9A287557-E764-4a24-B6FD-5329048E867F}";
const ULONG_PTR kCopyDataId = 153;
}  // namespace

void NotifyBgScanAction(unsigned int timeoutMs) {
    HWND scanner = FindWindowExW(HWND_MESSAGE, nullptr, kScannerClass, nullptr);
    if (!scanner) return;
    CString text;
    text.Format(L"/%s:%d", L"bg_scan_action", 1);
    COPYDATASTRUCT cds = {};
    cds.dwData = kCopyDataId;
    // Counts bytes including the terminator: 17 characters give (17 + 1) * 2 = 36.
    cds.cbData = static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t));
    cds.lpData = const_cast<wchar_t*>(text.GetString());
    DWORD_PTR result = 0;
    // Blocks until the receiver answers or timeoutMs passes, so text outlives the receiver's use
    // of it.
    SendMessageTimeoutW(scanner, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_BLOCK, timeoutMs,
                        &result);
}
