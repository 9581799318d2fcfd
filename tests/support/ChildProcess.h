#pragma once
// Runs a named function of the current test program in a child process, for tests of
// process-wide singletons (log, pools, managers made once per process).
//
//   QV_CHILD(log_levels) { ...; return 0; }          // defined in a test file
//   EXPECT_EQ(0, ChildProcess::Run("log_levels"));  // in a TEST
//
// The child gets the arguments after the name through ChildProcess::Args().
#include <windows.h>
#include <string>
#include <vector>

class ChildProcess {
public:
    using Body = int (*)();

    // Starts this program as a child running `name`; waits up to timeoutMs.
    // Returns the child's exit code, or -1 when it could not start or timed out.
    // `program`: a copy of this test program elsewhere to start instead (empty: this one).
    static int Run(const std::string& name, const std::vector<std::wstring>& args = {},
                   DWORD timeoutMs = 60000, const std::wstring& program = std::wstring());
    // Starts the child without waiting; the caller owns the handle.
    static HANDLE Start(const std::string& name, const std::vector<std::wstring>& args = {},
                        const std::wstring& program = std::wstring());
    // The child's exit code; -1 for no process or one that did not end in time, which
    // is then terminated (and given a moment to go).
    static int Wait(HANDLE process, DWORD timeoutMs = 60000);

    static const std::vector<std::wstring>& Args();

    // CreateProcessW of `exe` with `cmd`, `flags` and the working folder `dir` (null: this
    // one's), tried once more after a failure, each failure written to stderr with `what`.
    static bool CreateRetrying(const std::wstring& exe, std::wstring& cmd, DWORD flags, const wchar_t* dir,
                               PROCESS_INFORMATION* pi, const std::string& what);

    // Registration (used by QV_CHILD) and dispatch (used by the test main).
    static bool Register(const char* name, Body body);
    static bool Dispatch(int argc, wchar_t** argv, int* exitCode);
};

#define QV_CHILD(name)                                                                   \
    static int qv_child_##name();                                                        \
    static const bool qv_child_reg_##name = ChildProcess::Register(#name, qv_child_##name); \
    static int qv_child_##name()
