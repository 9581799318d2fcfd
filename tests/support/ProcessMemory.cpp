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

bool ResetPeak() {
    HANDLE file = CreateFileW(L"Z:\\proc\\self\\clear_refs", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, "5", 1, &written, nullptr) && written == 1;
    CloseHandle(file);
    return ok && PeakWorkingSet() <= WorkingSet() + (1u << 20);
}

}  // namespace ProcessMemory
