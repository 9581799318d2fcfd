/*
 * Wraps a Win32 section, which its owning thread may enter again if it leaves equally often.
 */
#include "KCritSec.h"

KCritSec::KCritSec() {
    InitializeCriticalSection(&section_);
}

KCritSec::~KCritSec() {
    DeleteCriticalSection(&section_);
}

void KCritSec::Lock() {
    EnterCriticalSection(&section_);
}

void KCritSec::Unlock() {
    LeaveCriticalSection(&section_);
}
