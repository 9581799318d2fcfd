#pragma once
// A runnable that calls a member function with two stored arguments on an object; each
// run passes copies of the stored values. The object is not referenced (see
// Class_ThisCallFunc_0).
#include <type_traits>

#include "cf/taskmgr/IRunnable.h"
#include "cf/taskmgr/RefPtr.h"

namespace cf {
namespace taskmgr {

template <class T, class A1, class A2, class Func = void (T::*)(A1, A2)>
class Class_ThisCallFunc_2 : public IRunnable {
public:
    Class_ThisCallFunc_2(T* object, Func func, const A1& a1, const A2& a2)
        : object_(object), func_(func), a1_(a1), a2_(a2) {}

    void Run() override {
        if (!object_ || !func_) return;
        A1 a1(a1_);
        A2 a2(a2_);
        (object_->*func_)(a1, a2);
    }

private:
    T* object_;
    Func func_;
    A1 a1_;
    A2 a2_;
};

template <class T, class R, class P1, class P2, class V1, class V2>
RefPtr<IRunnable> NewThisCallFunc2(T* object, R (T::*func)(P1, P2), const V1& v1, const V2& v2) {
    typedef typename std::decay<P1>::type A1;
    typedef typename std::decay<P2>::type A2;
    return RefPtr<IRunnable>::Attach(
        new Class_ThisCallFunc_2<T, A1, A2, R (T::*)(P1, P2)>(object, func, A1(v1), A2(v2)));
}

}  // namespace taskmgr
}  // namespace cf
