#pragma once
// GDI+ images of "jpg" resources, decoded once per id and kept until Clear.
#include <windows.h>

#include <string>

#include "zywin/core/ZyImageMap.h"

namespace Gdiplus {
class Image;
}

class ZyJpgPool {
public:
    static ZyJpgPool& Instance();

    // The image of the resource, or null when there is none (not cached then).
    Gdiplus::Image* GetJpg(UINT id);
    // Decoding without the cache; the caller owns the result. `refused` and `forNow` as
    // for ZyPngPool::LoadPng.
    static Gdiplus::Image* LoadJpg(UINT id, bool* refused = nullptr, std::wstring* forNow = nullptr);

    void Clear();

private:
    ZyJpgPool() = default;
    ~ZyJpgPool();

    ZyImageMap images_;
};
