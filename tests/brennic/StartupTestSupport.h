#pragma once
// Helpers of the start-up tests: private instance names, programs started from a
// program folder, and waiting with deadlines.
#include <windows.h>

#include <string>

#include "support/ProgramFolder.h"

// Gives this test (and the processes it starts, which inherit the environment) mutex
// and window-class names of its own; restores the previous names when it ends.
class ScopedInstanceNames {
public:
    ScopedInstanceNames();
    ~ScopedInstanceNames();
    const std::wstring& Suffix() const { return suffix_; }
    // A named event, private to this test, that asks a child instance to end.
    std::wstring StopEventName() const { return L"Local\\qv_test_stop_" + suffix_; }

private:
    std::wstring suffix_;
};

// Starts `exe` with the full command line `commandLine`; null on failure.
HANDLE StartProgram(const std::wstring& exe, const std::wstring& commandLine,
                    const std::wstring& currentDir = std::wstring());
// Starts the program and waits for it: its exit code, -1 when it did not start or end.
int RunProgram(const std::wstring& exe, const std::wstring& commandLine,
               const std::wstring& currentDir = std::wstring());

// Replaces layout 100 of a copy of the program (every language it is stored under).
bool SetLayout100(const std::wstring& exe, const char* text);

// The running instance's message window (current names), polled until the deadline.
HWND WaitForInstanceWindow(DWORD timeoutMs = 30000);
// Whether the instance mutex (current names) exists by the deadline, polled.
bool WaitForInstanceMutex(DWORD timeoutMs = 30000);

// Polls until the folder's file has content; its bytes (empty when none came in time).
// Under Wine a file just renamed into place may still read empty for a moment.
std::string WaitForFileBytes(const ProgramFolder& folder, const std::wstring& relative, DWORD timeoutMs = 20000);
bool FileExists(const std::wstring& path);
// Written under a temporary name and renamed, so a reader never sees half a file.
bool WriteFileBytes(const std::wstring& path, const void* bytes, size_t size);

std::wstring OwnFolder();
std::wstring WideFromBytes(const std::string& bytes);
