#pragma once
// What a window's closure queue offers: run a closure on the window's thread now
// (blocking), later (posted, with a delay), or cancel posted ones by id or key.
#include <windows.h>

#include "zywin/core/IRunnable.h"
#include "zywin/core/ZyRefPtr.h"

namespace ZyWin {

class IZyRunnableContext {
public:
    // Runs the closure on the window's thread and waits for it; true when it ran.
    virtual bool Send(const ZyRefPtr<IRunnable>& closure) = 0;
    // Queues the closure to run once `delayMs` have passed; its id, or 0 when refused.
    // The key (0: none) groups posts for CancelByKey; callers use an object's address.
    virtual int Post(const ZyRefPtr<IRunnable>& closure, UINT_PTR key, DWORD delayMs) = 0;
    virtual void CancelById(int id) = 0;
    virtual void CancelByKey(UINT_PTR key) = 0;

protected:
    ~IZyRunnableContext() = default;
};

}  // namespace ZyWin
