#include "zywin/core/ZyPngPool.h"

#include "zywin/core/DpiImageFile.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageStream.h"
#include "zywin/core/ZyResManager.h"

ZyPngPool& ZyPngPool::Instance() {
    static ZyPngPool* instance = new ZyPngPool;
    return *instance;
}

ZyPngPool::~ZyPngPool() { Clear(); }

Gdiplus::Image* ZyPngPool::GetPng(UINT id) {
    auto it = images_.find(id);
    if (it != images_.end()) return it->second;
    Gdiplus::Image* image = LoadPng(id);
    if (image) images_[id] = image;
    return image;
}

Gdiplus::Image* ZyPngPool::GetDpiPng(UINT id, double* factor) {
    auto it = dpiImages_.find(id);
    if (it != dpiImages_.end()) {
        if (factor) *factor = dpiFactors_[id];
        return it->second;
    }
    double found = 1.0;
    Gdiplus::Image* image = LoadDpiPng(id, &found);
    if (!image) return nullptr;
    dpiImages_[id] = image;
    dpiFactors_[id] = found;
    if (factor) *factor = found;
    return image;
}

Gdiplus::Image* ZyPngPool::LoadPng(UINT id) {
    CStringA bytes;
    if (!ZyResManager::Instance().LoadResourceData(id, L"png", bytes)) return nullptr;
    return ZyImageStream::DecodeOwned(bytes.GetString(), static_cast<size_t>(bytes.GetLength()));
}

Gdiplus::Image* ZyPngPool::LoadDpiPng(UINT id, double* factor) {
    CStringA bytes;
    if (!LoadDpiImageFile(id, bytes, factor)) return nullptr;
    return ZyImageStream::DecodeOwned(bytes.GetString(), static_cast<size_t>(bytes.GetLength()));
}

void ZyPngPool::Clear() {
    for (auto& entry : images_) delete entry.second;
    for (auto& entry : dpiImages_) delete entry.second;
    images_.clear();
    dpiImages_.clear();
    dpiFactors_.clear();
}
