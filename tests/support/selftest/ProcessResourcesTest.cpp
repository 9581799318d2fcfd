// The counts of GDI objects and windows that the mutation tests' and the soak's leak
// checks compare: a deliberate leak must show in them, or every leak check would pass.
// Counted in a child process, where nothing else of the test program holds objects.
#include <gtest/gtest.h>

#include <stdio.h>

#include <functional>

#include "suite/recorder/ProcessResources.h"
#include "support/ChildProcess.h"

namespace {

struct GdiCase {
    const char* name;
    std::function<HGDIOBJ()> make;
};

const GdiCase kGdiCases[] = {
    {"brush", [] { return HGDIOBJ(CreateSolidBrush(RGB(1, 2, 3))); }},
    {"pen", [] { return HGDIOBJ(CreatePen(PS_SOLID, 1, RGB(4, 5, 6))); }},
    {"font", [] { return HGDIOBJ(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma")); }},
    {"bitmap", [] { return HGDIOBJ(CreateBitmap(4, 4, 1, 32, nullptr)); }},
    {"region", [] { return HGDIOBJ(CreateRectRgn(0, 0, 5, 5)); }},
    {"memory DC", [] { return HGDIOBJ(CreateCompatibleDC(nullptr)); }},
};

bool ReleaseObject(HGDIOBJ object) {
    return GetObjectType(object) == OBJ_MEMDC ? DeleteDC(static_cast<HDC>(object)) != FALSE : DeleteObject(object) != FALSE;
}

HWND MakeWindow(HWND parent) {
    return CreateWindowExW(0, L"STATIC", L"", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 50, 50, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Fails with the case's number when a count does not follow one object or window made
// and destroyed.
int CheckGdiCounts() {
    int number = 10;
    for (const GdiCase& c : kGdiCases) {
        // The first of a kind may make objects the system keeps (a memory DC's driver).
        ReleaseObject(c.make());
        const int before = process_resources::CountGdiObjects();
        const HGDIOBJ object = c.make();
        const int held = process_resources::CountGdiObjects();
        const bool released = object && ReleaseObject(object);
        const int after = process_resources::CountGdiObjects();
        printf("GDI objects with a leaked %s: %d -> %d, released: %d\n", c.name, before, held, after);
        if (!object || !released || before <= 0 || held != before + 1 || after != before) return number;
        ++number;
    }
    return 0;
}

int CheckWindowCounts() {
    // The thread's first window brings a system window of the thread with it, which
    // stays while the thread has a window: one is kept open.
    const HWND kept = MakeWindow(nullptr);
    const int before = process_resources::CountWindows();
    const HWND top = MakeWindow(nullptr);
    const int withTop = process_resources::CountWindows();
    const HWND child = MakeWindow(top);
    const int withChild = process_resources::CountWindows();
    const HWND grandchild = MakeWindow(child);
    const int withGrandchild = process_resources::CountWindows();
    DestroyWindow(top);
    const int after = process_resources::CountWindows();
    printf("windows with a leaked top-level window, child, grandchild: %d -> %d -> %d -> %d, destroyed: %d\n", before,
           withTop, withChild, withGrandchild, after);
    DestroyWindow(kept);
    if (!kept || !top || !child || !grandchild) return 30;
    if (withTop != before + 1 || withChild != before + 2 || withGrandchild != before + 3) return 31;
    return after == before ? 0 : 32;
}

}  // namespace

QV_CHILD(resource_counts) {
    const int gdi = CheckGdiCounts();
    const int windows = CheckWindowCounts();
    fflush(stdout);
    return gdi ? gdi : windows;
}

TEST(ProcessResources, CountALeakedGdiObjectOfEachKindAndLeakedWindows) {
    // 10 + n: the nth GDI case; 30: no window; 31: a leaked window not counted; 32: a
    // destroyed one still counted.
    EXPECT_EQ(0, ChildProcess::Run("resource_counts"));
}
