#pragma once
// A critical section kept as a member of the object it guards. Taken through a
// KAutoLock for the rest of a block, or with Lock/Unlock within one function.
#include <windows.h>

class KCritSec {
public:
    KCritSec();
    ~KCritSec();
    KCritSec(const KCritSec&) = delete;
    KCritSec& operator=(const KCritSec&) = delete;

    void Lock();
    void Unlock();
    CRITICAL_SECTION* Get() { return &section_; }

private:
    CRITICAL_SECTION section_;
};
