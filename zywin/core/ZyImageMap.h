#pragma once
// Resource id -> GDI+ image, owning the images; the cache of the image pools.
#include <windows.h>

#include <unordered_map>

namespace Gdiplus {
class Image;
}

class ZyImageMap {
public:
    using Loader = Gdiplus::Image* (*)(UINT id);

    ZyImageMap() = default;
    ~ZyImageMap() { Clear(); }
    ZyImageMap(const ZyImageMap&) = delete;
    ZyImageMap& operator=(const ZyImageMap&) = delete;

    Gdiplus::Image* Find(UINT id) const;
    // The cached image, else what `load` gives, cached only when it gives one.
    Gdiplus::Image* GetOrLoad(UINT id, Loader load);
    void Put(UINT id, Gdiplus::Image* image);
    // Deletes every image.
    void Clear();

private:
    std::unordered_map<UINT, Gdiplus::Image*> images_;
};
