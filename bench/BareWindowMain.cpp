// The bare reference window as its own program: it links nothing of the shell, so its
// start-up and working set are the least a skinned window of that size costs.
// Without arguments it runs until it is ended (the start-up measured from outside,
// bench/ui-bench); with --figures it prints one start-up as ui_bench reads it,
// "<entry> 0 0 <window> <paint> <working set>", and ends.
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

#include "BareWindow.h"
#include "BenchTiming.h"

namespace {

int PrintFigures(double entry, double created) {
    bench::PumpUntilIdle();
    const double paint = bench::SinceProcessStartMs();
    char line[128];
    const int length = snprintf(line, sizeof(line), "%.3f 0 0 %.3f %.3f %.3f\n", entry, created, paint,
                                bench::WorkingSetMb());
    DWORD written = 0;
    return ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, nullptr) ? 0 : 2;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR arguments, int) {
    const double entry = bench::SinceProcessStartMs();
    BareWindow window;
    if (!window.Create()) return 1;
    if (arguments && wcsstr(arguments, L"--figures")) return PrintFigures(entry, bench::SinceProcessStartMs());
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
