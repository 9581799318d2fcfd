// The image header reader is the first gate before the decoder, on bytes from files any
// user can replace. It must stay inside the bytes, and a size it reads must be the one
// more bytes would give: the decoder reads on past any cut, so a reader whose answer a
// later byte changes (a TIFF tag given twice, a frame header found in the wrong place)
// disagrees with it. A GIF's largest frame may only grow as more frames follow.
#include <cstdint>
#include <cstring>
#include <memory>

#include "zywin/core/ZyImageHeader.h"
#include "zywin/core/ZyImageLimits.h"

namespace {

struct Declared {
    bool found = false;
    UINT width = 0, height = 0;
};

// Read from a heap block of exactly the bytes, so a read past them is caught.
Declared Read(const uint8_t* data, size_t size) {
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(copy.get(), data, size);
    Declared d;
    d.found = ZyImageHeader::DeclaredSize(copy.get(), size, &d.width, &d.height);
    const bool exceeds = ZyImageHeader::ExceedsBound(copy.get(), size);
    if (exceeds != (d.found && static_cast<unsigned long long>(d.width) * d.height > ZyImageLimits::kMaxPixels))
        __builtin_trap();
    ZyImageHeader::SizedBeforeOpen(ZyImageHeader::FormatOf(copy.get(), size));
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Declared whole = Read(data, size);
    const ZyImageHeader::Format format = ZyImageHeader::FormatOf(data, size);
    const bool stable = format == ZyImageHeader::kPng || format == ZyImageHeader::kJpeg ||
                        format == ZyImageHeader::kBmp || format == ZyImageHeader::kTiff;
    for (size_t cut : {size / 4, size / 2, size * 3 / 4, size ? size - 1 : 0}) {
        const Declared part = Read(data, cut);
        if (!part.found || ZyImageHeader::FormatOf(data, cut) != format) continue;
        if (!whole.found) __builtin_trap();
        if (stable && (part.width != whole.width || part.height != whole.height)) __builtin_trap();
        if (format == ZyImageHeader::kGif && static_cast<unsigned long long>(part.width) * part.height >
                                                 static_cast<unsigned long long>(whole.width) * whole.height)
            __builtin_trap();
    }
    return 0;
}
