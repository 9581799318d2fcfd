#pragma once
// 32-bit bitmaps of skin images: a file under the program's directory when it exists,
// else a resource. Pooled by what identifies the image (the file, or the resource
// type and id); callers get their own copy. The pooled pixels count against the pools'
// budget (ZyImagePixelBudget). The bitmaps are of the images' own size, within the limits
// of an image drawn so. Resources refused or not decoding are remembered until Clear,
// unusable files by ZyImageFile, which Clear makes forget them.
#include <windows.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "CString.h"
#include "zywin/core/ZyGdiplusToken.h"

class CZyBitmap;

class ZySkinPool {
public:
    static ZySkinPool& Instance();

    // Fills `bitmap` with a copy of the pooled bitmap of the file (relative to the
    // program's directory) or, when there is no such file, of the resource (id, type).
    // True when `bitmap` exists afterwards. `fileForNow` (may be null) is set when the
    // file gave none for a reason of the moment (it could not be opened or read now, the
    // system gave no bitmap): the resource stands in, and GetSkinFileBitmap may give it later.
    bool GetSkinBitmap(UINT id, const CString& fileName, CZyBitmap& bitmap, const wchar_t* type,
                       bool* fileForNow = nullptr);
    // The file's bitmap alone, as GetSkinBitmap takes it: true when `bitmap` was filled
    // from it (else `bitmap` is left as it is). A file that failed for now is asked again
    // once a paint pass (ZyPaintPass), at every call outside one.
    bool GetSkinFileBitmap(const CString& fileName, CZyBitmap& bitmap, bool* forNow);

    void Clear();

    const CString& GetBaseDir() const { return baseDir_; }

private:
    ZySkinPool();
    ~ZySkinPool();

    CZyBitmap* LoadFile(const CString& path, bool* forNow) const;
    CZyBitmap* LoadResource(UINT id, const wchar_t* type, bool* refused) const;
    static bool CopyOut(const CZyBitmap& pooled, CZyBitmap& bitmap);
    // Pools the bitmap under the key, charged to the pools' budget; false, deleting it,
    // when the budget has no room.
    bool Keep(const std::wstring& key, CZyBitmap* bitmap);

    ZyGdiplusToken gdiplus_;
    CString baseDir_;
    std::unordered_map<std::wstring, CZyBitmap*> bitmaps_;
    std::unordered_set<std::wstring> refused_;
    // Files that failed for now, with the paint pass of that attempt.
    std::unordered_map<std::wstring, unsigned long> filesFailedForNow_;
};
