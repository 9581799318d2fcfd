#include "zywin/core/ZyBmpPool.h"

#include "zywin/core/ZyResManager.h"

ZyBmpPool& ZyBmpPool::Instance() {
    static ZyBmpPool* instance = new ZyBmpPool;
    return *instance;
}

ZyBmpPool::~ZyBmpPool() { Clear(); }

HBITMAP ZyBmpPool::GetBitmap(UINT id) {
    auto it = bitmaps_.find(id);
    if (it != bitmaps_.end()) return it->second;
    HBITMAP bitmap = nullptr;
    if (!ZyResManager::Instance().LoadBmpResource(id, bitmap)) return nullptr;
    bitmaps_[id] = bitmap;
    return bitmap;
}

void ZyBmpPool::Clear() {
    for (auto& entry : bitmaps_) DeleteObject(entry.second);
    bitmaps_.clear();
}
