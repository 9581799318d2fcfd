#pragma once
// GDI+ images of "png" resources and of their DPI variants, decoded once per id and
// kept until Clear (the skin manager's reload). Resource images are drawn scaled to the
// DPI and are limited as drawn so. A variant stands in for the resource image at its
// factor (the rate as the settings list it, 1.25 being 1.25) and is drawn at its own size:
// it must be the resource image's size times the factor, each side rounded down or up;
// or, for an image that skins draw as a strip of states, that strip drawn state by state:
// as many states, each the state's width times the factor rounded down or up (all alike),
// the height as above. A variant refused, unreadable or not decoding counts as absent, so
// the resource image is drawn.
//
// The pool learns that an image is a strip from the skins ("subwidth", AddStateWidth),
// at their load. One id may serve several skins with different strips: a variant fitting
// any of them is admitted, and each skin cuts it into its own count of states, equal shares
// of the variant's width. A skins document tells every strip before any image is drawn.
#include <windows.h>

#include <set>
#include <string>
#include <unordered_map>

#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyImageMap.h"
#include "zywin/core/ZyRetryMemo.h"

namespace Gdiplus {
class Image;
}

class ZyPngPool {
public:
    static ZyPngPool& Instance();

    // The image of the resource, or null when there is none (not cached then).
    Gdiplus::Image* GetPng(UINT id);
    // The DPI-variant image with its factor (`factor` may be null), or null when no
    // variant file fits, or none is usable, or there is no resource image it stands in
    // for; only found variants are remembered (unusable files by ZyImageFile, and
    // variants the pools had no room for here). `forNow` (may be null) is set when there
    // is none for a reason of the moment (the file could not be opened or read now): a
    // later call may give it, and asks the file again as failures of the moment are
    // (ZyRetryMemo). A missing file is looked for again at every call.
    Gdiplus::Image* GetDpiPng(UINT id, double* factor = nullptr, bool* forNow = nullptr);

    // A skin draws the image of the id as a strip of states `stateWidth` wide (its
    // "subwidth"; 0 or less: no strip), told at the skin's load. A width that divides the
    // resource image's in two or more states makes that strip's variants admitted too.
    void AddStateWidth(UINT id, int stateWidth);

    // Decoding without the cache; the caller owns the result. `refused` (may be null) is
    // set when the bytes were found but refused for their decoded size, `forNow` (may be
    // null) to the line of a failure of the moment (ZyImageStream::DecodeOwned).
    static Gdiplus::Image* LoadPng(UINT id, bool* refused = nullptr, std::wstring* forNow = nullptr);
    // Forgets the images, the refusals and the strips (the skins made next tell them again).
    void Clear();

private:
    ZyPngPool() = default;
    ~ZyPngPool();

    // The variant file's image within the limits of a variant of the resource image (and
    // of the strips the pool knows it as), with the factor of its folder; a failure of the
    // moment's line in `forNow`.
    Gdiplus::Image* LoadDpiPng(UINT id, double* factor, std::wstring* forNow);

    ZyGdiplusToken gdiplus_;
    ZyImageMap images_;
    ZyImageMap dpiImages_;
    std::unordered_map<UINT, double> dpiFactors_;
    // The state widths the skins named for each id.
    std::unordered_map<UINT, std::set<int>> stateWidths_;
    // Variants that failed for the moment.
    ZyRetryMemo failures_;
};
