#pragma once
// What another process holds, read from outside as a leak check reads it: its kernel
// handles, its windows (top-level with their descendants, and message-only ones), the
// committed memory of its address space and what the system answers for its handle
// count and its GDI and USER objects.
#include <windows.h>

struct ProcessCounts {
    long handles = -1;           // entries of the system's handle list; -1 unread
    DWORD handleCountAnswer = 0; // what GetProcessHandleCount answers (Wine: 0)
    DWORD gdiAnswer = 0;         // what GetGuiResources answers (Wine: 0)
    DWORD userAnswer = 0;        // likewise
    int windows = 0;
    int messageWindows = 0;
    // Committed memory by kind of region, in bytes, as the process's own address space
    // shows it: private (heaps, stacks, VirtualAlloc), mapped views of sections, images.
    // Committed pages count whether touched or not, unlike resident memory.
    unsigned long long committedPrivate = 0;
    unsigned long long committedMapped = 0;
    unsigned long long committedImage = 0;

    // False when the process cannot be opened or the handle list not read.
    static bool Read(DWORD processId, ProcessCounts* counts);
    static long CountHandles(DWORD processId);
    static int CountWindows(DWORD processId);
    static int CountMessageWindows(DWORD processId);
    // Walks the regions of the process (opened with PROCESS_QUERY_INFORMATION); false
    // when no region could be read.
    static bool ReadCommitted(HANDLE process, ProcessCounts* counts);
};
