/*
 * Gets the call stacks of a stuck process by running winedbg on it with commands sent through a
 * pipe. It takes two debugger runs: the first lists the threads, the second attaches and asks for
 * a stack for each of them. The answers are then cut apart at the debugger's prompts and put under
 * their thread ids. An empty text means that no threads were found or no debugger could be used.
 */
#include "support/HungProcessReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

const DWORD kDebuggerMs = 60000;
const char kPrompt[] = "Wine-dbg>";

// Wine's ntdll exports this function and that of Windows does not.
bool UnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Owns the debugger's process and pipe ends until they are closed.
struct Handles {
    HANDLE in = nullptr, out = nullptr, process = nullptr;
    ~Handles() {
        for (HANDLE h : {in, out, process})
            if (h) CloseHandle(h);
    }
};

}  // namespace

void HungProcessReport::Write(HANDLE process) {
    const DWORD pid = GetProcessId(process);
    if (!pid || !UnderWine()) return;
    const std::string stacks = Text(process);
    fprintf(stderr, "child process %04lx did not end in time; its threads:\n%s\n", static_cast<unsigned long>(pid),
            stacks.empty() ? "(no backtrace from winedbg)" : stacks.c_str());
    fflush(stderr);
}

std::string HungProcessReport::Text(HANDLE process) {
    const DWORD pid = GetProcessId(process);
    if (!pid || !UnderWine()) return std::string();
    return Backtraces(pid);
}

// Runs Wine's debugger on the given commands; what it wrote. Ended after a minute.
std::string HungProcessReport::Debugger(const std::string& commands) {
    // Makes both ends of each pipe inheritable; the two ends kept here are taken out again below.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    Handles h;
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &h.in, &inherit, 0)) return std::string();
    if (!CreatePipe(&h.out, &childOut, &inherit, 0)) {
        CloseHandle(childIn);
        return std::string();
    }
    // If the debugger inherited the write end of its own input, closing it here would not end that
    // input.
    SetHandleInformation(h.in, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(h.out, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = childIn;
    si.hStdOutput = childOut;
    si.hStdError = childOut;
    wchar_t cmd[] = L"winedbg.exe";
    PROCESS_INFORMATION pi = {};
    const BOOL started = CreateProcessW(nullptr, cmd, nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                        &si, &pi);
    // The debugger has its own copies by now. While this process held the output's write end, the
    // pipe would not break when the debugger ended, and the loop below would wait out its full
    // time.
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!started) return std::string();
    CloseHandle(pi.hThread);
    h.process = pi.hProcess;
    DWORD written = 0;
    WriteFile(h.in, commands.data(), static_cast<DWORD>(commands.size()), &written, nullptr);
    // Ends the debugger's input after the last command. The null keeps the destructor from closing
    // the handle a second time.
    CloseHandle(h.in);
    h.in = nullptr;
    std::string text;
    // The unsigned difference taken from this stays right when the tick count wraps to zero.
    const DWORD begun = GetTickCount();
    for (;;) {
        DWORD ready = 0;
        // Peeking does not block as a read on an empty pipe would, so the loop gets to look at the
        // clock.
        if (!PeekNamedPipe(h.out, nullptr, 0, nullptr, &ready, nullptr)) break;  // the debugger ended
        if (ready) {
            char chunk[4096];
            DWORD got = 0;
            if (!ReadFile(h.out, chunk, ready < sizeof(chunk) ? ready : sizeof(chunk), &got, nullptr)) break;
            text.append(chunk, got);
        } else if (GetTickCount() - begun >= kDebuggerMs) {
            // What was read up to here is still returned.
            TerminateProcess(h.process, 1);
            break;
        } else {
            Sleep(50);
        }
    }
    return text;
}

// The process's threads, from the debugger's list of every process ("%08x name") and
// the threads under each ("\t%08x ...").
std::vector<DWORD> HungProcessReport::Threads(DWORD pid) {
    std::istringstream lines(Debugger("info thread\nquit\n"));
    std::string line;
    std::vector<DWORD> threads;
    bool own = false;
    while (std::getline(lines, line)) {
        // The argument is a set of characters, not a word, so one or several prompts before the
        // first id are skipped. A tab is not in the set and stays to mark a thread's line.
        const size_t at = line.find_first_not_of("Wine-dbg>");
        if (at == std::string::npos) continue;
        const bool thread = line[at] == '\t';
        char* end = nullptr;
        const unsigned long id = strtoul(line.c_str() + at + (thread ? 1 : 0), &end, 16);
        // No hexadecimal number at this place, as in a heading: the line is passed over.
        if (end == line.c_str() + at + (thread ? 1 : 0)) continue;
        if (!thread) own = id == pid;
        else if (own) threads.push_back(static_cast<DWORD>(id));
    }
    return threads;
}

// Each thread's stack, asked for one by one: "bt all" walks every process of the
// desktop, which takes the debugger most of a minute.
std::string HungProcessReport::Backtraces(DWORD pid) {
    const std::vector<DWORD> threads = Threads(pid);
    if (threads.empty()) return std::string();
    char line[48];
    snprintf(line, sizeof(line), "attach 0x%lx\n", static_cast<unsigned long>(pid));
    std::string commands = line;
    for (DWORD tid : threads) {
        snprintf(line, sizeof(line), "bt 0x%lx\n", static_cast<unsigned long>(tid));
        commands += line;
    }
    commands += "detach\nquit\n";
    // Each command's output follows a prompt: the attach's first, then one stack a thread.
    const std::string text = Debugger(commands);
    std::vector<std::string> outputs;
    for (size_t at = text.find(kPrompt); at != std::string::npos;) {
        const size_t next = text.find(kPrompt, at + 1);
        // Each piece runs from behind its prompt to the next prompt, the last one to the end of
        // the text.
        outputs.push_back(text.substr(at + strlen(kPrompt), next == std::string::npos ? next : next - at - strlen(kPrompt)));
        at = next;
    }
    // With fewer pieces than the attach and one for each thread, stacks could land under the wrong
    // thread, so the text is given back uncut.
    if (outputs.size() < threads.size() + 1) return text;
    std::string report;
    for (size_t i = 0; i < threads.size(); ++i) {
        snprintf(line, sizeof(line), "thread %04lx:\n", static_cast<unsigned long>(threads[i]));
        // Piece 0 belongs to the attach, so thread i has piece i + 1.
        report += line + outputs[i + 1];
    }
    return report;
}
