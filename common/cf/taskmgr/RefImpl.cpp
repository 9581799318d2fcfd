/*
 * Interlocked reference counting that decides when an object dies.
 */
#include "cf/taskmgr/RefImpl.h"

namespace cf {
namespace taskmgr {

LONG RefImpl::AddRef() { return InterlockedIncrement(&refCount_); }

LONG RefImpl::Release() {
    // Returned from a local, since refCount_ dies with the object.
    LONG left = InterlockedDecrement(&refCount_);
    if (left == 0) delete this;
    return left;
}

LONG RefImpl::RefCount() const { return InterlockedCompareExchange(const_cast<volatile LONG*>(&refCount_), 0, 0); }

}  // namespace taskmgr
}  // namespace cf
