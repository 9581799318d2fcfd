#pragma once
// Run state of one posted task. Every field but the id is guarded by the task lock
// of the manager that holds the task.
#include "cf/taskmgr/RefImpl.h"
#include "cf/taskmgr/RefPtr.h"
#include "cf/taskmgr/TaskTypes.h"

namespace cf {
namespace taskmgr {

class TaskData : public RefImpl {
public:
    virtual void Run() = 0;

    // Not cancelled, and the repeat count is unlimited or not yet reached (compared
    // unsigned, so any negative count works as a very large one).
    bool CanRunAgain() const;
    // The delay before the first run, the interval before every later one.
    DWORD WaitTime() const;
    // 0 when due; tick differences are unsigned, so the tick count's wrap does no harm.
    DWORD Remaining(DWORD now) const;
    bool IsDue(DWORD now) const { return CanRunAgain() && Remaining(now) == 0; }

    DWORD delay = 0;
    DWORD interval = kNoInterval;
    DWORD lastTick = 0;
    int repeatCount = 1;
    int runCount = 0;
    bool cancelled = false;
    TaskKey key = 0;
    TaskId id = 0;
    RefPtr<RefImpl> group;
};

}  // namespace taskmgr
}  // namespace cf
