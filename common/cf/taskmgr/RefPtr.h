#pragma once
// Holder of one reference to a RefImpl-derived object.
//
// Wrapping a raw pointer (constructor, Assign) adds a reference of its own; use
// RefPtr<T>::Attach for a freshly made object, whose creator reference it takes over,
// or MakeRef<T>(...) to make and hold one in a single step.
#include <utility>

namespace cf {
namespace taskmgr {

template <class T>
class RefPtr {
public:
    RefPtr() : ptr_(nullptr) {}
    explicit RefPtr(T* p) : ptr_(nullptr) { Assign(p); }
    RefPtr(const RefPtr& other) : ptr_(nullptr) { Assign(other.ptr_); }
    RefPtr(RefPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& other) : ptr_(nullptr) { Assign(other.Get()); }
    ~RefPtr() { Reset(); }

    RefPtr& operator=(const RefPtr& other) {
        AssignFrom(other);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            std::swap(ptr_, other.ptr_);
        }
        return *this;
    }

    // Takes over the reference the caller holds (count stays as it is).
    static RefPtr Attach(T* p) {
        RefPtr r;
        r.ptr_ = p;
        return r;
    }

    // Holds p (null allowed); nothing happens when p is already held.
    void Assign(T* p) {
        if (p == ptr_) return;
        if (p) p->AddRef();
        T* old = ptr_;
        ptr_ = p;
        if (old) old->Release();
    }
    void AssignFrom(const RefPtr& other) { Assign(other.ptr_); }

    void Reset() {
        T* old = ptr_;
        ptr_ = nullptr;
        if (old) old->Release();
    }

    T* Get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    T* ptr_;
};

// Makes a new object (count 1) and hands that reference to the holder.
template <class T, class... Args>
RefPtr<T> MakeRef(Args&&... args) {
    return RefPtr<T>::Attach(new T(std::forward<Args>(args)...));
}

}  // namespace taskmgr
}  // namespace cf
