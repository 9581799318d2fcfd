#pragma once
// A dialog on the real dialog view for the mutation targets: it loads a layout text,
// creates its window unshown beside a hidden owner, and paints into a memory DC as a
// print would, at its own size and at another.
#include <windows.h>

#include <memory>
#include <string>

#include "PixelCanvas.h"
#include "zywin/controls/CZyDialogViewImplEx.h"

class MutationDialog : public CZyDialogViewImplEx<MutationDialog> {
public:
    MutationDialog() : CZyDialogViewImplEx<MutationDialog>(0) {}

    BEGIN_MSG_MAP(MutationDialog)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        CHAIN_MSG_MAP(CZyDialogViewImplEx<MutationDialog>)
    END_MSG_MAP()

    // Paints the window into the canvas, moves the mouse across it and clicks.
    void Exercise(PixelCanvas& canvas);

private:
    // The system's move loop would wait for a mouse button that never comes.
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
};

// The hidden owner of the dialogs (one per process).
HWND MutationOwner();

// Loads the layout, creates, exercises and destroys one dialog: what a layout from a
// replaced skin DLL meets.
void RunLayoutText(const std::string& layout, PixelCanvas& canvas);
