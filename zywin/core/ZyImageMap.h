#pragma once
// Resource id -> GDI+ image, owning the images; the cache of the image pools. Ids whose
// bytes were refused (past the decoded-size bound) are remembered too: they are not read,
// decoded or logged again until Clear. The pixels held are charged to the pools' budget
// (ZyImagePixelBudget) and refunded as the images go. An id whose loading failed for the
// moment (no memory) is kept as such failures are (ZyRetryMemo).
#include <windows.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "zywin/core/ZyRetryMemo.h"

namespace Gdiplus {
class Image;
}

class ZyImageMap {
public:
    // The image of the id, or null; sets `refused` when bytes were found but refused, and
    // `forNow` to the line of a failure of the moment.
    using Loader = Gdiplus::Image* (*)(UINT id, bool* refused, std::wstring* forNow);

    ZyImageMap() = default;
    ~ZyImageMap() { Clear(); }
    ZyImageMap(const ZyImageMap&) = delete;
    ZyImageMap& operator=(const ZyImageMap&) = delete;

    Gdiplus::Image* Find(UINT id) const;
    // The cached image, else what `load` gives, cached only when it gives one; null without
    // asking `load` for an id it refused before, or that failed for the moment and may not
    // be asked again yet.
    Gdiplus::Image* GetOrLoad(UINT id, Loader load);
    // Keeps the image under the id (replacing another); false, deleting it, when the
    // pools' budget has no room for it.
    bool Put(UINT id, Gdiplus::Image* image);
    void Refuse(UINT id) { refused_.insert(id); }
    bool IsRefused(UINT id) const { return refused_.count(id) != 0; }
    // Deletes every image and forgets the refusals and failures.
    void Clear();

private:
    std::unordered_map<UINT, Gdiplus::Image*> images_;
    std::unordered_set<UINT> refused_;
    ZyRetryMemo failures_;
};
