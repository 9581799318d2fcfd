// Reads what the running shell holds, for the soak: for each line on its input it finds
// the process of the window of the class named by its argument and prints one line,
// "pid <id> handles <n> windows <n> message_windows <n> committed <private> <mapped>
// <image> answers <handle count> <gdi> <user>" (committed memory in KiB by kind of region;
// the last three what the system answers for them), or "none" when no such
// window or process is found. One process serves the whole soak, so that a
// reading after every start costs no program start.
#include <windows.h>

#include <cstdio>

#include "ProcessCounts.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soak_counts <window class>\n");
        return 2;
    }
    // The desktop's parent of message-only windows is asked for at once, so that it is
    // made for, and kept by, a process that lasts the whole soak rather than by one of the
    // starts, which come and go.
    FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr);
    char line[256];
    while (std::fgets(line, sizeof(line), stdin)) {
        DWORD processId = 0;
        HWND window = FindWindowW(argv[1], nullptr);
        if (window) GetWindowThreadProcessId(window, &processId);
        ProcessCounts counts;
        if (processId && ProcessCounts::Read(processId, &counts))
            std::printf("pid %lu handles %ld windows %d message_windows %d committed %llu %llu %llu "
                        "answers %lu %lu %lu\n",
                        static_cast<unsigned long>(processId), counts.handles, counts.windows, counts.messageWindows,
                        counts.committedPrivate >> 10, counts.committedMapped >> 10, counts.committedImage >> 10,
                        static_cast<unsigned long>(counts.handleCountAnswer),
                        static_cast<unsigned long>(counts.gdiAnswer), static_cast<unsigned long>(counts.userAnswer));
        else
            std::printf("none\n");
        std::fflush(stdout);
    }
    return 0;
}
