/*
 * An interlocked flag lets one caller log the process id and exit code; the others return at once.
 */
#include "brennic/ProcessEndLine.h"

#include <windows.h>

#include "Log.h"

namespace {
volatile LONG g_written = 0;
}  // namespace

void ProcessEndLine::Write(int exitCode) {
    if (InterlockedCompareExchange(&g_written, 1, 0) != 0) return;
    LOG_INFO << L"process " << static_cast<unsigned long>(GetCurrentProcessId()) << L" ends, exit code " << exitCode;
    LogFlush();
}
