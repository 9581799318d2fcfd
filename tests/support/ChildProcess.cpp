/*
 * Runs a registered function of the test program in a child process and brings back its exit code.
 * QV_CHILD fills the name table through Register during static initialisation. The parent puts the
 * name on the command line, and in the child Dispatch finds it there, stores the arguments after
 * it and calls the function. The process handle passes from Start to its caller, and Wait closes
 * it.
 */
#include "support/ChildProcess.h"

#include <cstdio>
#include <map>

#include "support/HungProcessReport.h"
#include "support/ProgramFolder.h"

namespace {

// Built on first use, because Register runs from static initialisers of other files, whose order
// is not fixed.
std::map<std::string, ChildProcess::Body>& Bodies() {
    static std::map<std::string, ChildProcess::Body> bodies;
    return bodies;
}

std::vector<std::wstring>& ChildArgs() {
    static std::vector<std::wstring> args;
    return args;
}

const wchar_t kChildSwitch[] = L"--qv-child=";

std::wstring Quote(const std::wstring& arg) {
    std::wstring out = L"\"";
    for (wchar_t c : arg) {
        if (c == L'"') out += L'\\';
        out += c;
    }
    return out + L"\"";
}

}  // namespace

bool ChildProcess::Register(const char* name, Body body) {
    Bodies()[name] = body;
    return true;
}

HANDLE ChildProcess::Start(const std::string& name, const std::vector<std::wstring>& args,
                           const std::wstring& program) {
    const std::wstring exe = program.empty() ? ProgramFolder::ProgramPath() : program;
    // The name is widened character by character and Dispatch narrows it the same way, so it has
    // to be ASCII. It goes in unquoted, so it must hold no blank either.
    std::wstring cmd = Quote(exe) + L" " + kChildSwitch + std::wstring(name.begin(), name.end());
    for (const std::wstring& a : args) cmd += L" " + Quote(a);
    PROCESS_INFORMATION pi = {};
    if (!CreateRetrying(exe, cmd, 0, nullptr, &pi, "child " + name)) return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// A start that fails says why (a test failing on a missing process tells nothing more),
// and is tried once more after a pause: Wine refuses one now and then on a loaded machine.
bool ChildProcess::CreateRetrying(const std::wstring& exe, std::wstring& cmd, DWORD flags, const wchar_t* dir,
                                  PROCESS_INFORMATION* pi, const std::string& what) {
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    // CreateProcessW may write into the command line, hence the writable buffer. Attempt 0 failing
    // leads to the pause, attempt 1 failing to the return.
    for (int attempt = 0;
         !CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, flags, nullptr, dir, &si, pi); ++attempt) {
        fprintf(stderr, "%s: CreateProcess failed, error %lu\n", what.c_str(), GetLastError());
        if (attempt == 1) return false;
        Sleep(500);
    }
    return true;
}

int ChildProcess::Wait(HANDLE process, DWORD timeoutMs) {
    // Lets Run pass on the null of a failed Start unchecked.
    if (!process) return -1;
    int code = -1;
    if (WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0) {
        DWORD exit = 0;
        if (GetExitCodeProcess(process, &exit)) code = static_cast<int>(exit);
    } else {
        // The report has to come before the end of the process, which takes its threads and their
        // stacks with it.
        HungProcessReport::Write(process);
        TerminateProcess(process, 99);
        WaitForSingleObject(process, 5000);
    }
    CloseHandle(process);
    return code;
}

int ChildProcess::Run(const std::string& name, const std::vector<std::wstring>& args, DWORD timeoutMs,
                      const std::wstring& program) {
    return Wait(Start(name, args, program), timeoutMs);
}

const std::vector<std::wstring>& ChildProcess::Args() { return ChildArgs(); }

bool ChildProcess::Dispatch(int argc, wchar_t** argv, int* exitCode) {
    const size_t n = wcslen(kChildSwitch);
    for (int i = 1; i < argc; ++i) {
        if (wcsncmp(argv[i], kChildSwitch, n) != 0) continue;
        std::wstring w = argv[i] + n;
        auto it = Bodies().find(std::string(w.begin(), w.end()));
        // Filled before the function is called, since it reads them through Args. An unknown name
        // calls nothing and gives exit code 97.
        for (int j = i + 1; j < argc; ++j) ChildArgs().push_back(argv[j]);
        *exitCode = it == Bodies().end() ? 97 : it->second();
        return true;
    }
    return false;
}
