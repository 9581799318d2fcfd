/*
 * Keeps only the section's address, so the KCritSec must outlive the lock.
 */
#include "KAutoLock.h"

KAutoLock::KAutoLock(KCritSec& section) : section_(section.Get()) {
    EnterCriticalSection(section_);
}

KAutoLock::~KAutoLock() {
    LeaveCriticalSection(section_);
}
