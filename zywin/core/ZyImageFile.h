#pragma once
// Images decoded from files (skin files beside the program, DPI images, paths a layout or
// rich text names): read and decoded from memory like resource images, within the
// caller's limits. Only what the first frame needs is read (ZyFirstFrameBytes), and its
// head is checked before the rest: a file larger than kMaxFileBytes, or declaring more
// pixels than the limits allow, is refused unread. A file that gave no image (refused,
// not decoded, empty, a folder, unreadable) is logged once in one line naming it
// (relative to the program's folder) and remembered by its path with its size and time
// of writing: tried again once it changes or the skin pool is cleared. A missing file is
// no failure (callers fall back). A failure of the moment (held open for writing or
// locked by another program, no memory) is not remembered as unusable: it is kept by the
// caller's memo of such failures (ZyRetryMemo), or by one of its own for callers without.
#include <windows.h>

#include <cstddef>
#include <string>

#include "CString.h"
#include "zywin/core/ZyImageLimits.h"

namespace Gdiplus {
class Image;
}

class ZyImageFile {
public:
    // No usable image file is larger: the largest image the decoded-size bound lets
    // through, stored at 4 bytes a pixel as an uncompressed bitmap is, with room for its
    // headers (64 MiB and 64 KiB). Read whole, a larger file only costs memory.
    static constexpr unsigned long long kMaxFileBytes = ZyImageLimits::kMaxPixels * 4 + 64 * 1024;
    // The head read first, for the header's checks: every format's size lies in it.
    static constexpr size_t kHeadBytes = 64 * 1024;
    // Unusable files remembered at most; past it the memory starts again. The layouts and
    // skins name a few dozen files, so a set this large only bounds a runaway.
    static constexpr size_t kMaxUnusableFiles = 256;
    // How the memory of a file's bytes is had, in GlobalAlloc's form.
    using Allocator = HGLOBAL(WINAPI*)(UINT flags, SIZE_T bytes);

    // An image within the limits that owns its memory (the caller deletes it), or null.
    // A failure of the moment (the file could not be opened or read now, no memory) is
    // handed to the caller in `forNow`, its log line there and logged by no one else, for
    // its own memo (ZyRetryMemo); it is left empty otherwise, also when the file is missing
    // or unusable as it is. Without `forNow` such a failure is kept here, by the path: the
    // file is asked again once a paint pass and logged once until it gives an image.
    static Gdiplus::Image* Decode(const wchar_t* path, const ZyImageLimits& limits = ZyImageLimits(),
                                  std::wstring* forNow = nullptr);
    // The file as the log names it: relative to the program's folder when it lies below it.
    static CString LogName(const wchar_t* path);

    // Forgets the unusable files and those failing for now (with the skin pool's Clear, at
    // a reload of the skins).
    static void ForgetUnusable();
    static size_t UnusableCount();
    // Replaces the allocator of the files' memory (null: GlobalAlloc), so tests can fail it.
    static void SetAllocator(Allocator allocate);
};
