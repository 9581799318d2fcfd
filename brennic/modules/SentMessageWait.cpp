#include "brennic/modules/SentMessageWait.h"

#include <windows.h>

void WaitServingSentMessages(const std::function<bool()>& busy) {
    while (busy()) {
        // Wakes for a message sent to this thread, else after one poll period.
        MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_SENDMESSAGE, 0);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
