#pragma once
// The host-window question and the tip text (ZyDialogMessages.h) carry pointers that the
// host dialog follows only for requests made on its own thread. The system tells only
// whether the thread is answering a message sent from elsewhere, which stays true for a
// control's request made while that answer runs (a closure run through Send): so controls
// send these requests through here, which marks the pointer of a request in flight on
// this thread, and the host asks here whether a request is foreign.
#include <windows.h>

class ZyHostRequest {
public:
    // SendMessageW of the request with `pointer` (its wParam or lParam) marked as this
    // thread's own while it is answered.
    static LRESULT Send(HWND host, UINT message, WPARAM wParam, LPARAM lParam, const void* pointer);
    // Whether the request now being answered came from another thread or process.
    static bool IsForeign(const void* pointer);

private:
    ZyHostRequest() = delete;
};
