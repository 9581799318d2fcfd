#pragma once
// Value types of the task manager's interface.
#include <windows.h>

namespace cf {
namespace taskmgr {

// Chosen by the poster, in practice the address of the owning object; 0 means none.
// 32-bit on the product build, pointer-sized elsewhere so no address is cut.
typedef UINT_PTR TaskKey;
// Counts up from 1 per manager; 0 is never an id and is the answer of a refused post.
typedef UINT64 TaskId;

// Repeat count of a task that runs until it is cancelled.
constexpr int kRepeatForever = -1;
// Interval of a task posted without one.
constexpr DWORD kNoInterval = 0xFFFFFFFF;

inline TaskKey KeyOf(const void* owner) { return reinterpret_cast<TaskKey>(owner); }

}  // namespace taskmgr
}  // namespace cf
