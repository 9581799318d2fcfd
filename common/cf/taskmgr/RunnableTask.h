#pragma once
// The task the manager makes for every post: runs the poster's runnable.
#include "cf/taskmgr/IRunnable.h"
#include "cf/taskmgr/TaskData.h"

namespace cf {
namespace taskmgr {

class RunnableTask : public TaskData {
public:
    explicit RunnableTask(const RefPtr<IRunnable>& runnable) : runnable_(runnable) {}

    void Run() override {
        if (runnable_) runnable_->Run();
    }

private:
    RefPtr<IRunnable> runnable_;
};

}  // namespace taskmgr
}  // namespace cf
