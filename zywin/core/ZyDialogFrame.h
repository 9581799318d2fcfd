#pragma once
// The window-frame rules of a dialog view, which has no non-client area of its own:
// its hit test (resize borders), their cursors, the border line, the client-area and
// size-limit answers, centring, header spots that move the window, and the target of
// the modal loop's pre-translation.
#include <windows.h>

class CZyWindow;

class ZyDialogFrame {
public:
    // The hit-test code of a client point: HTCLIENT unless resizable, not a child and the
    // client area is not empty; else the 4-pixel border codes (HTLEFT ... HTBOTTOMRIGHT).
    static int HitTest(bool resizable, bool child, int clientWidth, int clientHeight, int x, int y);
    // The cursor of a border code (IDC_SIZEWE ...), null for the others.
    static LPCWSTR CursorOfHitCode(int code);

    // The 1-pixel line along the client edge with 3-pixel diagonal corners (black, alpha 110).
    static void DrawBorder(HDC dc, int clientWidth, int clientHeight);

    // WM_NCCALCSIZE (calculate set): the whole window becomes client area of the size
    // the placement asks (at least the minimum size; the layout size with hold size).
    static void CalcClientArea(NCCALCSIZE_PARAMS* params, const RECT& base, int minWidth, int minHeight,
                               bool holdSize, int width, int height);
    // The largest window a view makes, each way: what the screens together show (read
    // through the DPI manager's user32 functions, in the thread's units), at
    // least kLeastLargestWindow (an ordinary layout keeps its size on a small screen) and
    // at most the layout bound. Its back buffer and every paint grow with it: a broken
    // layout asking for the most the layout bound allows froze the window for seconds.
    static const int kLeastLargestWindow = 1024;
    static SIZE LargestWindow();
    // The length cut to [-largest, largest].
    static int CutLength(int length, int largest);

    // WM_GETMINMAXINFO: monitor work area for a resizable view, else the layout size.
    static void FillMinMaxInfo(MINMAXINFO* info, HWND window, bool resizable, int width, int height);

    // Centres the window on the owner (its client area for a child window; its window
    // rectangle when visible and not minimised, else the primary work area); the result
    // is not kept on the screen.
    static void CenterWindow(HWND window, HWND owner);
    // Where CenterWindow puts a window of that size, before the window exists: its
    // top-left corner, in the parent's client coordinates for a child, else on the screen.
    // `reference` is the window it is centred on (for a child the parent when null).
    static POINT CenteredPlace(HWND reference, HWND parent, bool child, SIZE size);

    // A header element that a button down or a double click does not treat as a free
    // spot (classes that act on the mouse themselves).
    static bool IsButtonDownControl(CZyWindow* element);
    static bool IsDoubleClickControl(CZyWindow* element);

    // Opens an element's "href" in the browser. Only web addresses (http, https) are
    // opened: a layout from the skin DLL must not be able to start programs or files.
    static bool OpenLink(const wchar_t* href);

    // The window the modal loop offers a message first: for a focus inside the dialog
    // its ancestor whose parent is the dialog (null when the chain breaks), else the
    // focus window itself; null without focus.
    static HWND PreTranslateTarget(HWND dialog, HWND focus);
};
