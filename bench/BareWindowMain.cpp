// The bare reference window as its own program, for the start-up measured from outside
// (bench/ui-startup): it runs until it is ended.
#include <windows.h>

#include "BareWindow.h"
#include "../common/TmpProf.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    TmpProf("bare wWinMain");
    BareWindow window;
    if (!window.Create()) return 1;
    TmpProf("created");
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        if (msg.message == WM_PAINT) { TmpProf("painted"); TmpProfDump(); }
    }
    return 0;
}
