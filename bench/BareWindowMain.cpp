// The bare reference window as its own program, for the start-up measured from outside
// (bench/ui-bench): it runs until it is ended.
#include <windows.h>

#include "BareWindow.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    BareWindow window;
    if (!window.Create()) return 1;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
