#pragma once
// Decodes PNG bytes through the imaging component directly, into a GDI+ bitmap of
// 32-bit ARGB pixels. GDI+'s own stream decoding reads every metadata block and makes a
// new decoder factory each time, several times slower for the small images of a skin.
// One factory serves the process; a thread without COM, or bytes the decoder refuses,
// get null so the caller decodes the usual way.
#include <windows.h>

namespace Gdiplus {
class Image;
}
struct IWICImagingFactory;
struct IWICBitmapSource;

class ZyWicDecoder {
public:
    // Decoded images are bounded by their pixel count (4 bytes each): a few bytes of PNG
    // may declare a 16384 x 16384 image, a gigabyte once decoded. 4096 x 4096 is far
    // beyond any skin image (the window itself is at most 8192 wide).
    static const unsigned long long kMaxPixels = 4096ull * 4096ull;

    // True when the bytes start with the PNG signature.
    static bool IsPng(const void* data, size_t size);
    // The size PNG bytes declare in their header; false when they are not PNG or too short.
    static bool DeclaredSize(const void* data, size_t size, UINT* width, UINT* height);
    // True when the bytes are PNG declaring more than kMaxPixels pixels.
    static bool ExceedsBound(const void* data, size_t size);
    // A bitmap owning its pixels, or null (also for bytes past the bound).
    static Gdiplus::Image* DecodePng(const void* data, size_t size);
    // The first frame of PNG bytes read through the factory as 32-bit BGRA: a source the
    // caller releases, or null. The bytes must outlive it.
    static IWICBitmapSource* OpenBgra(IWICImagingFactory* factory, const void* data, size_t size);
    // A factory of the imaging component for this thread's apartment (the caller releases it), or null.
    static IWICImagingFactory* NewFactory();
};
