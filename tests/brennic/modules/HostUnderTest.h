#pragma once
// A started page-module host with a fake main window, as the main window would start it.
// Declared inside a child body: the host is uninitialised by the test itself.
#include <functional>

#include "FakeMainWindow.h"
#include "brennic/modules/PageModuleMgr.h"

struct HostUnderTest {
    HostUnderTest() {
        window.SetHost(&host);
        host.Init(&window);
    }

    FakeMainWindow window;
    PageModuleMgr host;
};

// Polls (every 20 ms, without serving messages) until the condition holds or the time is up.
inline bool PollUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}
