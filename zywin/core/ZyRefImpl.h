#pragma once
// Base of the framework's reference-counted objects: the count starts at 1 for the
// creator, changes atomically (objects are shared between threads) and the object
// deletes itself when the last reference goes.
#include <windows.h>

class ZyRefImpl {
public:
    ZyRefImpl() : m_refCount(1) {}
    virtual ~ZyRefImpl() {}

    ZyRefImpl(const ZyRefImpl&) = delete;
    ZyRefImpl& operator=(const ZyRefImpl&) = delete;

    // Both return the count after the change.
    LONG AddRef();
    LONG Release();
    LONG RefCount() const;

private:
    volatile LONG m_refCount;
};
