#include "support/ProcessMemory.h"

#include <psapi.h>

namespace {

// Looked up in kernel32, where every supported system has it, so no import library is needed.
bool Read(PROCESS_MEMORY_COUNTERS* counters) {
    typedef BOOL(WINAPI * Query)(HANDLE, PROCESS_MEMORY_COUNTERS*, DWORD);
    static const Query query =
        reinterpret_cast<Query>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "K32GetProcessMemoryInfo"));
    *counters = PROCESS_MEMORY_COUNTERS();
    counters->cb = sizeof(*counters);
    return query && query(GetCurrentProcess(), counters, sizeof(*counters));
}

}  // namespace

namespace ProcessMemory {

SIZE_T WorkingSet() {
    PROCESS_MEMORY_COUNTERS counters;
    return Read(&counters) ? counters.WorkingSetSize : 0;
}

SIZE_T PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters;
    return Read(&counters) ? counters.PeakWorkingSetSize : 0;
}

}  // namespace ProcessMemory
