#pragma once
// The named mutex that every program of the suite takes around its accesses to the
// state file. Held for the whole life of the object when the wait succeeded.
#include <windows.h>

class AsRecordLock {
public:
    static const DWORD kDefaultWaitMs = 200;

    explicit AsRecordLock(DWORD waitMs = kDefaultWaitMs);
    ~AsRecordLock();
    AsRecordLock(const AsRecordLock&) = delete;
    AsRecordLock& operator=(const AsRecordLock&) = delete;

    bool IsHeld() const { return held_; }

    // The mutex name the suite shares (two forward slashes: a local name, not a global one).
    static const wchar_t* Name();

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};
