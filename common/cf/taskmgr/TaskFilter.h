#pragma once
// Which tasks a cancel, wait or query is about: those of one key, one id or one group.
// A filter for key 0, id 0 or a null group matches nothing.
#include "cf/taskmgr/TaskData.h"

namespace cf {
namespace taskmgr {

class TaskFilter {
public:
    static TaskFilter ByKey(TaskKey key) { return TaskFilter(kKey, key, 0, nullptr); }
    static TaskFilter ById(TaskId id) { return TaskFilter(kId, 0, id, nullptr); }
    static TaskFilter ByGroup(const RefImpl* group) { return TaskFilter(kGroup, 0, 0, group); }

    bool Empty() const { return by_ == kKey ? key_ == 0 : by_ == kId ? id_ == 0 : group_ == nullptr; }

    bool Matches(const TaskData* task) const {
        if (!task || Empty()) return false;
        switch (by_) {
        case kKey: return task->key == key_;
        case kId: return task->id == id_;
        default: return task->group.Get() == group_;
        }
    }

private:
    enum By { kKey, kId, kGroup };
    TaskFilter(By by, TaskKey key, TaskId id, const RefImpl* group) : by_(by), key_(key), id_(id), group_(group) {}

    By by_;
    TaskKey key_;
    TaskId id_;
    const RefImpl* group_;
};

}  // namespace taskmgr
}  // namespace cf
