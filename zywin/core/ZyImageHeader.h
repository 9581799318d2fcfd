#pragma once
// The size an image declares in its header, read without decoding, for every format the
// image pools hand to the decoders: PNG, JPEG, GIF, BMP, ICO (and CUR) and TIFF. The
// decoders make the whole image at once, so a few bytes declaring a huge size would cost
// that much memory: bytes past the decoded-size bound (ZyWicDecoder::kMaxPixels) are
// refused before either decoder runs.
#include <windows.h>

#include <cstddef>

class ZyImageHeader {
public:
    // The largest image the bytes declare (a GIF's frames and an icon's images count as
    // their own); false when the format is none of these or its header is cut short.
    static bool DeclaredSize(const void* data, size_t size, UINT* width, UINT* height);
    // True when the bytes declare an image of more than ZyWicDecoder::kMaxPixels pixels.
    static bool ExceedsBound(const void* data, size_t size);

private:
    struct Bytes;
    static bool JpegSize(const Bytes& bytes, UINT* width, UINT* height);
    static bool GifSize(const Bytes& bytes, UINT* width, UINT* height);
    static bool BmpSize(const Bytes& bytes, UINT* width, UINT* height);
    static bool InfoHeaderSize(const Bytes& bytes, size_t at, bool iconMask, UINT* width, UINT* height);
    static bool IconSize(const Bytes& bytes, UINT* width, UINT* height);
    static bool TiffSize(const Bytes& bytes, UINT* width, UINT* height);
};
