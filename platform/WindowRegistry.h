#pragma once
// Which window-implementation object serves which window handle, for the window
// procedure of those objects. Process-wide, since a subclassed window may belong to
// another thread than the one that subclassed it.
#include <windows.h>

class CWindowImplBase;

class WindowRegistry {
public:
    // False when the window is already served by an object.
    static bool Add(HWND hWnd, CWindowImplBase* object);
    static void Remove(HWND hWnd, CWindowImplBase* object);
    static CWindowImplBase* Find(HWND hWnd);
};
