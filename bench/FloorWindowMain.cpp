// The floor of the shell's start-up as its own program (see FloorStart): it links nothing
// of the shell. Without arguments it runs until it is ended (the start-up measured from
// outside, bench/ui-bench). With --figures it prints one start-up as ui_bench reads the
// bare window's, "<entry> 0 0 <window> <paint> <working set>"; with --phases it prints
// every step's end instead, "<step>\t<ms since process start>" a line. Then it ends.
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

#include "BenchTiming.h"
#include "FloorStart.h"

namespace {

void Write(const char* text, int length) {
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
}

double MarkAt(const FloorStart& floor, const char* name) {
    for (const FloorStart::Mark& mark : floor.Marks())
        if (strcmp(mark.name, name) == 0) return mark.at;
    return 0;
}

void PrintFigures(const FloorStart& floor) {
    char line[160];
    const int length = snprintf(line, sizeof(line), "%.3f 0 0 %.3f %.3f %.3f\n", MarkAt(floor, "entry"),
                                MarkAt(floor, "brought to front"), MarkAt(floor, "first paint"), bench::WorkingSetMb());
    Write(line, length);
}

void PrintPhases(const FloorStart& floor) {
    for (const FloorStart::Mark& mark : floor.Marks()) {
        char line[128];
        Write(line, snprintf(line, sizeof(line), "%s\t%.3f\n", mark.name, mark.at));
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR arguments, int) {
    FloorStart floor;
    if (!floor.Run()) return 1;
    const bool figures = arguments && wcsstr(arguments, L"--figures");
    const bool phases = arguments && wcsstr(arguments, L"--phases");
    if (figures || phases) {
        floor.PumpUntilPainted();
        if (figures) PrintFigures(floor);
        if (phases) PrintPhases(floor);
        // Ends at once: the workers wait for an end nobody gives them.
        ::TerminateProcess(::GetCurrentProcess(), 0);
    }
    floor.RunLoop();
    return 0;
}
