#pragma once
// Scoped lock: enters the section on construction and leaves it when the block ends.
#include <windows.h>

#include "KCritSec.h"

class KAutoLock {
public:
    explicit KAutoLock(KCritSec& section);
    ~KAutoLock();
    KAutoLock(const KAutoLock&) = delete;
    KAutoLock& operator=(const KAutoLock&) = delete;

private:
    CRITICAL_SECTION* section_;
};
