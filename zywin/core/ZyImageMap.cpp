#include "zywin/core/ZyImageMap.h"

#include "zywin/core/ZyGdiplus.h"

Gdiplus::Image* ZyImageMap::Find(UINT id) const {
    auto it = images_.find(id);
    return it != images_.end() ? it->second : nullptr;
}

Gdiplus::Image* ZyImageMap::GetOrLoad(UINT id, Loader load) {
    if (Gdiplus::Image* cached = Find(id)) return cached;
    if (IsRefused(id)) return nullptr;
    bool refused = false;
    Gdiplus::Image* image = load(id, &refused);
    if (image) images_[id] = image;
    if (!image && refused) Refuse(id);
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
    refused_.clear();
}
