#pragma once
// A dialog of the stand-in page's own (its quit question, or one its own code opens): a
// small top-level window owned by the shell's main window, run modally as a page's dialog
// is (the owner disabled meanwhile) until it is closed, or a WM_QUIT ends the loop (passed
// on to the loop around it, or kept, as some loops of their own do).
#include <windows.h>

class ModalDialog {
public:
    explicit ModalDialog(HMODULE module) : module_(module) {}
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Shows the window over the owner and runs its loop; true when it was closed, false
    // when a WM_QUIT ended the loop or no window could be made.
    bool Run(HWND owner, bool passOnQuit);

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HMODULE module_;
};
