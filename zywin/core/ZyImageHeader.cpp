#include "zywin/core/ZyImageHeader.h"

#include <cstring>

#include "zywin/core/ZyImageLimits.h"

// Reads within the bytes only: every read is checked with Has first.
struct ZyImageHeader::Bytes {
    const unsigned char* data;
    size_t size;

    bool Has(size_t at, size_t count) const { return at <= size && count <= size - at; }
    bool Starts(size_t at, const char* text) const {
        const size_t length = std::strlen(text);
        return Has(at, length) && std::memcmp(data + at, text, length) == 0;
    }
    UINT U8(size_t at) const { return data[at]; }
    UINT U16(size_t at, bool bigEndian) const {
        return bigEndian ? (U8(at) << 8) | U8(at + 1) : U8(at) | (U8(at + 1) << 8);
    }
    UINT U32(size_t at, bool bigEndian) const {
        return bigEndian ? (U16(at, true) << 16) | U16(at + 2, true) : U16(at, false) | (U16(at + 2, false) << 16);
    }
};

namespace {

unsigned long long Pixels(UINT width, UINT height) { return static_cast<unsigned long long>(width) * height; }

// Keeps the larger of two declared images.
void KeepLarger(UINT width, UINT height, UINT* bestWidth, UINT* bestHeight) {
    if (Pixels(width, height) <= Pixels(*bestWidth, *bestHeight)) return;
    *bestWidth = width;
    *bestHeight = height;
}

// A signed length of a bitmap header, without its sign (a negative height is a top-down bitmap).
UINT Magnitude(UINT value) {
    const long long signedValue = static_cast<int>(value);
    return static_cast<UINT>(signedValue < 0 ? -signedValue : signedValue);
}

// Start-of-frame markers: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
bool IsJpegFrameHeader(UINT marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: SOI, TEM and the restarts.
bool IsJpegBareMarker(UINT marker) { return marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Past a GIF's data sub-blocks, which end at one of length 0.
size_t SkipGifSubBlocks(const unsigned char* data, size_t size, size_t at) {
    while (at < size) {
        const size_t length = data[at];
        at += 1 + length;
        if (length == 0) break;
    }
    return at;
}

size_t GifColorTableBytes(UINT flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; }

}  // namespace

ZyImageHeader::Format ZyImageHeader::FormatOf(const void* data, size_t size) {
    if (!data) return kUnknown;
    const Bytes bytes = {static_cast<const unsigned char*>(data), size};
    if (bytes.Starts(0, "\x89PNG\r\n\x1A\n")) return kPng;
    if (bytes.Has(0, 2) && bytes.U8(0) == 0xFF && bytes.U8(1) == 0xD8) return kJpeg;
    if (bytes.Starts(0, "GIF87a") || bytes.Starts(0, "GIF89a")) return kGif;
    if (bytes.Starts(0, "BM")) return kBmp;
    if (bytes.Starts(0, "II*") || bytes.Starts(0, "MM")) return kTiff;
    // An enhanced metafile's header record (type 1) signed " EMF"; a placeable Windows
    // metafile's key; a plain one's header (type 1 or 2, nine words long, version 1 or 3).
    if (bytes.Has(0, 44) && bytes.U32(0, false) == 1 && bytes.Starts(40, " EMF")) return kMetafile;
    if (bytes.Has(0, 4) && bytes.U32(0, false) == 0x9AC6CDD7u) return kMetafile;
    if (bytes.Has(0, 6) && (bytes.U16(0, false) == 1 || bytes.U16(0, false) == 2) && bytes.U16(2, false) == 9 &&
        (bytes.U16(4, false) == 0x100 || bytes.U16(4, false) == 0x300))
        return kMetafile;
    if (bytes.Has(0, 6) && bytes.U16(0, false) == 0 && (bytes.U16(2, false) == 1 || bytes.U16(2, false) == 2) &&
        bytes.U16(4, false) != 0)
        return kIcon;
    return kUnknown;
}

// PNG's decoder reads the whole image as it opens the bytes, GIF's every frame; the icon
// decoder reads a frame's image as it picks it; JPEG's library sizes its buffers by the
// frame header as decoding starts.
bool ZyImageHeader::SizedBeforeOpen(Format format) {
    return format == kPng || format == kGif || format == kIcon || format == kJpeg;
}

bool ZyImageHeader::DeclaredSize(const void* data, size_t size, UINT* width, UINT* height) {
    if (!data || !width || !height) return false;
    *width = *height = 0;
    const Bytes bytes = {static_cast<const unsigned char*>(data), size};
    return PngSize(bytes, width, height) || JpegSize(bytes, width, height) || GifSize(bytes, width, height) || BmpSize(bytes, width, height) ||
           IconSize(bytes, width, height) || TiffSize(bytes, width, height);
}

bool ZyImageHeader::ExceedsBound(const void* data, size_t size) {
    UINT width = 0, height = 0;
    return DeclaredSize(data, size, &width, &height) && Pixels(width, height) > ZyImageLimits::kMaxPixels;
}

// The first frame header, found as the decoder's library finds it: the image starts with
// its start marker; before each marker any other bytes are skipped, fill bytes too, and an
// FF 00 pair is data, not a marker; segments are passed over by their length.
bool ZyImageHeader::JpegSize(const Bytes& bytes, UINT* width, UINT* height) {
    if (!bytes.Has(0, 2) || bytes.U8(0) != 0xFF || bytes.U8(1) != 0xD8) return false;
    size_t at = 2;
    for (;;) {
        UINT marker = 0;
        while (marker == 0) {
            while (bytes.Has(at, 1) && bytes.U8(at) != 0xFF) ++at;
            while (bytes.Has(at, 1) && bytes.U8(at) == 0xFF) ++at;
            if (!bytes.Has(at, 1)) return false;
            marker = bytes.U8(at++);
        }
        // A second start, the end, or the scan before any frame: the decoder stops there.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;
        if (IsJpegBareMarker(marker)) continue;
        if (IsJpegFrameHeader(marker)) {
            if (!bytes.Has(at, 7)) return false;
            *height = bytes.U16(at + 3, true);
            *width = bytes.U16(at + 5, true);
            return true;
        }
        if (!bytes.Has(at, 2)) return false;
        const size_t length = bytes.U16(at, true);
        if (length < 2) return false;
        at += length;
    }
}

// The header chunk, which the decoder requires first: width and height, big-endian.
bool ZyImageHeader::PngSize(const Bytes& bytes, UINT* width, UINT* height) {
    if (!bytes.Starts(0, "\x89PNG\r\n\x1A\n") || !bytes.Has(0, 24) || bytes.U32(8, true) != 13 ||
        !bytes.Starts(12, "IHDR"))
        return false;
    *width = bytes.U32(16, true);
    *height = bytes.U32(20, true);
    return true;
}

// The logical screen and every frame's extent from the screen's corner.
bool ZyImageHeader::GifSize(const Bytes& bytes, UINT* width, UINT* height) {
    if (!(bytes.Starts(0, "GIF87a") || bytes.Starts(0, "GIF89a")) || !bytes.Has(0, 13)) return false;
    *width = bytes.U16(6, false);
    *height = bytes.U16(8, false);
    size_t at = 13 + GifColorTableBytes(bytes.U8(10));
    while (bytes.Has(at, 1)) {
        const UINT block = bytes.U8(at);
        if (block == 0x21) {  // an extension: its label, then its sub-blocks
            at = SkipGifSubBlocks(bytes.data, bytes.size, at + 2);
        } else if (block == 0x2C && bytes.Has(at, 10)) {  // a frame
            KeepLarger(bytes.U16(at + 1, false) + bytes.U16(at + 5, false),
                       bytes.U16(at + 3, false) + bytes.U16(at + 7, false), width, height);
            at += 10 + GifColorTableBytes(bytes.U8(at + 9)) + 1;
            at = SkipGifSubBlocks(bytes.data, bytes.size, at);
        } else {
            break;
        }
    }
    return true;
}

bool ZyImageHeader::BmpSize(const Bytes& bytes, UINT* width, UINT* height) {
    return bytes.Starts(0, "BM") && InfoHeaderSize(bytes, 14, false, width, height);
}

// A bitmap information header at `at`: the core header's 16-bit sizes, or a later
// header's signed 32-bit ones. An icon's bitmap counts its mask in its height.
bool ZyImageHeader::InfoHeaderSize(const Bytes& bytes, size_t at, bool iconMask, UINT* width, UINT* height) {
    if (!bytes.Has(at, 12)) return false;
    const UINT headerSize = bytes.U32(at, false);
    if (headerSize == 12) {
        *width = bytes.U16(at + 4, false);
        *height = bytes.U16(at + 6, false);
    } else if (headerSize >= 16) {
        *width = Magnitude(bytes.U32(at + 4, false));
        *height = Magnitude(bytes.U32(at + 8, false));
    } else {
        return false;
    }
    if (iconMask) *height /= 2;
    return true;
}

// Every image of the directory, by what its own bytes declare (a PNG or a bitmap
// header), else by its directory entry.
bool ZyImageHeader::IconSize(const Bytes& bytes, UINT* width, UINT* height) {
    if (!bytes.Has(0, 6) || bytes.U16(0, false) != 0) return false;
    const UINT type = bytes.U16(2, false), count = bytes.U16(4, false);
    if ((type != 1 && type != 2) || count == 0 || !bytes.Has(6, 16u * count)) return false;
    for (UINT i = 0; i < count; ++i) {
        const size_t entry = 6 + 16u * i;
        UINT w = bytes.U8(entry) ? bytes.U8(entry) : 256, h = bytes.U8(entry + 1) ? bytes.U8(entry + 1) : 256;
        const size_t offset = bytes.U32(entry + 12, false);
        if (bytes.Has(offset, 1)) {
            const Bytes image = {bytes.data + offset, bytes.size - offset};
            if (!PngSize(image, &w, &h)) InfoHeaderSize(image, 0, true, &w, &h);
        }
        KeepLarger(w, h, width, height);
    }
    return true;
}

// The first image's width and length tags (the pools decode only the first page); of a
// tag given twice the first value counts, as for the decoder's library.
bool ZyImageHeader::TiffSize(const Bytes& bytes, UINT* width, UINT* height) {
    const bool big = bytes.Starts(0, "MM");
    if (!(bytes.Starts(0, "II") || big) || !bytes.Has(0, 8) || bytes.U16(2, big) != 42) return false;
    const size_t directory = bytes.U32(4, big);
    if (!bytes.Has(directory, 2)) return false;
    const UINT count = bytes.U16(directory, big);
    bool hasWidth = false, hasHeight = false;
    for (UINT i = 0; i < count && bytes.Has(directory + 2 + 12u * i, 12); ++i) {
        const size_t entry = directory + 2 + 12u * i;
        const UINT tag = bytes.U16(entry, big);
        // A SHORT (type 3) value sits in the first two bytes of the value field.
        const UINT value = bytes.U16(entry + 2, big) == 3 ? bytes.U16(entry + 8, big) : bytes.U32(entry + 8, big);
        if (tag == 256 && !hasWidth) {
            *width = value;
            hasWidth = true;
        } else if (tag == 257 && !hasHeight) {
            *height = value;
            hasHeight = true;
        }
    }
    return hasWidth && hasHeight;
}
