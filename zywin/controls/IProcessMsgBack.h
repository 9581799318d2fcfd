#pragma once
// What a hidden message window (CZyMsgWnd) hands every window message back to: lists
// and scroll windows, whose inner elements use that window as their host.
#include <windows.h>

class IProcessMsgBack {
public:
    // Called with `handled` set; a handler that clears it leaves the message to the
    // default processing.
    virtual LRESULT ProcessMsgBack(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) = 0;

protected:
    ~IProcessMsgBack() {}
};
