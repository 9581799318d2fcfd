#pragma once
// Decoding a GDI+ image from bytes in memory: the bytes are copied into a global
// memory block with a stream over it, from which the image is read.
#include <windows.h>

#include <objidl.h>

#include "CStringA.h"

namespace Gdiplus {
class Image;
}

class ZyImageStream {
public:
    ZyImageStream();
    ~ZyImageStream();
    ZyImageStream(const ZyImageStream&) = delete;
    ZyImageStream& operator=(const ZyImageStream&) = delete;

    // Decodes a copy of the bytes; the image lives until Release. False when no image
    // object could be made (bytes that do not decode still give one, whose status is not Ok),
    // and for bytes declaring an image past the decoders' bound (ZyWicDecoder::kMaxPixels,
    // in any format ZyImageHeader reads; logged, and `refused`, when given, is set).
    bool Load(const void* data, size_t size, bool* refused = nullptr);
    Gdiplus::Image* GetImage() const { return image_; }
    // Deletes the image, then releases the stream, then frees the memory.
    void Release();

    // An image that owns its stream and memory (freed when the image goes): for pools
    // that keep images for the life of the process. Null when nothing could be made, and
    // for bytes past the decoders' bound (`refused`, when given, tells which: callers
    // remember a refusal, so the same bytes are not read and refused again).
    // PNG bytes become a bitmap that owns its pixels (ZyWicDecoder) when they decode so.
    static Gdiplus::Image* DecodeOwned(const void* data, size_t size, bool* refused = nullptr);
    static Gdiplus::Image* DecodeOwned(const CStringA& bytes, bool* refused = nullptr) {
        return DecodeOwned(bytes.GetString(), static_cast<size_t>(bytes.GetLength()), refused);
    }

    // The same for bytes already in a global memory block (`size` of them), which the
    // image then owns, so bytes read for it are not copied again. The block is freed
    // whatever the outcome.
    static Gdiplus::Image* DecodeOwnedBlock(HGLOBAL block, size_t size, bool* refused = nullptr);

private:
    static bool DecodedWithoutStream(const void* data, size_t size, bool* refused, Gdiplus::Image** image);
    static IStream* StreamOnCopy(const void* data, size_t size, bool streamOwnsMemory, HGLOBAL* memory);

    HGLOBAL memory_;
    IStream* stream_;
    Gdiplus::Image* image_;
};
