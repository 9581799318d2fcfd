#pragma once
// How large a decoded image may be, checked before any of its pixels are allocated: a
// bound on its pixels (each 4 bytes once decoded) and, for images that stand in for
// another, on each side.
#include <string>

struct ZyImageLimits {
    // A few bytes of PNG may declare a 16384 x 16384 image, a gigabyte once decoded.
    // 4096 x 4096 is far beyond any skin image (the window itself is at most 8192 wide).
    static constexpr unsigned long long kMaxPixels = 4096ull * 4096ull;

    unsigned long long maxPixels = kMaxPixels;
    std::wstring pixelsBound = L"the bound of an image";  // what maxPixels is, for the log
    unsigned maxWidth = 0, maxHeight = 0;                 // 0: no bound of their own
    std::wstring sidesBound;                               // what they are, for the log

    // Whether an image of this size (both sides non-zero) is within the limits.
    bool Allows(unsigned width, unsigned height) const;
    // The bound an image of this size passes, for the log: "more than 60 x 60 (...)".
    std::wstring Passed(unsigned width, unsigned height) const;
};
