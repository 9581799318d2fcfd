#pragma once
// A runnable that calls a member function with one stored argument on an object; each
// run passes a copy of the stored value. The object is not referenced (see
// Class_ThisCallFunc_0).
#include <type_traits>

#include "cf/taskmgr/IRunnable.h"
#include "cf/taskmgr/RefPtr.h"

namespace cf {
namespace taskmgr {

template <class T, class A1, class Func = void (T::*)(A1)>
class Class_ThisCallFunc_1 : public IRunnable {
public:
    Class_ThisCallFunc_1(T* object, Func func, const A1& a1) : object_(object), func_(func), a1_(a1) {}

    void Run() override {
        if (!object_ || !func_) return;
        A1 a1(a1_);
        (object_->*func_)(a1);
    }

private:
    T* object_;
    Func func_;
    A1 a1_;
};

// The stored type is the parameter's own type without reference or const, so a
// member taking "const CString&" stores a CString.
template <class T, class R, class P1, class V1>
RefPtr<IRunnable> NewThisCallFunc1(T* object, R (T::*func)(P1), const V1& v1) {
    typedef typename std::decay<P1>::type A1;
    return RefPtr<IRunnable>::Attach(new Class_ThisCallFunc_1<T, A1, R (T::*)(P1)>(object, func, A1(v1)));
}

}  // namespace taskmgr
}  // namespace cf
