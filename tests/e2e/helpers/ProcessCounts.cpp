#include "ProcessCounts.h"

#include <winternl.h>

#include <vector>

namespace {

// The entries of the system's handle list (information class 16).
struct HandleEntry {
    ULONG processId;
    BYTE objectType;
    BYTE flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
};
struct HandleList {
    ULONG count;
    HandleEntry entries[1];
};
const SYSTEM_INFORMATION_CLASS kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
const NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);
const size_t kMaxListBytes = size_t(256) << 20;

struct WindowTally {
    DWORD processId;
    int count;
};

BOOL CALLBACK CountDescendant(HWND, LPARAM tally) {
    ++reinterpret_cast<WindowTally*>(tally)->count;
    return TRUE;
}

// The window and every window below it, when the window belongs to the process.
void CountTree(HWND window, WindowTally* tally) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != tally->processId) return;
    ++tally->count;
    EnumChildWindows(window, &CountDescendant, reinterpret_cast<LPARAM>(tally));
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM tally) {
    CountTree(window, reinterpret_cast<WindowTally*>(tally));
    return TRUE;
}

}  // namespace

bool ProcessCounts::Read(DWORD processId, ProcessCounts* counts) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (!process) return false;
    GetProcessHandleCount(process, &counts->handleCountAnswer);
    counts->gdiAnswer = GetGuiResources(process, GR_GDIOBJECTS);
    counts->userAnswer = GetGuiResources(process, GR_USEROBJECTS);
    const bool committed = ReadCommitted(process, counts);
    CloseHandle(process);
    counts->handles = CountHandles(processId);
    counts->windows = CountWindows(processId);
    counts->messageWindows = CountMessageWindows(processId);
    return counts->handles >= 0 && committed;
}

// Region by region from the bottom of the address space: each answer covers pages of
// one state, protection and kind, and the next region starts where it ends.
bool ProcessCounts::ReadCommitted(HANDLE process, ProcessCounts* counts) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const char* at = static_cast<const char*>(system.lpMinimumApplicationAddress);
    const char* end = static_cast<const char*>(system.lpMaximumApplicationAddress);
    bool read = false;
    MEMORY_BASIC_INFORMATION region;
    while (at < end && VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region)) {
        read = true;
        if (region.State == MEM_COMMIT) {
            if (region.Type == MEM_PRIVATE) counts->committedPrivate += region.RegionSize;
            else if (region.Type == MEM_MAPPED) counts->committedMapped += region.RegionSize;
            else if (region.Type == MEM_IMAGE) counts->committedImage += region.RegionSize;
        }
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return read;
}

// GetProcessHandleCount answers 0 under Wine; the system's list of every handle, with
// its owner, is complete there.
long ProcessCounts::CountHandles(DWORD processId) {
    std::vector<char> buffer(size_t(1) << 20);
    ULONG needed = 0;
    NTSTATUS status;
    while ((status = NtQuerySystemInformation(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                                              &needed)) == kInfoLengthMismatch &&
           buffer.size() < kMaxListBytes)
        buffer.resize(buffer.size() * 2);
    if (status != 0) return -1;
    const HandleList* list = reinterpret_cast<const HandleList*>(buffer.data());
    long count = 0;
    for (ULONG i = 0; i < list->count; ++i)
        if (list->entries[i].processId == processId) ++count;
    return count;
}

int ProcessCounts::CountWindows(DWORD processId) {
    WindowTally tally{processId, 0};
    EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&tally));
    return tally.count;
}

// Message-only windows are not top-level windows: EnumWindows never lists them, only a
// walk of the message-only parent's children finds them.
int ProcessCounts::CountMessageWindows(DWORD processId) {
    WindowTally tally{processId, 0};
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))
        CountTree(window, &tally);
    return tally.count;
}
