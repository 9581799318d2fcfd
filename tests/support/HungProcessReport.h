#pragma once
// What a child process that did not end in time was doing: under Wine, its threads' call
// stacks as Wine's debugger sees them, written to stderr before the child is ended, so
// that a hang found once on a loaded machine can be told from slowness and placed.
// A frame within the program reads "<address> in <module> (+0xOFFSET)": the nearest
// symbol at or below the address in `x86_64-w64-mingw32-nm -C` of the program names it.
#include <windows.h>
#include <string>
#include <vector>

class HungProcessReport {
public:
    // Writes the report for `process`; nothing where Wine's debugger is not at hand.
    // Bounded in time: the debugger is ended after a minute.
    static void Write(HANDLE process);
    // The threads' stacks alone; empty where Wine's debugger is not at hand.
    static std::string Text(HANDLE process);

private:
    static std::string Debugger(const std::string& commands);
    static std::vector<DWORD> Threads(DWORD pid);
    static std::string Backtraces(DWORD pid);
};
