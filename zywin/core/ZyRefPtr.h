#pragma once
// Holder of one reference to a ZyRefImpl-derived object.
//
// Wrapping a raw pointer (constructor, Assign) adds a reference of its own; use
// ZyRefPtr<T>::Attach for a freshly made object, whose creator reference it takes over.
#include <utility>

template <class T>
class ZyRefPtr {
public:
    ZyRefPtr() : m_ptr(nullptr) {}
    explicit ZyRefPtr(T* p) : m_ptr(nullptr) { Assign(p); }
    ZyRefPtr(const ZyRefPtr& other) : m_ptr(nullptr) { Assign(other.m_ptr); }
    ZyRefPtr(ZyRefPtr&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    template <class U>
    ZyRefPtr(const ZyRefPtr<U>& other) : m_ptr(nullptr) { Assign(other.Get()); }
    ~ZyRefPtr() { Reset(); }

    ZyRefPtr& operator=(const ZyRefPtr& other) {
        AssignFrom(other);
        return *this;
    }
    ZyRefPtr& operator=(ZyRefPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            std::swap(m_ptr, other.m_ptr);
        }
        return *this;
    }

    // Takes over the reference the caller holds (count stays as it is).
    static ZyRefPtr Attach(T* p) {
        ZyRefPtr r;
        r.m_ptr = p;
        return r;
    }

    // Holds p (null allowed); nothing happens when p is already held.
    void Assign(T* p) {
        if (p == m_ptr) return;
        if (p) p->AddRef();
        T* old = m_ptr;
        m_ptr = p;
        if (old) old->Release();
    }
    void AssignFrom(const ZyRefPtr& other) { Assign(other.m_ptr); }

    void Reset() {
        T* old = m_ptr;
        m_ptr = nullptr;
        if (old) old->Release();
    }

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    T* m_ptr;
};
