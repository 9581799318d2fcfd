/*
 * Owns one event handle; the calls test it for null first, so an event not yet created answers a
 * failure.
 */
#include "KEvent.h"

KEvent::~KEvent() { Close(); }

bool KEvent::Create() {
    Close();
    handle_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return handle_ != nullptr;
}

void KEvent::Close() {
    if (handle_) CloseHandle(handle_);
    handle_ = nullptr;
}

int KEvent::Set() { return handle_ && SetEvent(handle_) ? 0 : -1; }

int KEvent::Reset() { return handle_ && ResetEvent(handle_) ? 0 : -1; }

int KEvent::WaitWith(const KEvent& other, DWORD timeoutMs) const {
    if (!handle_ || !other.handle_) return -2;
    HANDLE handles[2] = {handle_, other.handle_};
    DWORD r = WaitForMultipleObjects(2, handles, FALSE, timeoutMs);
    // With both events signalled the wait reports the lower index, so this event goes before the
    // other.
    if (r == WAIT_OBJECT_0) return 0;
    if (r == WAIT_OBJECT_0 + 1) return 1;
    if (r == WAIT_TIMEOUT) return -1;
    return -2;
}
