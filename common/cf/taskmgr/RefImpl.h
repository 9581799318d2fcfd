#pragma once
// Base of the task manager's shared objects (runnables, tasks, groups) and of other
// reference-counted objects of the system: the count starts at 1 for the creator,
// changes atomically (objects travel between threads) and the object deletes itself
// through its virtual destructor when the last reference goes.
#include <windows.h>

namespace cf {
namespace taskmgr {

class RefImpl {
public:
    virtual ~RefImpl() {}

    RefImpl(const RefImpl&) = delete;
    RefImpl& operator=(const RefImpl&) = delete;

    // Both return the count after the change.
    LONG AddRef();
    LONG Release();
    LONG RefCount() const;

protected:
    RefImpl() : refCount_(1) {}

private:
    volatile LONG refCount_;
};

}  // namespace taskmgr
}  // namespace cf
