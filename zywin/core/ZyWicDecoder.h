#pragma once
// Decodes image bytes through the imaging component directly, into a GDI+ bitmap of
// 32-bit ARGB pixels that owns them: the one decoder of every image the program draws
// from bytes (PNG, JPEG, GIF, BMP, ICO, TIFF; metafiles are refused). The size that
// bounds an image is the frame size this decoder reports before any pixels are copied
// or allocated, checked against the caller's limits; the header reader (ZyImageHeader)
// is a cheaper first gate, and the only one before opening for the formats whose decoder
// allocates as it opens (ZyImageHeader::SizedBeforeOpen): their size must be read there.
// Bytes whose size cannot be established are refused. GDI+'s own stream decoding is not
// used: it reads every metadata block, makes a new decoder factory each time and keeps
// the bytes for the image's life. One factory serves the process.
#include <windows.h>

#include <string>

#include "zywin/core/ZyImageLimits.h"

namespace Gdiplus {
class Image;
}
struct IWICImagingFactory;
struct IWICBitmapSource;

class ZyWicDecoder {
public:
    static const unsigned long long kMaxPixels = ZyImageLimits::kMaxPixels;

    // What became of bytes given to Decode.
    struct Result {
        enum Status { kDecoded, kRefused, kUndecoded, kFailed };
        Status status = kUndecoded;
        std::wstring reason;  // for the log: what was refused or not decoded, with its figures
        bool opened = false;  // the decoder was given the bytes
        UINT width = 0, height = 0;  // the size the decoder reported, when it did
    };

    // True when the bytes start with the PNG signature.
    static bool IsPng(const void* data, size_t size);
    // The size PNG bytes declare in their header; false when they are not PNG or too short.
    static bool DeclaredSize(const void* data, size_t size, UINT* width, UINT* height);
    // True when the bytes are PNG declaring more than kMaxPixels pixels.
    static bool ExceedsBound(const void* data, size_t size);

    // The first frame of the bytes within the limits, as a bitmap owning its pixels, or
    // null with the outcome in `result` (may be null): refused (metafile, a size past the
    // limits, no size to be had before opening, more than the first frame needs for the
    // decoder to allocate), undecoded (no decoder reads them), or failed for the moment
    // (no imaging component on this thread, no memory), which says nothing of the bytes.
    // The decoder is handed only what the first frame needs (ZyFirstFrameBytes).
    static Gdiplus::Image* Decode(const void* data, size_t size, const ZyImageLimits& limits, Result* result);
    // The same for PNG bytes only, within the default limits.
    static Gdiplus::Image* DecodePng(const void* data, size_t size);
    // Checks what the bytes' header declares against the limits (`totalBytes` is how
    // many there are, which may be more than the bytes given: a file's head); true when
    // nothing declared is past them. Sets `result` to the refusal otherwise. A head whose
    // size cannot be read passes: the whole bytes are checked again before decoding.
    static bool HeaderWithin(const void* data, size_t size, unsigned long long totalBytes,
                             const ZyImageLimits& limits, Result* result);
    // The allocation of a decoded image's pixels: null past kMaxPixels, whatever asks.
    static Gdiplus::Image* NewBitmap(UINT width, UINT height);
    // How that allocation is made within the bound (null: a GDI+ bitmap of 32-bit ARGB),
    // so tests can fail it as the system may.
    using BitmapMaker = Gdiplus::Image* (*)(UINT width, UINT height);
    static void SetBitmapMaker(BitmapMaker make);

    // The first frame of PNG bytes read through the factory as 32-bit BGRA: a source the
    // caller releases, or null. The bytes must outlive it.
    static IWICBitmapSource* OpenBgra(IWICImagingFactory* factory, const void* data, size_t size);
    // A factory of the imaging component for this thread's apartment (the caller releases it), or null.
    static IWICImagingFactory* NewFactory();

private:
    // Decode for bytes already trimmed to the first frame.
    static Gdiplus::Image* DecodeFirstFrame(const void* data, size_t size, const ZyImageLimits& limits,
                                            Result* result);
};
