#pragma once
// A closure calling a member function without arguments on an object; the result is
// dropped. The closure holds no reference on the object: its owner must outlive it
// or cancel it (the closure queues are members of the window object, so they do).
#include "zywin/core/IRunnable.h"
#include "zywin/core/ZyRefPtr.h"

namespace ZyWin {

template <class T, class R = void>
class ClassFunc_0 : public IRunnable {
public:
    using Func = R (T::*)();

    ClassFunc_0(T* object, Func func) : m_object(object), m_func(func) {}
    void Run() override { (m_object->*m_func)(); }

private:
    T* m_object;
    Func m_func;
};

template <class T, class R>
ZyRefPtr<IRunnable> MakeClassFunc_0(T* object, R (T::*func)()) {
    return ZyRefPtr<IRunnable>::Attach(new ClassFunc_0<T, R>(object, func));
}

}  // namespace ZyWin
