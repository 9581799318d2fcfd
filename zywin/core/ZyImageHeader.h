#pragma once
// The size an image declares in its header, read without decoding, for every format the
// image pools hand to the decoder: PNG, JPEG, GIF, BMP, ICO (and CUR) and TIFF; and which
// format the bytes are. A cheap first gate only: the decoder's own frame size decides
// (ZyWicDecoder). Where a format's decoder allocates as it opens the bytes, this reader
// follows the decoder's own reading (a JPEG's markers as the decoder's library finds
// them, a TIFF tag's first value), so that it never finds a smaller size than the decoder.
#include <windows.h>

#include <cstddef>

class ZyImageHeader {
public:
    enum Format { kUnknown, kPng, kJpeg, kGif, kBmp, kIcon, kTiff, kMetafile };

    // The format by the bytes' signature; kMetafile for an enhanced or a Windows metafile.
    static Format FormatOf(const void* data, size_t size);
    // Formats whose decoder allocates pixels as it opens the bytes (or picks the frame):
    // their size must be read here, within the bounds, before the decoder opens them.
    static bool SizedBeforeOpen(Format format);
    // The largest image the bytes declare (a GIF's frames and an icon's images count as
    // their own); false when the format is none of these or its header is cut short.
    static bool DeclaredSize(const void* data, size_t size, UINT* width, UINT* height);
    // True when the bytes declare an image of more than ZyImageLimits::kMaxPixels pixels.
    static bool ExceedsBound(const void* data, size_t size);

private:
    struct Bytes;
    static bool PngSize(const Bytes& bytes, UINT* width, UINT* height);
    static bool JpegSize(const Bytes& bytes, UINT* width, UINT* height);
    static bool GifSize(const Bytes& bytes, UINT* width, UINT* height);
    static bool BmpSize(const Bytes& bytes, UINT* width, UINT* height);
    static bool InfoHeaderSize(const Bytes& bytes, size_t at, bool iconMask, UINT* width, UINT* height);
    static bool IconSize(const Bytes& bytes, UINT* width, UINT* height);
    static bool TiffSize(const Bytes& bytes, UINT* width, UINT* height);
};
