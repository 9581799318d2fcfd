/*
 * Loads an image once per id and hands the same pointer out until Clear or a replacement deletes
 * it. GetOrLoad asks the cache, then the refusals, then the retry memo, and only then the loader;
 * Put charges the shared budget before it keeps the result. Callers borrow the pointers and must
 * not delete them.
 */
#include "zywin/core/ZyImageMap.h"

#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImagePixelBudget.h"

Gdiplus::Image* ZyImageMap::Find(UINT id) const {
    auto it = images_.find(id);
    return it != images_.end() ? it->second : nullptr;
}

Gdiplus::Image* ZyImageMap::GetOrLoad(UINT id, Loader load) {
    if (Gdiplus::Image* cached = Find(id)) return cached;
    if (IsRefused(id)) return nullptr;
    const std::wstring key = std::to_wstring(id);
    if (!failures_.MayAsk(key)) return nullptr;
    bool refused = false;
    std::wstring passing;
    Gdiplus::Image* image = load(id, &refused, &passing);
    if (!passing.empty()) {
        failures_.Failed(key, passing);
        return nullptr;
    }
    failures_.Forget(key);
    if (image && !Put(id, image)) return nullptr;
    if (!image && refused) Refuse(id);
    return image;
}

bool ZyImageMap::Put(UINT id, Gdiplus::Image* image) {
    ZyImagePixelBudget& budget = ZyImagePixelBudget::Instance();
    auto it = images_.find(id);
    // Without this, putting an image back under its own id would delete it and keep the dead
    // pointer.
    if (it != images_.end() && it->second == image) return true;
    // The new image is charged while the old one is still counted, so a replacement needs room for
    // both.
    if (!budget.Charge(ZyImagePixelBudget::PixelsOf(image))) {
        delete image;
        Refuse(id);
        return false;
    }
    Gdiplus::Image*& slot = images_[id];
    // A new slot holds null, which counts as 0 pixels and is harmless to delete.
    budget.Refund(ZyImagePixelBudget::PixelsOf(slot));
    delete slot;
    slot = image;
    return true;
}

void ZyImageMap::Clear() {
    for (auto& entry : images_) {
        ZyImagePixelBudget::Instance().Refund(ZyImagePixelBudget::PixelsOf(entry.second));
        delete entry.second;
    }
    images_.clear();
    refused_.clear();
    failures_.Clear();
}
