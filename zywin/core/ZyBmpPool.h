#pragma once
// GDI bitmaps of bitmap resources, loaded once per id and kept until Clear; their pixels
// count against the pools' budget (ZyImagePixelBudget). A bitmap whose header declares a
// size past the limits of a pooled image is refused before it is loaded, and remembered
// until Clear.
#include <windows.h>

#include <unordered_map>
#include <unordered_set>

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
    std::unordered_set<UINT> refused_;
};
