#include "zywin/core/ZyImageMap.h"

#include "zywin/core/ZyGdiplus.h"

Gdiplus::Image* ZyImageMap::Find(UINT id) const {
    auto it = images_.find(id);
    return it != images_.end() ? it->second : nullptr;
}

Gdiplus::Image* ZyImageMap::GetOrLoad(UINT id, Loader load) {
    if (Gdiplus::Image* cached = Find(id)) return cached;
    Gdiplus::Image* image = load(id);
    if (image) images_[id] = image;
    return image;
}

void ZyImageMap::Put(UINT id, Gdiplus::Image* image) {
    Gdiplus::Image*& slot = images_[id];
    if (slot != image) delete slot;
    slot = image;
}

void ZyImageMap::Clear() {
    for (auto& entry : images_) delete entry.second;
    images_.clear();
}
