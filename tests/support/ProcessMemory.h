#pragma once
// This process's memory as the system counts it: the working set now and at its peak,
// under Wine the kernel's account of the Unix process (VmRSS and VmHWM; Wine's own peak
// figure does not follow a reset), elsewhere the system's counters. 0 when they cannot
// be read.
#include <windows.h>

namespace ProcessMemory {

SIZE_T WorkingSet();
SIZE_T PeakWorkingSet();
// Starts the peak again from the working set now (the kernel's peak of the Unix process
// under Wine, reset through its clear_refs file); false when it cannot be.
bool ResetPeak();

}  // namespace ProcessMemory
