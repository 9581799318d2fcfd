#include "zywin/core/ZyImageStream.h"

#include <cstring>

#include "Log.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageHeader.h"
#include "zywin/core/ZyWicDecoder.h"

namespace {

Gdiplus::Image* DecodeFrom(IStream* stream) {
    Gdiplus::Image* image = Gdiplus::Image::FromStream(stream);
    // Reading the status would reset it to Ok; an image without pixels keeps it failed.
    if (image && image->GetWidth() == 0) LOG_WARNING << L"image bytes do not decode";
    return image;
}

// Bytes whose decoded image would pass the bound are not decoded at all, by either
// decoder (both decode the whole image at once).
bool Refused(const void* data, size_t size, bool* refused) {
    if (refused) *refused = false;
    UINT width = 0, height = 0;
    if (!ZyImageHeader::ExceedsBound(data, size) || !ZyImageHeader::DeclaredSize(data, size, &width, &height))
        return false;
    LOG_WARNING << L"image of " << width << L" x " << height << L" pixels refused: larger than "
                << ZyWicDecoder::kMaxPixels << L" pixels decoded";
    if (refused) *refused = true;
    return true;
}

}  // namespace

ZyImageStream::ZyImageStream() : memory_(nullptr), stream_(nullptr), image_(nullptr) {}

ZyImageStream::~ZyImageStream() { Release(); }

IStream* ZyImageStream::StreamOnCopy(const void* data, size_t size, bool streamOwnsMemory, HGLOBAL* memory) {
    *memory = nullptr;
    if (!data || size == 0) return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, data, size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, streamOwnsMemory ? TRUE : FALSE, &stream)) || !stream) {
        GlobalFree(block);
        return nullptr;
    }
    *memory = block;
    return stream;
}

bool ZyImageStream::Load(const void* data, size_t size, bool* refused) {
    Release();
    if (Refused(data, size, refused)) return false;
    stream_ = StreamOnCopy(data, size, false, &memory_);
    if (!stream_) return false;
    image_ = DecodeFrom(stream_);
    return image_ != nullptr;
}

void ZyImageStream::Release() {
    delete image_;
    image_ = nullptr;
    if (stream_) stream_->Release();
    stream_ = nullptr;
    if (memory_) GlobalFree(memory_);
    memory_ = nullptr;
}

Gdiplus::Image* ZyImageStream::DecodeOwned(const void* data, size_t size, bool* refused) {
    if (Refused(data, size, refused)) return nullptr;
    if (Gdiplus::Image* png = ZyWicDecoder::DecodePng(data, size)) return png;
    HGLOBAL memory = nullptr;
    IStream* stream = StreamOnCopy(data, size, true, &memory);
    if (!stream) return nullptr;
    Gdiplus::Image* image = DecodeFrom(stream);
    // The image holds its own reference to the stream, which frees the memory at its end.
    stream->Release();
    return image;
}
