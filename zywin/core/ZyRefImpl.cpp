/*
 * Changes and reads the count with interlocked calls; Release returns a local because the object
 * may be gone.
 */
#include "zywin/core/ZyRefImpl.h"

LONG ZyRefImpl::AddRef() { return InterlockedIncrement(&m_refCount); }

LONG ZyRefImpl::Release() {
    LONG left = InterlockedDecrement(&m_refCount);
    if (left == 0) delete this;
    return left;
}

LONG ZyRefImpl::RefCount() const { return InterlockedCompareExchange(const_cast<volatile LONG*>(&m_refCount), 0, 0); }
