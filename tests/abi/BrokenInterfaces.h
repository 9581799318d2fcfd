#pragma once
// Interfaces that break the cross-DLL rules, one fault each, for the self-test of
// scripts/abi-check: the check must report every one of them and nothing for `Sound`.
#include <windows.h>

class VirtualDestructor {
public:
    virtual void Run() = 0;
    virtual ~VirtualDestructor() {}
};

class Overloaded {
public:
    virtual void Set(int value) = 0;
    virtual void Reset() = 0;
    virtual void Set(const wchar_t* text) = 0;

protected:
    ~Overloaded() {}
};

class ClassReturn {
public:
    virtual POINT Where() = 0;

protected:
    ~ClassReturn() {}
};

class Sound {
public:
    virtual bool IsReady() = 0;
    virtual const wchar_t* Name() = 0;

protected:
    ~Sound() {}
};

#define QV_CROSS_DLL_INTERFACES(X) \
    X(VirtualDestructor)           \
    X(Overloaded)                  \
    X(ClassReturn)                 \
    X(Sound)
