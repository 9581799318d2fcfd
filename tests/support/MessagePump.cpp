/*
 * Each round drains the queue, runs the extra work, then tests the condition, which therefore sees
 * the effects of everything dispatched so far.
 */
#include "MessagePump.h"

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs, const std::function<void()>& eachRound) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (eachRound) eachRound();
        if (done()) return true;
        if (GetTickCount() - start >= timeoutMs) return done();
        // Wakes after 10 ms even without input, since the condition may change without a message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpMessagesFor(DWORD ms) {
    PumpMessagesUntil([] { return false; }, ms);
}
