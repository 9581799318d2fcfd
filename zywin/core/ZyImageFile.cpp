#include "zywin/core/ZyImageFile.h"

#include <cwctype>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageStream.h"

namespace {

// What tells one content of a file from another without reading it.
bool Identity(const wchar_t* path, std::wstring* key) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!path || !*path || !GetFileAttributesExW(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    std::wstring text = path;
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    text += L"|" + std::to_wstring(data.nFileSizeHigh) + L":" + std::to_wstring(data.nFileSizeLow) + L"|" +
            std::to_wstring(data.ftLastWriteTime.dwHighDateTime) + L":" +
            std::to_wstring(data.ftLastWriteTime.dwLowDateTime);
    *key = text;
    return true;
}

// Files whose bytes gave no image, for the life of the process.
class Unusable {
public:
    bool Contains(const std::wstring& key) {
        std::lock_guard<std::mutex> guard(lock_);
        return keys_.count(key) != 0;
    }
    void Add(const std::wstring& key) {
        std::lock_guard<std::mutex> guard(lock_);
        keys_.insert(key);
    }

private:
    std::mutex lock_;
    std::unordered_set<std::wstring> keys_;
};

Unusable& UnusableFiles() {
    static Unusable* files = new Unusable;
    return *files;
}

}  // namespace

bool ZyImageFile::ReadBytes(const wchar_t* path, CStringA& bytes) {
    bytes.Empty();
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < 0x7FFFFFFF;
    if (ok) {
        const DWORD want = static_cast<DWORD>(size.QuadPart);
        DWORD got = 0;
        char* buffer = bytes.GetBufferSetLength(static_cast<int>(want));
        ok = ReadFile(file, buffer, want, &got, nullptr) && got == want;
        bytes.ReleaseBufferSetLength(ok ? static_cast<int>(want) : 0);
    }
    CloseHandle(file);
    if (!ok) bytes.Empty();
    return ok;
}

Gdiplus::Image* ZyImageFile::Decode(const wchar_t* path) {
    std::wstring key;
    if (!Identity(path, &key) || UnusableFiles().Contains(key)) return nullptr;
    CStringA bytes;
    if (!ReadBytes(path, bytes)) return nullptr;
    std::unique_ptr<Gdiplus::Image> image(ZyImageStream::DecodeOwned(bytes));
    // Bytes that do not decode give an image object of no size.
    if (image && image->GetWidth() > 0 && image->GetHeight() > 0) return image.release();
    UnusableFiles().Add(key);
    return nullptr;
}
