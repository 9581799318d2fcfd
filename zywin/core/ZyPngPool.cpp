#include "zywin/core/ZyPngPool.h"

#include <cmath>
#include <string>

#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/DpiImageFile.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageFile.h"
#include "zywin/core/ZyImagePixelBudget.h"
#include "zywin/core/ZyImageStream.h"
#include "zywin/core/ZyResManager.h"

namespace {

// A side of the resource image times the factor, rounded down (`up` false) or up. The
// factors are those of the variants' folders, printed with one decimal: counted in tenths,
// so that 2 x 1.5 is 3 however the factor is stored.
unsigned VariantSide(UINT side, double factor, bool up) {
    const unsigned long long tenths =
        static_cast<unsigned long long>(side) * static_cast<unsigned long long>(std::lround(factor * 10));
    return static_cast<unsigned>((tenths + (up ? 9 : 0)) / 10);
}

// The limits of a variant at `factor` of a resource image of width x height: that size,
// drawn at its own size.
ZyImageLimits VariantLimits(UINT width, UINT height, double factor) {
    ZyImageLimits limits = ZyImagePixelBudget::Instance().Limits();
    limits.minWidth = VariantSide(width, factor, false);
    limits.maxWidth = VariantSide(width, factor, true);
    limits.minHeight = VariantSide(height, factor, false);
    limits.maxHeight = VariantSide(height, factor, true);
    CString rate;
    rate.Format(L"%.1f", factor);
    limits.sidesBound = L"the " + std::to_wstring(width) + L" x " + std::to_wstring(height) + L" resource image at " +
                        rate.GetString();
    return limits;
}

}  // namespace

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
    double found = 1.0;
    Gdiplus::Image* image = LoadDpiPng(id, &found);
    if (!image || !dpiImages_.Put(id, image)) return nullptr;
    dpiFactors_[id] = found;
    if (factor) *factor = found;
    return image;
}

Gdiplus::Image* ZyPngPool::LoadPng(UINT id, bool* refused) {
    CStringA bytes;
    if (!ZyResManager::Instance().LoadResourceData(id, L"png", bytes)) return nullptr;
    return ZyImageStream::DecodeOwned(bytes, refused, ZyImageStream::ResourceName(L"png", id).c_str(),
                                      ZyImagePixelBudget::Instance().Limits(DpiAwarenessMgr::Instance().GetScale()));
}

Gdiplus::Image* ZyPngPool::LoadDpiPng(UINT id, double* factor) {
    Gdiplus::Image* resource = Instance().GetPng(id);
    const UINT width = resource ? resource->GetWidth() : 0, height = resource ? resource->GetHeight() : 0;
    if (width == 0 || height == 0) return nullptr;
    CString path;
    double found = 1.0;
    if (!FindDpiImageFile(DpiAwarenessMgr::GetExeBaseName(), id, path, &found)) return nullptr;
    Gdiplus::Image* image = ZyImageFile::Decode(path.GetString(), VariantLimits(width, height, found));
    if (image && factor) *factor = found;
    return image;
}

void ZyPngPool::Clear() {
    images_.Clear();
    dpiImages_.Clear();
    dpiFactors_.clear();
}
