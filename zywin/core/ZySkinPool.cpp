/*
 * Hands out copies of skin bitmaps and decodes an image on first demand. Both getters go through
 * Take, which asks refused_ and failures_ whether a try makes sense, then gets the bitmap from
 * Pooled; that decodes into decoded_ and lets Made turn the image into a bitmap, which Keep
 * charges and stores. Two outcomes stay apart all the way: an empty failure text means a final
 * answer, a filled one a passing failure to try again.
 */
#include "zywin/core/ZySkinPool.h"

#include <cwctype>
#include <memory>

#include "Log.h"
#include "PathHelpers.h"
#include "zywin/core/CZyBitmap.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageFile.h"
#include "zywin/core/ZyImagePixelBudget.h"
#include "zywin/core/ZyImageStream.h"
#include "zywin/core/ZyResManager.h"

namespace {

// Names that differ only in case share one entry; a null text becomes the empty one.
std::wstring Lower(const wchar_t* text) {
    std::wstring out = text ? text : L"";
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

// Files and resources are pooled apart, so two skins naming different files (or a file
// and a resource of the same id) never share a bitmap.
std::wstring FileKey(const CString& fileName) { return L"file:" + Lower(fileName.GetString()); }

// `type` is read as text, so it must be null or a real string, not an integer resource type. Type
// "PNG" with id 12 gives "res:png:12".
std::wstring ResourceKey(UINT id, const wchar_t* type) {
    return L"res:" + Lower(type) + L":" + std::to_wstring(id);
}

std::wstring Pixels(int width, int height) { return std::to_wstring(width) + L" x " + std::to_wstring(height); }

}  // namespace

ZySkinPool& ZySkinPool::Instance() {
    static ZySkinPool* instance = new ZySkinPool;
    return *instance;
}

ZySkinPool::ZySkinPool() : baseDir_(GetModuleDir(nullptr)) {}

ZySkinPool::~ZySkinPool() { Clear(); }

bool ZySkinPool::CopyOut(const CZyBitmap& pooled, CZyBitmap& bitmap) {
    CZyBitmap copy;
    if (!copy.CreateDib(pooled.GetWidth(), pooled.GetHeight())) return false;
    copy.CopyFrom(pooled.GetWidth(), pooled.GetHeight(), pooled.GetBitmap(), pooled.GetWidth(), pooled.GetHeight());
    bitmap.Swap(copy);
    return true;
}

// When the resource cannot be loaded, null comes back with `refused` unset, so the key is not put
// into refused_ and can be looked up again.
Gdiplus::Image* ZySkinPool::DecodeResource(UINT id, const wchar_t* type, const std::wstring& name, bool* refused,
                                           std::wstring* forNow) {
    CStringA bytes;
    if (!ZyResManager::Instance().LoadResourceData(id, type, bytes)) return nullptr;
    std::unique_ptr<Gdiplus::Image> image(
        ZyImageStream::DecodeOwned(bytes, refused, name.c_str(), ZyImagePixelBudget::Instance().Limits(), forNow));
    // Bytes that do not decode give an image of no size: remembered as refused bytes are.
    if (image && image->GetWidth() == 0) {
        *refused = true;
        return nullptr;
    }
    return image.release();
}

// Clear refunds width times height again, so a pooled bitmap must keep its size. The key must not
// be in bitmaps_ yet, since the assignment would drop the old pointer without deleting it; Pooled
// checks this first. A 200 x 100 bitmap charges 20000 pixels, multiplied in 64 bits so that large
// sizes do not overflow.
CZyBitmap* ZySkinPool::Keep(const std::wstring& key, std::unique_ptr<CZyBitmap> bitmap) {
    const unsigned long long pixels = static_cast<unsigned long long>(bitmap->GetWidth()) * bitmap->GetHeight();
    if (!ZyImagePixelBudget::Instance().Charge(pixels)) {
        LOG_WARNING << L"image " << key.c_str() << L" refused: " << pixels << L" pixels, more than the image pools have left";
        return nullptr;
    }
    return bitmaps_[key] = bitmap.release();
}

// The image at its own size, as the limits it was decoded within let every image be; a
// bitmap the system did not give all the same (no memory) is made at a later attempt.
CZyBitmap* ZySkinPool::Made(const std::wstring& key, const std::wstring& name, Gdiplus::Image& image,
                            std::wstring* forNow) {
    std::unique_ptr<CZyBitmap> bitmap(new CZyBitmap);
    if (bitmap->CreateFromImage(&image)) {
        // `image` lives in this entry and is destroyed here, so it must not be used afterwards.
        decoded_.erase(key);
        if (CZyBitmap* kept = Keep(key, std::move(bitmap))) return kept;
    } else {
        // Built before the erase below, since it reads the image's size.
        const std::wstring none = L" no bitmap of its " +
                                  Pixels(static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight())) +
                                  L" pixels";
        // Not refused for its size: the image stays in decoded_, and the next attempt starts from
        // it without decoding again.
        if (!bitmap->SizeRefused()) {
            *forNow = L"image " + name + L" not drawn for now:" + none;
            return nullptr;
        }
        decoded_.erase(key);
        LOG_WARNING << L"image " << name << L" not drawn:" << none;
    }
    // Reached when the budget or the size refuses the bitmap; `forNow` stays empty, so Take treats
    // the answer as final.
    refused_.insert(key);
    return nullptr;
}

