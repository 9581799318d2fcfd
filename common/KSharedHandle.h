#pragma once
// Shared holder of one kernel handle: copies share a heap cell for the handle and a
// heap counter; the last holder to let go closes the handle.
#include <windows.h>

class KSharedHandle {
public:
    KSharedHandle() : cell_(nullptr), count_(nullptr) {}
    // Takes over the handle (null or INVALID_HANDLE_VALUE give an empty holder).
    explicit KSharedHandle(HANDLE handle);
    KSharedHandle(const KSharedHandle& other);
    KSharedHandle& operator=(const KSharedHandle& other);
    ~KSharedHandle() { Reset(); }

    HANDLE Get() const { return cell_ ? *cell_ : nullptr; }
    bool Empty() const { return cell_ == nullptr; }
    void Reset();
    void Swap(KSharedHandle& other);

private:
    HANDLE* cell_;
    volatile LONG* count_;
};
