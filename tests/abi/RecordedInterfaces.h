#pragma once
// Interfaces for the self-test of scripts/abi-check's record: the check records them as
// they stand, then compiles a copy with faults planted (RECORD_FAULTS of the check) and
// must report every planted fault (slots the two ABIs lower differently, slots changed,
// moved, added or dropped) against that record, and nothing for `Steady`.
namespace fixture {

struct Lowered {
    virtual void SetScale(double scale, int flags) = 0;
    virtual void Bind(void* handler) = 0;
    virtual int Take(int count) = 0;
};

struct Swapped {
#ifdef _WIN64
    virtual int First(int value) = 0;
    virtual void Second(const wchar_t* text) = 0;
#else
    virtual int First(int value) = 0;
    virtual void Second(const wchar_t* text) = 0;
#endif
    virtual void Third() = 0;
};

struct Retyped {
    virtual void Set(int count) = 0;
    virtual int Get() = 0;
};

struct Inserted {
    virtual void Start() = 0;
    virtual void Step(int size) = 0;
    virtual void Stop(double at) = 0;
};

struct Appended {
    virtual void Only(void* data) = 0;
};

struct Steady {
    virtual bool Ready() = 0;
    virtual long long Size(const wchar_t* name) = 0;
};

struct Dropped {
    virtual void Gone() = 0;
};

struct Added {
    virtual void Fresh() = 0;
};

}  // namespace fixture

#define QV_CROSS_DLL_INTERFACES(X) \
    X(fixture::Lowered)            \
    X(fixture::Swapped)            \
    X(fixture::Retyped)            \
    X(fixture::Inserted)           \
    X(fixture::Appended)           \
    X(fixture::Steady)             \
    X(fixture::Dropped)
