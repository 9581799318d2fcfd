#pragma once
// A runnable that calls a member function without arguments on an object. The object
// is not referenced: its owner keeps it alive while the task may run (by cancelling
// its key with wait, or waiting for the manager to be idle, before it goes).
#include "cf/taskmgr/IRunnable.h"
#include "cf/taskmgr/RefPtr.h"

namespace cf {
namespace taskmgr {

template <class T, class R = void>
class Class_ThisCallFunc_0 : public IRunnable {
public:
    typedef R (T::*Func)();

    Class_ThisCallFunc_0(T* object, Func func) : object_(object), func_(func) {}

    void Run() override {
        if (object_ && func_) (object_->*func_)();
    }

private:
    T* object_;
    Func func_;
};

template <class T, class R>
RefPtr<IRunnable> NewThisCallFunc0(T* object, R (T::*func)()) {
    return RefPtr<IRunnable>::Attach(new Class_ThisCallFunc_0<T, R>(object, func));
}

}  // namespace taskmgr
}  // namespace cf
