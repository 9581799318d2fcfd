#include "brennic/modules/SentMessageWait.h"

namespace {
const DWORD kPollMs = 10;
}  // namespace

bool WaitServingSentMessages(const std::function<bool()>& busy, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (busy()) {
        const DWORD waited = GetTickCount() - start;
        if (timeoutMs != INFINITE && waited >= timeoutMs) return false;
        const DWORD left = timeoutMs == INFINITE ? kPollMs : timeoutMs - waited;
        // Wakes for a message sent to this thread, else after one poll period.
        MsgWaitForMultipleObjectsEx(0, nullptr, left < kPollMs ? left : kPollMs, QS_SENDMESSAGE, 0);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return true;
}
