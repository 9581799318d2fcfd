#include "zywin/core/ZyPngPool.h"

#include <string>
#include <vector>

#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/DpiImageFile.h"
#include "zywin/core/DpiScaleRules.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageFile.h"
#include "zywin/core/ZyImagePixelBudget.h"
#include "zywin/core/ZyImageStream.h"
#include "zywin/core/ZyResManager.h"

namespace {

// A state width the skins may name for an image of this width: two or more states.
bool CutsStrip(UINT width, int stateWidth) {
    return stateWidth > 0 && static_cast<UINT>(stateWidth) < width && width % static_cast<UINT>(stateWidth) == 0;
}

// "a strip of 4 states", "strips of 2 or 4 states".
std::wstring Strips(const std::set<unsigned>& counts) {
    std::wstring text = counts.size() == 1 ? L"a strip of " : L"strips of ";
    const std::vector<unsigned> list(counts.begin(), counts.end());
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += i + 1 == list.size() ? L" or " : L", ";
        text += std::to_wstring(list[i]);
    }
    return text + L" states";
}

// The limits of a variant at `factor` of a resource image of width x height, drawn at its
// own size: each side times the factor, rounded down or up; and for each strip the skins
// cut the image into (a state width dividing the width in two or more states), the strip
// drawn state by state: the state's width times the factor rounded down or up, as many
// times as there are states. The factor counts as the settings list it (DpiScaleRules).
ZyImageLimits VariantLimits(UINT width, UINT height, double factor, const std::set<int>* stateWidths) {
    ZyImageLimits limits = ZyImagePixelBudget::Instance().Limits();
    limits.minWidth = DpiScaleRules::SideAtRate(width, factor, false);
    limits.maxWidth = DpiScaleRules::SideAtRate(width, factor, true);
    limits.minHeight = DpiScaleRules::SideAtRate(height, factor, false);
    limits.maxHeight = DpiScaleRules::SideAtRate(height, factor, true);
    std::set<unsigned> counts;
    if (stateWidths) {
        for (int stateWidth : *stateWidths) {
            if (!CutsStrip(width, stateWidth)) continue;
            const unsigned state = static_cast<unsigned>(stateWidth);
            counts.insert(width / state);
            for (bool up : {false, true}) {
                const unsigned strip = width / state * DpiScaleRules::SideAtRate(state, factor, up);
                if (!limits.AllowsWidth(strip)) limits.otherWidths.push_back(strip);
            }
        }
    }
    limits.sidesBound = L"the " + std::to_wstring(width) + L" x " + std::to_wstring(height) + L" resource image at " +
                        DpiScaleRules::RateText(factor) + (counts.empty() ? L"" : L", " + Strips(counts));
    return limits;
}

// The key of a variant among the failures of the moment.
std::wstring VariantKey(UINT id) { return L"png variant " + std::to_wstring(id); }

}  // namespace

ZyPngPool& ZyPngPool::Instance() {
    static ZyPngPool* instance = new ZyPngPool;
    return *instance;
}

ZyPngPool::~ZyPngPool() { Clear(); }

Gdiplus::Image* ZyPngPool::GetPng(UINT id) { return images_.GetOrLoad(id, LoadPng); }

Gdiplus::Image* ZyPngPool::GetDpiPng(UINT id, double* factor, bool* forNow) {
    if (forNow) *forNow = false;
    if (Gdiplus::Image* cached = dpiImages_.Find(id)) {
        if (factor) *factor = dpiFactors_[id];
        return cached;
    }
    // A variant the pools had no room for stays refused until Clear.
    if (dpiImages_.IsRefused(id)) return nullptr;
    const std::wstring key = VariantKey(id);
    if (!failures_.MayAsk(key)) {
        if (forNow) *forNow = true;
        return nullptr;
    }
    double found = 1.0;
    std::wstring passing;
    Gdiplus::Image* image = LoadDpiPng(id, &found, &passing);
    if (!image && !passing.empty()) {
        failures_.Failed(key, passing);
        if (forNow) *forNow = true;
        return nullptr;
    }
    failures_.Forget(key);
    if (!image || !dpiImages_.Put(id, image)) return nullptr;
    dpiFactors_[id] = found;
    if (factor) *factor = found;
    return image;
}

void ZyPngPool::AddStateWidth(UINT id, int stateWidth) {
    if (stateWidth > 0) stateWidths_[id].insert(stateWidth);
}

Gdiplus::Image* ZyPngPool::LoadPng(UINT id, bool* refused, std::wstring* forNow) {
    CStringA bytes;
    if (!ZyResManager::Instance().LoadResourceData(id, L"png", bytes)) return nullptr;
    return ZyImageStream::DecodeOwned(bytes, refused, ZyImageStream::ResourceName(L"png", id).c_str(),
                                      ZyImagePixelBudget::Instance().Limits(DpiAwarenessMgr::Instance().GetScale()),
                                      forNow);
}

Gdiplus::Image* ZyPngPool::LoadDpiPng(UINT id, double* factor, std::wstring* forNow) {
    Gdiplus::Image* resource = GetPng(id);
    const UINT width = resource ? resource->GetWidth() : 0, height = resource ? resource->GetHeight() : 0;
    if (width == 0 || height == 0) return nullptr;
    CString path;
    if (!FindDpiImageFile(DpiAwarenessMgr::GetExeBaseName(), id, path, factor)) return nullptr;
    auto strips = stateWidths_.find(id);
    const ZyImageLimits limits =
        VariantLimits(width, height, *factor, strips != stateWidths_.end() ? &strips->second : nullptr);
    return ZyImageFile::Decode(path.GetString(), limits, forNow);
}

void ZyPngPool::Clear() {
    images_.Clear();
    dpiImages_.Clear();
    dpiFactors_.clear();
    stateWidths_.clear();
    failures_.Clear();
}
