// Starts a program as the soak's later starts are made and reports how it ended on the
// Windows side: "created <process id>" once it runs, then "ended <exit code>", and ends
// with that code. Wine may end a process's Unix side by a signal after its last thread
// has ended, which loses the exit code to a Unix parent; the lines keep it.
// usage: soak_start <program> [arguments...]; the program's command line is its quoted
// full path followed by this program's command line after <program>, as written.
#include <windows.h>

#include <cstdio>
#include <string>

#include "support/ChildProcess.h"

namespace {

// The command line after its first `count` arguments, from the blank before the next.
const wchar_t* SkipArguments(const wchar_t* line, int count) {
    for (int i = 0; i < count; ++i) {
        while (*line == L' ' || *line == L'\t') ++line;
        bool quoted = false;
        for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
            if (*line == L'"') quoted = !quoted;
    }
    return line;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soak_start <program> [arguments...]\n");
        return 2;
    }
    wchar_t path[MAX_PATH];
    if (!GetFullPathNameW(argv[1], MAX_PATH, path, nullptr)) {
        std::printf("failed %lu full path\n", GetLastError());
        return 2;
    }
    std::wstring commandLine = std::wstring(L"\"") + path + L"\"" + SkipArguments(GetCommandLineW(), 2);
    PROCESS_INFORMATION started = {};
    if (!ChildProcess::CreateRetrying(path, commandLine, 0, nullptr, &started, "soak start")) {
        std::printf("failed %lu CreateProcess\n", GetLastError());
        std::fflush(stdout);
        return 2;
    }
    std::printf("created %lu\n", static_cast<unsigned long>(started.dwProcessId));
    std::fflush(stdout);
    CloseHandle(started.hThread);
    DWORD code = 0;
    if (WaitForSingleObject(started.hProcess, INFINITE) != WAIT_OBJECT_0 || !GetExitCodeProcess(started.hProcess, &code)) {
        std::printf("failed %lu wait\n", GetLastError());
        std::fflush(stdout);
        return 2;
    }
    CloseHandle(started.hProcess);
    std::printf("ended %lu\n", static_cast<unsigned long>(code));
    std::fflush(stdout);
    return static_cast<int>(code);
}
