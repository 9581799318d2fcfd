#pragma once
// A unit of work the task manager runs on its worker thread.
#include "cf/taskmgr/RefImpl.h"

namespace cf {
namespace taskmgr {

class IRunnable : public RefImpl {
public:
    virtual void Run() = 0;
};

}  // namespace taskmgr
}  // namespace cf
