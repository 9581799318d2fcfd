#include "zywin/core/ZyBmpPool.h"

#include "Log.h"
#include "zywin/core/ZyImagePixelBudget.h"
#include "zywin/core/ZyResManager.h"

namespace {

unsigned long long PixelsOf(HBITMAP bitmap) {
    BITMAP bm = {};
    if (!bitmap || GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm)) return 0;
    return static_cast<unsigned long long>(bm.bmWidth) * static_cast<unsigned long long>(bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight);
}

}  // namespace

ZyBmpPool& ZyBmpPool::Instance() {
    static ZyBmpPool* instance = new ZyBmpPool;
    return *instance;
}

ZyBmpPool::~ZyBmpPool() { Clear(); }

HBITMAP ZyBmpPool::GetBitmap(UINT id) {
    auto it = bitmaps_.find(id);
    if (it != bitmaps_.end()) return it->second;
    if (refused_.count(id)) return nullptr;
    HBITMAP bitmap = nullptr;
    if (!ZyResManager::Instance().LoadBmpResource(id, bitmap)) return nullptr;
    // The system decodes bitmap resources itself: what they hold counts once they are had.
    const unsigned long long pixels = PixelsOf(bitmap);
    if (!ZyImagePixelBudget::Instance().Charge(pixels)) {
        LOG_WARNING << L"image bitmap resource " << id << L" refused: " << pixels
                    << L" pixels, more than the image pools have left";
        DeleteObject(bitmap);
        refused_.insert(id);
        return nullptr;
    }
    bitmaps_[id] = bitmap;
    return bitmap;
}

void ZyBmpPool::Clear() {
    for (auto& entry : bitmaps_) {
        ZyImagePixelBudget::Instance().Refund(PixelsOf(entry.second));
        DeleteObject(entry.second);
    }
    bitmaps_.clear();
    refused_.clear();
}
