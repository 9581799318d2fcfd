#pragma once
// Helpers of the start-up tests: private instance names, programs started from a
// program folder, and waiting with deadlines.
#include <windows.h>

#include <string>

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
// Exit code, or -1 when the process did not end in time (it is then ended).
int WaitProgram(HANDLE process, DWORD timeoutMs = 60000);

// The running instance's message window (current names), polled until the deadline.
HWND WaitForInstanceWindow(DWORD timeoutMs = 30000);

// Polls until the file exists and can be read; its bytes (empty when it never came).
std::string WaitForFileBytes(const std::wstring& path, DWORD timeoutMs = 20000);
bool FileExists(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const void* bytes, size_t size);

std::wstring OwnFolder();
std::wstring WideFromBytes(const std::string& bytes);
