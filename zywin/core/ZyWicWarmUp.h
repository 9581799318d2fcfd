#pragma once
// Readies the imaging component on a thread of its own: loads its DLL and decodes one
// tiny PNG, so the UI thread's first skin image finds the codec loaded and registered
// (about 3 ms of the start-up under Wine). The program's entry starts it, so the DLL
// loads while the start waits for the crash monitor, and every start waits for it
// before it ends: no thread may be inside a library load while the process exits. Nothing of the program's own state is touched: the thread makes and releases
// a factory of its own.
#include <windows.h>

class ZyWicWarmUp {
public:
    ZyWicWarmUp() = default;
    // Waits for the thread's work left, at most kExitWaitMs.
    ~ZyWicWarmUp();
    ZyWicWarmUp(const ZyWicWarmUp&) = delete;
    ZyWicWarmUp& operator=(const ZyWicWarmUp&) = delete;

    static const DWORD kExitWaitMs = 3000;

    // Starts the thread once; false when none could be started (nothing else changes).
    bool Start();
    // True when the thread has ended within the time (or never ran).
    bool Wait(DWORD timeoutMs);
    // The work itself, on the calling thread, in a COM apartment of its own: true when
    // the tiny PNG decoded. The imaging DLL stays loaded for the process.
    static bool Run();

private:
    HANDLE thread_ = nullptr;
};
