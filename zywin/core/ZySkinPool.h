#pragma once
// 32-bit bitmaps of skin images: a file under the program's directory when it exists,
// else a resource. Pooled by what identifies the image (the file, or the resource
// type and id); callers get their own copy. The pooled pixels count against the pools'
// budget (ZyImagePixelBudget). The bitmaps are of the images' own size, within the limits
// of an image drawn so. Resources refused or not decoding, and images the budget has no
// room for, are remembered until Clear, unusable files by ZyImageFile, which Clear makes
// forget them. A failure of the moment (a file held by another program, no memory, a
// bitmap or a copy the system did not give) is kept as such failures are (ZyRetryMemo);
// an image decoded whose bitmap was not given is kept decoded until it is made.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "CString.h"
#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyRetryMemo.h"

class CZyBitmap;

namespace Gdiplus {
class Image;
}

class ZySkinPool {
public:
    static ZySkinPool& Instance();

    // Fills `bitmap` with a copy of the pooled bitmap of the file (relative to the
    // program's directory) or, when there is no such file, of the resource (id, type).
    // True when `bitmap` exists afterwards. `fileForNow` (may be null) is set when the
    // file gave none for a reason of the moment: the resource stands in, and
    // GetSkinFileBitmap may give it later.
    bool GetSkinBitmap(UINT id, const CString& fileName, CZyBitmap& bitmap, const wchar_t* type,
                       bool* fileForNow = nullptr);
    // The file's bitmap alone, as GetSkinBitmap takes it: true when `bitmap` was filled
    // from it (else `bitmap` is left as it is); `forNow` as above.
    bool GetSkinFileBitmap(const CString& fileName, CZyBitmap& bitmap, bool* forNow);

    void Clear();

    const CString& GetBaseDir() const { return baseDir_; }

private:
    // The image of a key decoded, or null; the line of a failure of the moment in
    // `forNow`, a refusal for good in `refused`.
    using Decoder = std::function<Gdiplus::Image*(std::wstring* forNow, bool* refused)>;

    ZySkinPool();
    ~ZySkinPool();

    // Fills `bitmap` with a copy of the key's pooled bitmap, pooled first from what
    // `decode` gives; true when filled. `forNow` is set while the key fails for the moment.
    bool Take(const std::wstring& key, const std::wstring& name, const Decoder& decode, CZyBitmap& bitmap,
              bool* forNow);
    // The key's pooled bitmap, made from its decoded image unless pooled; null, with the
    // line of a failure of the moment in `forNow` where it is one.
    CZyBitmap* Pooled(const std::wstring& key, const std::wstring& name, const Decoder& decode,
                      std::wstring* forNow);
    // The decoded image's bitmap, pooled; null when not made or not kept.
    CZyBitmap* Made(const std::wstring& key, const std::wstring& name, Gdiplus::Image& image, std::wstring* forNow);
    static Gdiplus::Image* DecodeResource(UINT id, const wchar_t* type, const std::wstring& name, bool* refused,
                                          std::wstring* forNow);
    // Copies the pooled bitmap into `bitmap`, which stays as it was when the copy fails.
    static bool CopyOut(const CZyBitmap& pooled, CZyBitmap& bitmap);
    // Pools the bitmap under the key, charged to the pools' budget; null, deleting it,
    // when the budget has no room.
    CZyBitmap* Keep(const std::wstring& key, std::unique_ptr<CZyBitmap> bitmap);

    ZyGdiplusToken gdiplus_;
    CString baseDir_;
    std::unordered_map<std::wstring, CZyBitmap*> bitmaps_;
    // Images decoded whose bitmap the system did not give yet.
    std::unordered_map<std::wstring, std::unique_ptr<Gdiplus::Image>> decoded_;
    std::unordered_set<std::wstring> refused_;
    ZyRetryMemo failures_;
};
