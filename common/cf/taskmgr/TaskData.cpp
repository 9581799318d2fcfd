/*
 * Works out whether a task may run again and how long until it is due.
 */
#include "cf/taskmgr/TaskData.h"

namespace cf {
namespace taskmgr {

bool TaskData::CanRunAgain() const {
    if (cancelled) return false;
    return repeatCount == kRepeatForever || static_cast<unsigned>(runCount) < static_cast<unsigned>(repeatCount);
}

DWORD TaskData::WaitTime() const { return runCount == 0 ? delay : interval; }

DWORD TaskData::Remaining(DWORD now) const {
    // Across the wrap, lastTick 0xFFFFFFF0 and now 0x10 give 32.
    DWORD elapsed = now - lastTick;
    DWORD wait = WaitTime();
    return elapsed >= wait ? 0 : wait - elapsed;
}

}  // namespace taskmgr
}  // namespace cf
