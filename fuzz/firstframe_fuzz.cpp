// What the decoder is handed of image bytes from files any user can replace: the walk
// must stay inside the bytes, hand over no more than it was given (a GIF's trailer
// aside), hand its own result over whole the next time, and leave the header gate the
// size the whole bytes declare (a GIF's and an icon's first frame may only be smaller).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "zywin/core/ZyFirstFrameBytes.h"
#include "zywin/core/ZyImageHeader.h"

namespace {

struct Declared {
    bool found = false;
    UINT width = 0, height = 0;
    unsigned long long Pixels() const { return static_cast<unsigned long long>(width) * height; }
};

Declared Read(const std::string& bytes) {
    Declared d;
    d.found = ZyImageHeader::DeclaredSize(bytes.data(), bytes.size(), &d.width, &d.height);
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // From a heap block of exactly the bytes, so a read past them is caught.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(copy.get(), data, size);
    const ZyFirstFrameBytes first(copy.get(), size);
    if (first.Size() > size + 1) __builtin_trap();
    const std::string handed = first.All();
    if (handed.size() != first.Size()) __builtin_trap();
    // A refused image is handed to no decoder: what was kept of it is no input of its own.
    if (first.Refused()) return 0;
    const ZyFirstFrameBytes again(handed.data(), handed.size());
    if (again.Refused() || !again.Whole() || again.All() != handed) __builtin_trap();
    const std::string whole(reinterpret_cast<const char*>(data), size);
    const ZyImageHeader::Format format = ZyImageHeader::FormatOf(data, size);
    const Declared before = Read(whole), after = Read(handed);
    if (!before.found) return 0;
    const bool firstOfMany = format == ZyImageHeader::kGif || format == ZyImageHeader::kIcon;
    if (firstOfMany) {
        if (after.found && after.Pixels() > before.Pixels()) __builtin_trap();
    } else if (!after.found || after.width != before.width || after.height != before.height) {
        __builtin_trap();
    }
    return 0;
}
