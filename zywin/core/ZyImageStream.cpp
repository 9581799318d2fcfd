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

// An image holding its own reference to the stream, which frees the memory at its end.
Gdiplus::Image* ImageOwningStream(IStream* stream) {
    Gdiplus::Image* image = DecodeFrom(stream);
    stream->Release();
    return image;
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

// Settled without a stream: refused by the bound (null), or PNG made by the imaging component.
bool ZyImageStream::DecodedWithoutStream(const void* data, size_t size, bool* refused, Gdiplus::Image** image) {
    *image = nullptr;
    if (Refused(data, size, refused)) return true;
    *image = ZyWicDecoder::DecodePng(data, size);
    return *image != nullptr;
}

Gdiplus::Image* ZyImageStream::DecodeOwned(const void* data, size_t size, bool* refused) {
    Gdiplus::Image* image = nullptr;
    if (DecodedWithoutStream(data, size, refused, &image)) return image;
    HGLOBAL memory = nullptr;
    IStream* stream = StreamOnCopy(data, size, true, &memory);
    return stream ? ImageOwningStream(stream) : nullptr;
}

Gdiplus::Image* ZyImageStream::DecodeOwnedBlock(HGLOBAL block, size_t size, bool* refused) {
    if (refused) *refused = false;
    if (!block) return nullptr;
    const void* data = GlobalLock(block);
    Gdiplus::Image* image = nullptr;
    const bool settled = !data || DecodedWithoutStream(data, size, refused, &image);
    if (data) GlobalUnlock(block);
    IStream* stream = nullptr;
    if (settled || FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
        GlobalFree(block);
        return image;
    }
    return ImageOwningStream(stream);
}
