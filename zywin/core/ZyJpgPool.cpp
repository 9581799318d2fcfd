/*
 * Gives jpg resources a cache by passing LoadJpg to the image map as its loader; the map decides
 * whether to call it. Each load takes its limits from the budget at that moment, so images already
 * pooled reduce what the next may hold.
 */
#include "zywin/core/ZyJpgPool.h"

#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImagePixelBudget.h"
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

Gdiplus::Image* ZyJpgPool::GetJpg(UINT id) { return images_.GetOrLoad(id, LoadJpg); }

Gdiplus::Image* ZyJpgPool::LoadJpg(UINT id, bool* refused, std::wstring* forNow) {
    CStringA bytes;
    // A missing resource is not marked refused, so the next request looks for it again.
    if (!ZyResManager::Instance().LoadResourceData(id, L"jpg", bytes)) return nullptr;
    return ZyImageStream::DecodeOwned(bytes, refused, ZyImageStream::ResourceName(L"jpg", id).c_str(),
                                      ZyImagePixelBudget::Instance().Limits(), forNow);
}

void ZyJpgPool::Clear() { images_.Clear(); }
