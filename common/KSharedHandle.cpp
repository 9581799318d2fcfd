/*
 * Shares a handle through two heap cells, the handle and its count. In each holder both pointers
 * are set or both are null. The count changes by interlocked calls, so copies may live in
 * different threads, but one holder used by several threads needs a lock of its own.
 */
#include "KSharedHandle.h"

#include <new>
#include <utility>

KSharedHandle::KSharedHandle(HANDLE handle) : cell_(nullptr), count_(nullptr) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return;
    cell_ = new (std::nothrow) HANDLE(handle);
    count_ = new (std::nothrow) LONG(1);
    if (!cell_ || !count_) {
        // Nothing can share it: close it now rather than leak it.
        delete cell_;
        delete count_;
        cell_ = nullptr;
        count_ = nullptr;
        CloseHandle(handle);
    }
}

KSharedHandle::KSharedHandle(const KSharedHandle& other) : cell_(other.cell_), count_(other.count_) {
    if (count_) InterlockedIncrement(count_);
}

KSharedHandle& KSharedHandle::operator=(const KSharedHandle& other) {
    // The copy adds its share before the old one is dropped, so assigning a holder to itself
    // cannot bring the count to zero.
    KSharedHandle copy(other);
    Swap(copy);
    return *this;
}

void KSharedHandle::Reset() {
    if (count_ && InterlockedDecrement(count_) == 0) {
        CloseHandle(*cell_);
        delete cell_;
        delete const_cast<LONG*>(count_);
    }
    cell_ = nullptr;
    count_ = nullptr;
}

void KSharedHandle::Swap(KSharedHandle& other) {
    std::swap(cell_, other.cell_);
    std::swap(count_, other.count_);
}
