#pragma once
// GDI bitmaps of bitmap resources, loaded once per id and kept until Clear.
#include <windows.h>

#include <unordered_map>

class ZyBmpPool {
public:
    static ZyBmpPool& Instance();

    // The bitmap of the resource, or null when there is none (not cached then). The
    // pool keeps the handle.
    HBITMAP GetBitmap(UINT id);
    // Deletes every bitmap.
    void Clear();

private:
    ZyBmpPool() = default;
    ~ZyBmpPool();

    std::unordered_map<UINT, HBITMAP> bitmaps_;
};