CZyBitmap* ZySkinPool::Pooled(const std::wstring& key, const std::wstring& name, const Decoder& decode,
                              std::wstring* forNow) {
    auto pooled = bitmaps_.find(key);
    if (pooled != bitmaps_.end()) return pooled->second;
    std::unique_ptr<Gdiplus::Image>& image = decoded_[key];
    bool refused = false;
    if (!image) image.reset(decode(forNow, &refused));
    if (image) return Made(key, name, *image, forNow);
    decoded_.erase(key);
    if (refused) refused_.insert(key);
    return nullptr;
}

bool ZySkinPool::Take(const std::wstring& key, const std::wstring& name, const Decoder& decode, CZyBitmap& bitmap,
                      bool* forNow) {
    *forNow = false;
    if (refused_.count(key)) return false;
    if (!failures_.MayAsk(key)) {
        *forNow = true;
        return false;
    }
    std::wstring passing;
    const CZyBitmap* pooled = Pooled(key, name, decode, &passing);
    if (pooled && !CopyOut(*pooled, bitmap))
        passing = L"image " + name + L" not drawn for now: no copy of its " +
                  Pixels(pooled->GetWidth(), pooled->GetHeight()) + L" pixels";
    // Without a failure text the answer is final, even a null one, so the retry record is dropped.
    if (passing.empty()) {
        failures_.Forget(key);
        return pooled != nullptr;
    }
    failures_.Failed(key, passing);
    *forNow = true;
    return false;
}

bool ZySkinPool::GetSkinFileBitmap(const CString& fileName, CZyBitmap& bitmap, bool* forNow) {
    *forNow = false;
    if (fileName.IsEmpty()) return false;
    const CString path = baseDir_ + fileName;
    auto decode = [&path](std::wstring* passing, bool*) {
        return ZyImageFile::Decode(path.GetString(), ZyImagePixelBudget::Instance().Limits(), passing);
    };
    return Take(FileKey(fileName), ZyImageFile::LogName(path.GetString()).GetString(), decode, bitmap, forNow);
}

bool ZySkinPool::GetSkinBitmap(UINT id, const CString& fileName, CZyBitmap& bitmap, const wchar_t* type,
                               bool* fileForNow) {
    bool forNow = false;
    const bool fromFile = GetSkinFileBitmap(fileName, bitmap, &forNow);
    // Passed on before the resource's Take overwrites `forNow`.
    if (fileForNow) *fileForNow = forNow;
    if (fromFile) return true;
    const std::wstring name = ZyImageStream::ResourceName(type, id);
    auto decode = [&](std::wstring* passing, bool* refused) { return DecodeResource(id, type, name, refused, passing); };
    Take(ResourceKey(id, type), name, decode, bitmap, &forNow);
    // The bitmap itself decides, not Take's answer: one the caller brought along also counts when
    // both sources give nothing.
    return !bitmap.IsNull();
}

void ZySkinPool::Clear() {
    for (auto& entry : bitmaps_) {
        // The refund needs the size, so it comes before the delete.
        ZyImagePixelBudget::Instance().Refund(static_cast<unsigned long long>(entry.second->GetWidth()) *
                                              entry.second->GetHeight());
        delete entry.second;
    }
    bitmaps_.clear();
    decoded_.clear();
    refused_.clear();
    failures_.Clear();
    // Files refused before are tried again with the new skins, as resources are.
    ZyImageFile::ForgetUnusable();
}
