#pragma once
// Growable byte buffer of the bundle's serialised form. Growth keeps appends cheap:
// at least half the old capacity more, never beyond 0x7FFFFFFF bytes.
#include <windows.h>

#include <cstddef>

class KByteBuffer {
public:
    static const size_t kMaxCapacity = 0x7FFFFFFF;

    KByteBuffer() : begin_(nullptr), end_(nullptr), capacityEnd_(nullptr) {}
    ~KByteBuffer();
    KByteBuffer(const KByteBuffer&) = delete;
    KByteBuffer& operator=(const KByteBuffer&) = delete;

    // False (and nothing appended) when the buffer would pass its largest size or
    // memory runs out.
    bool Append(const void* data, size_t size);
    // Empties the buffer; the memory is kept for the next content.
    void Clear() { end_ = begin_; }

    BYTE* Begin() { return begin_; }
    const BYTE* Begin() const { return begin_; }
    size_t Size() const { return static_cast<size_t>(end_ - begin_); }
    size_t Capacity() const { return static_cast<size_t>(capacityEnd_ - begin_); }

private:
    bool Grow(size_t needed);

    BYTE* begin_;
    BYTE* end_;
    BYTE* capacityEnd_;
};
