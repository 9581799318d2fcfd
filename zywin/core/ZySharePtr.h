#pragma once
// Shared owner of an object that knows nothing of reference counting: the count lives
// in its own block. The last owner deletes the object (through its virtual destructor
// when it has one) and the count.
//
// A copy joins only while the count is still above 0; copying from an owner whose
// object is being deleted on another thread yields an empty pointer, never a dangling one.
#include <windows.h>

#include <utility>

template <class T>
class ZySharePtr {
public:
    ZySharePtr() : m_ptr(nullptr), m_count(nullptr) {}
    // Takes ownership of a new object (null gives an empty pointer).
    explicit ZySharePtr(T* p) : m_ptr(p), m_count(p ? new LONG(1) : nullptr) {}
    ZySharePtr(const ZySharePtr& other) : m_ptr(nullptr), m_count(nullptr) { Join(other.m_ptr, other.m_count); }
    ZySharePtr(ZySharePtr&& other) noexcept : m_ptr(other.m_ptr), m_count(other.m_count) {
        other.m_ptr = nullptr;
        other.m_count = nullptr;
    }
    // A pointer to a derived object shared as its base.
    template <class U>
    ZySharePtr(const ZySharePtr<U>& other) : m_ptr(nullptr), m_count(nullptr) {
        Join(other.m_ptr, other.m_count);
    }
    ~ZySharePtr() { Release(); }

    ZySharePtr& operator=(const ZySharePtr& other) {
        if (this != &other) {
            ZySharePtr copy(other);
            Swap(copy);
        }
        return *this;
    }
    ZySharePtr& operator=(ZySharePtr&& other) noexcept {
        if (this != &other) {
            Release();
            Swap(other);
        }
        return *this;
    }

    // Drops this owner's share; both pointers are cleared in every case.
    void Release() {
        T* p = m_ptr;
        volatile LONG* count = m_count;
        m_ptr = nullptr;
        m_count = nullptr;
        if (count && InterlockedDecrement(count) == 0) {
            delete p;
            delete count;
        }
    }

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    // Owners sharing the object (0 for an empty pointer).
    LONG UseCount() const { return m_count ? InterlockedCompareExchange(m_count, 0, 0) : 0; }

    void Swap(ZySharePtr& other) {
        std::swap(m_ptr, other.m_ptr);
        std::swap(m_count, other.m_count);
    }

private:
    template <class U>
    friend class ZySharePtr;

    // Adds one to the count unless it already reached 0.
    template <class U>
    void Join(U* p, volatile LONG* count) {
        if (!count) return;
        for (LONG seen = InterlockedCompareExchange(count, 0, 0); seen > 0;) {
            LONG before = InterlockedCompareExchange(count, seen + 1, seen);
            if (before == seen) {
                m_ptr = p;
                m_count = count;
                return;
            }
            seen = before;
        }
    }

    T* m_ptr;
    volatile LONG* m_count;
};

template <class T, class... Args>
ZySharePtr<T> MakeZyShare(Args&&... args) {
    return ZySharePtr<T>(new T(std::forward<Args>(args)...));
}
