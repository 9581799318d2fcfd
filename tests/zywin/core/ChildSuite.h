#pragma once
// Runs test suites of this program in a child process, for the process-wide singletons
// (settings read once, pools filled once). Suites meant only for children are named
// "DISABLED_InChild..." so the parent run skips them; the child runs them by filter
// and its GoogleTest output joins the parent's.
#include <windows.h>

#include <string>

#include "support/ProgramFolder.h"

// This program, as a child, running the tests matching `filter`; returns its exit code
// (0 when they all passed).
int RunSuiteInChild(const std::string& filter);

// A copy of this program placed in `folder` as `exeName` (so the program's directory and
// base name are the folder's and that name), running the tests matching `filter`.
int RunSuiteInCopy(const ProgramFolder& folder, const std::wstring& exeName, const std::string& filter);

// RunSuiteInCopy in a new program folder whose DPI settings hold the debug DPI for the
// copy's base name `exeBase` (scaling on, at the scale of that DPI).
int RunSuiteAtDebugDpi(int dpi, const std::wstring& exeBase, const std::string& filter);

// The bytes of a fixture file copied beside the test program.
std::string ReadFixture(const std::wstring& name);

// How many lines of this program's own log (log\<exe>.<exe file>.log beside it) hold `text`.
size_t CountOwnLogLines(const std::string& text);

// The test resource DLL (from the program's directory) as the resource module of the
// resource manager while it lives.
class WithResourceDll {
public:
    WithResourceDll();
    ~WithResourceDll();
    WithResourceDll(const WithResourceDll&) = delete;
    WithResourceDll& operator=(const WithResourceDll&) = delete;
    bool IsLoaded() const { return module_ != nullptr; }

private:
    HMODULE module_;
};
