#pragma once
// Holder of one manual-reset event handle; the handle is closed with the holder.
#include <windows.h>

class KEvent {
public:
    KEvent() : handle_(nullptr) {}
    virtual ~KEvent();
    KEvent(const KEvent&) = delete;
    KEvent& operator=(const KEvent&) = delete;

    // Closes any handle held, then makes a manual-reset, unsignalled, unnamed event.
    bool Create();
    void Close();

    // 0 on success, -1 on failure or without handle.
    int Set();
    int Reset();

    // Waits for this event or the other one: 0 this, 1 the other, -1 time-out, -2 failure.
    int WaitWith(const KEvent& other, DWORD timeoutMs) const;

    HANDLE Handle() const { return handle_; }

private:
    HANDLE handle_;
};
