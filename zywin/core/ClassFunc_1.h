#pragma once
// A closure calling a member function with one argument, copied in when the closure
// is made (so a text from another thread travels by value); each run passes a copy.
// The parameter type P may differ from the stored A (for example const A&).
#include <type_traits>

#include "zywin/core/IRunnable.h"
#include "zywin/core/ZyRefPtr.h"

namespace ZyWin {

template <class T, class R, class A, class P = A>
class ClassFunc_1 : public IRunnable {
public:
    using Func = R (T::*)(P);

    ClassFunc_1(T* object, Func func, const A& argument) : m_object(object), m_func(func), m_argument(argument) {}
    void Run() override {
        A copy(m_argument);
        (m_object->*m_func)(copy);
    }

private:
    T* m_object;
    Func m_func;
    A m_argument;
};

template <class T, class R, class P, class A>
ZyRefPtr<IRunnable> MakeClassFunc_1(T* object, R (T::*func)(P), const A& argument) {
    using Stored = typename std::decay<P>::type;
    return ZyRefPtr<IRunnable>::Attach(new ClassFunc_1<T, R, Stored, P>(object, func, Stored(argument)));
}

}  // namespace ZyWin
