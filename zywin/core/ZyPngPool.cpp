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

Gdiplus::Image* ZyPngPool::GetPng(UINT id) { return images_.GetOrLoad(id, LoadPng); }

Gdiplus::Image* ZyPngPool::GetDpiPng(UINT id, double* factor) {
    if (Gdiplus::Image* cached = dpiImages_.Find(id)) {
        if (factor) *factor = dpiFactors_[id];
        return cached;
    }
    if (dpiImages_.IsRefused(id)) return nullptr;
    double found = 1.0;
    bool refused = false;
    Gdiplus::Image* image = LoadDpiPng(id, &found, &refused);
    if (refused) dpiImages_.Refuse(id);
    if (!image) return nullptr;
    dpiImages_.Put(id, image);
    dpiFactors_[id] = found;
    if (factor) *factor = found;
    return image;
}

Gdiplus::Image* ZyPngPool::LoadPng(UINT id, bool* refused) {
    CStringA bytes;
    if (!ZyResManager::Instance().LoadResourceData(id, L"png", bytes)) return nullptr;
    return ZyImageStream::DecodeOwned(bytes, refused);
}

Gdiplus::Image* ZyPngPool::LoadDpiPng(UINT id, double* factor, bool* refused) {
    CStringA bytes;
    if (!LoadDpiImageFile(id, bytes, factor)) return nullptr;
    return ZyImageStream::DecodeOwned(bytes, refused);
}

void ZyPngPool::Clear() {
    images_.Clear();
    dpiImages_.Clear();
    dpiFactors_.clear();
}
