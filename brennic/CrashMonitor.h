#pragma once
// The suite's crash monitor: its DLL, loaded from the program's directory, is asked
// once on a thread of its own to watch this process.
#include <windows.h>

#include "CString.h"

// The export "MerrowCrashOpenMonitor" of "merrow_crash.dll".
typedef int(WINAPI* MerrowCrashOpenMonitorFn)(int mode, const wchar_t* installId, int product, int interval);

// Loads the DLL by full path and starts the monitor thread; false (and start-up goes
// on) without the DLL, its export or a thread.
bool StartCrashMonitor();

// Thread body: one call of the export (the thread argument) with this installation's id.
unsigned __stdcall CrashMonitorThreadProc(void* openMonitor);

// The installation id: the registry's when it is exactly 32 characters (upper-cased),
// else the build's default.
CString ReadInstallationId();
const wchar_t* DefaultInstallationId();
