#include "UnusedStack.h"

#include <windows.h>

// Its own frame is the area cleared; the compiler's stack probes commit it page by page.
__attribute__((noinline)) void UnusedStack::ClearBelowCaller() {
    BYTE area[kClearedBytes];
    SecureZeroMemory(area, sizeof(area));
}
