#include "zywin/core/ZyBmpPool.h"

#include <string>

#include "Log.h"
#include "zywin/core/ZyImageHeader.h"
#include "zywin/core/ZyImagePixelBudget.h"
#include "zywin/core/ZyResManager.h"

namespace {

// The size a bitmap resource declares: its bytes are those of a bitmap file after the
// file's own 14-byte header, so its information header is read as a file's is.
bool DeclaredSize(UINT id, UINT* width, UINT* height) {
    DWORD size = 0;
    const void* bytes = ZyResManager::Instance().FindResourceBytes(id, RT_BITMAP, &size);
    if (!bytes) return false;
    std::string file("BM");
    file.append(12, '\0');
    file.append(static_cast<const char*>(bytes), size < 64 ? size : 64);
    return ZyImageHeader::DeclaredSize(file.data(), file.size(), width, height);
}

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
    // Checked within the limits of a pooled image before the system decodes it.
    UINT width = 0, height = 0;
    const ZyImageLimits limits = ZyImagePixelBudget::Instance().Limits();
    if (DeclaredSize(id, &width, &height) && !limits.Allows(width, height)) {
        LOG_WARNING << L"image bitmap resource " << id << L" refused: declares " << width << L" x " << height
                    << L" pixels, " << limits.Passed(width, height);
        refused_.insert(id);
        return nullptr;
    }
    HBITMAP bitmap = nullptr;
    if (!ZyResManager::Instance().LoadBmpResource(id, bitmap)) return nullptr;
    // The system decodes bitmap resources itself: what they hold counts once they are had
    // (a header that could not be read is checked here only).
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
