#pragma once
// One Windows version's user32 DPI answers on a 1920x1080 screen at 150 % (144 DPI)
// with a 60-pixel taskbar, for this thread, through the DPI manager's user32 table:
// which awareness functions exist, which contexts the version accepts, and the units
// (logical pixels in a DPI-unaware context, physical in an aware one) of the screens it
// reads and of the windows it makes, as each window's DPI answers. The thread starts
// DPI-unaware, as in a program without a manifest.
#include <windows.h>

#include <string>
#include <vector>

class FakeDpiSystem {
public:
    enum Version {
        kNoFunction,  // Windows 7 and 8.1: no thread awareness function, no window DPI
        kNoV2,        // Windows 10 before the Creators Update: the function refuses v2
        kV2,          // later: v2 accepted
    };
    static const int kDpi = 144;
    static const RECT kPhysicalWorkArea;

    struct Made {
        HWND window;
        RECT rect;          // as asked for, in the units of its context
        INT_PTR context;    // the thread's context when it was made (-1 unaware ... -4 v2)
    };

    // Puts the version's table in place before the DPI manager's first use, and watches
    // the windows this thread makes.
    static void Install(Version version);

    static const Made* Find(HWND window);
    static const std::vector<Made>& Windows();
    // The thread's context at each reading of the screens (metrics and work area).
    static const std::vector<INT_PTR>& Reads();
    static bool IsPhysical(INT_PTR context);
    // The rectangle in physical pixels, read in that context.
    static RECT Physical(const RECT& rect, INT_PTR context);
    static std::string Text(INT_PTR context);
};
