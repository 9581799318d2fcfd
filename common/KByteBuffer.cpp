/*
 * Appends into one heap block that Grow replaces by a larger copy, so pointers from Begin no
 * longer hold after an Append that grew.
 */
#include "KByteBuffer.h"

#include <cstdlib>
#include <cstring>

KByteBuffer::~KByteBuffer() { free(begin_); }

bool KByteBuffer::Append(const void* data, size_t size) {
    if (size == 0) return true;
    if (!data) return false;
    if (size >= static_cast<size_t>(capacityEnd_ - end_) && !Grow(size)) return false;
    memcpy(end_, data, size);
    end_ += size;
    return true;
}

bool KByteBuffer::Grow(size_t extra) {
    size_t used = Size();
    if (extra > kMaxCapacity - used) return false;
    // Rounds up to a number ending in 0xF. With 10 of 15 bytes used, 5 more give needed 15 and
    // grown 22, so 22 is taken.
    size_t needed = (used + extra) | 0xF;
    size_t capacity = Capacity();
    size_t grown = capacity + capacity / 2;
    size_t next = needed > grown ? needed : grown;
    if (next > kMaxCapacity) next = kMaxCapacity;
    BYTE* block = static_cast<BYTE*>(malloc(next));
    if (!block) return false;
    if (used) memcpy(block, begin_, used);
    free(begin_);
    begin_ = block;
    end_ = block + used;
    capacityEnd_ = block + next;
    return true;
}
