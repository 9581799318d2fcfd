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
#include "zywin/core/ZyPaintPass.h"
#include "zywin/core/ZyResManager.h"

namespace {

std::wstring Lower(const wchar_t* text) {
    std::wstring out = text ? text : L"";
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

// Files and resources are pooled apart, so two skins naming different files (or a file
// and a resource of the same id) never share a bitmap.
std::wstring FileKey(const CString& fileName) { return L"file:" + Lower(fileName.GetString()); }

std::wstring ResourceKey(UINT id, const wchar_t* type) {
    return L"res:" + Lower(type) + L":" + std::to_wstring(id);
}

// The image at its own size, as the limits it was decoded within let every image be;
// a bitmap that cannot be had all the same (no memory) is logged, and a later use tries again.
CZyBitmap* BitmapFromImage(Gdiplus::Image* image, const wchar_t* name) {
    std::unique_ptr<CZyBitmap> bitmap(new CZyBitmap);
    if (bitmap->CreateFromImage(image)) return bitmap.release();
    LOG_WARNING << L"image " << name << L" not drawn for now: no bitmap of its " << image->GetWidth() << L" x "
                << image->GetHeight() << L" pixels";
    return nullptr;
}

}  // namespace

ZySkinPool& ZySkinPool::Instance() {
    static ZySkinPool* instance = new ZySkinPool;
    return *instance;
}

ZySkinPool::ZySkinPool() : baseDir_(GetModuleDir(nullptr)) {}

ZySkinPool::~ZySkinPool() { Clear(); }

bool ZySkinPool::CopyOut(const CZyBitmap& pooled, CZyBitmap& bitmap) {
    if (bitmap.CreateDib(pooled.GetWidth(), pooled.GetHeight()))
        bitmap.CopyFrom(pooled.GetWidth(), pooled.GetHeight(), pooled.GetBitmap(), pooled.GetWidth(),
                        pooled.GetHeight());
    return !bitmap.IsNull();
}

CZyBitmap* ZySkinPool::LoadFile(const CString& path, bool* forNow) const {
    std::unique_ptr<Gdiplus::Image> image(
        ZyImageFile::Decode(path.GetString(), ZyImagePixelBudget::Instance().Limits(), forNow));
    if (!image) return nullptr;
    CZyBitmap* bitmap = BitmapFromImage(image.get(), ZyImageFile::LogName(path.GetString()).GetString());
    if (!bitmap) *forNow = true;  // the system gave no bitmap: it may later
    return bitmap;
}

CZyBitmap* ZySkinPool::LoadResource(UINT id, const wchar_t* type, bool* refused) const {
    CStringA bytes;
    if (!ZyResManager::Instance().LoadResourceData(id, type, bytes)) return nullptr;
    const std::wstring name = ZyImageStream::ResourceName(type, id);
    std::unique_ptr<Gdiplus::Image> image(
        ZyImageStream::DecodeOwned(bytes, refused, name.c_str(), ZyImagePixelBudget::Instance().Limits()));
    if (!image) return nullptr;
    // Bytes that do not decode give an image of no size: remembered as refused bytes are.
    if (image->GetWidth() == 0) {
        if (refused) *refused = true;
        return nullptr;
    }
    return BitmapFromImage(image.get(), name.c_str());
}

bool ZySkinPool::Keep(const std::wstring& key, CZyBitmap* bitmap) {
    const unsigned long long pixels = static_cast<unsigned long long>(bitmap->GetWidth()) * bitmap->GetHeight();
    if (!ZyImagePixelBudget::Instance().Charge(pixels)) {
        LOG_WARNING << L"image " << key.c_str() << L" refused: " << pixels << L" pixels, more than the image pools have left";
        delete bitmap;
        return false;
    }
    bitmaps_[key] = bitmap;
    return true;
}

bool ZySkinPool::GetSkinFileBitmap(const CString& fileName, CZyBitmap& bitmap, bool* forNow) {
    *forNow = false;
    if (fileName.IsEmpty()) return false;
    const std::wstring key = FileKey(fileName);
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return CopyOut(*it->second, bitmap);
    const unsigned long pass = ZyPaintPass::Current();
    auto failed = filesFailedForNow_.find(key);
    if (pass && failed != filesFailedForNow_.end() && failed->second == pass) {
        *forNow = true;
        return false;
    }
    bool passing = false;
    CZyBitmap* loaded = LoadFile(baseDir_ + fileName, &passing);
    if (passing) filesFailedForNow_[key] = pass;
    else filesFailedForNow_.erase(key);
    *forNow = passing;
    return loaded && Keep(key, loaded) && CopyOut(*loaded, bitmap);
}

bool ZySkinPool::GetSkinBitmap(UINT id, const CString& fileName, CZyBitmap& bitmap, const wchar_t* type,
                               bool* fileForNow) {
    bool forNow = false;
    const bool fromFile = GetSkinFileBitmap(fileName, bitmap, &forNow);
    if (fileForNow) *fileForNow = forNow;
    if (fromFile) return true;
    const std::wstring key = ResourceKey(id, type);
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return CopyOut(*it->second, bitmap);
    if (refused_.count(key)) return !bitmap.IsNull();
    bool refused = false;
    if (CZyBitmap* loaded = LoadResource(id, type, &refused)) {
        if (Keep(key, loaded)) return CopyOut(*loaded, bitmap);
        refused = true;
    }
    if (refused) refused_.insert(key);
    return !bitmap.IsNull();
}

void ZySkinPool::Clear() {
    for (auto& entry : bitmaps_) {
        ZyImagePixelBudget::Instance().Refund(static_cast<unsigned long long>(entry.second->GetWidth()) *
                                              entry.second->GetHeight());
        delete entry.second;
    }
    bitmaps_.clear();
    refused_.clear();
    filesFailedForNow_.clear();
    // Files refused before are tried again with the new skins, as resources are.
    ZyImageFile::ForgetUnusable();
}
