#include "zywin/core/ZyJpgPool.h"

#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageStream.h"
#include "zywin/core/ZyPngPool.h"
#include "zywin/core/ZyResManager.h"

ZyJpgPool& ZyJpgPool::Instance() {
    // GDI+ is started by the PNG pool.
    ZyPngPool::Instance();
    static ZyJpgPool* instance = new ZyJpgPool;
    return *instance;
}

ZyJpgPool::~ZyJpgPool() { Clear(); }

Gdiplus::Image* ZyJpgPool::GetJpg(UINT id) {
    auto it = images_.find(id);
    if (it != images_.end()) return it->second;
    Gdiplus::Image* image = LoadJpg(id);
    if (image) images_[id] = image;
    return image;
}

Gdiplus::Image* ZyJpgPool::LoadJpg(UINT id) {
    CStringA bytes;
    if (!ZyResManager::Instance().LoadResourceData(id, L"jpg", bytes)) return nullptr;
    return ZyImageStream::DecodeOwned(bytes.GetString(), static_cast<size_t>(bytes.GetLength()));
}

void ZyJpgPool::Clear() {
    for (auto& entry : images_) delete entry.second;
    images_.clear();
}
