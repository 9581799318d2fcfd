#include "brennic/modules/AsRecordLock.h"

const wchar_t* AsRecordLock::Name() { return L"Global//asrecord_opt{273DBD2D-8D01-4714-9651-29A85F97A516}"; }

AsRecordLock::AsRecordLock(DWORD waitMs) {
    mutex_ = CreateMutexW(nullptr, FALSE, Name());
    if (!mutex_) return;
    // An abandoned mutex (its last owner ended without releasing it) is owned all the same.
    DWORD result = WaitForSingleObject(mutex_, waitMs);
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

AsRecordLock::~AsRecordLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
}
