#include "zywin/core/ZyImageFile.h"

#include <cwctype>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

#include "Log.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageStream.h"

namespace {

// What tells one content of a file from another without reading it.
struct FileState {
    std::wstring path;  // lower case
    std::wstring written;
    unsigned long long size = 0;
};

bool ReadState(const wchar_t* path, FileState* state) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!path || !*path || !GetFileAttributesExW(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    state->path = path;
    for (wchar_t& c : state->path) c = static_cast<wchar_t>(std::towlower(c));
    state->size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    state->written = std::to_wstring(state->size) + L"|" + std::to_wstring(data.ftLastWriteTime.dwHighDateTime) +
                     L":" + std::to_wstring(data.ftLastWriteTime.dwLowDateTime);
    return true;
}

// Files whose bytes gave no image: one entry a path, replaced when the file changes, at
// most kMaxUnusableFiles of them.
class Unusable {
public:
    bool Contains(const FileState& state) {
        std::lock_guard<std::mutex> guard(lock_);
        auto it = files_.find(state.path);
        return it != files_.end() && it->second == state.written;
    }
    void Add(const FileState& state) {
        std::lock_guard<std::mutex> guard(lock_);
        if (files_.size() >= ZyImageFile::kMaxUnusableFiles && !files_.count(state.path)) files_.clear();
        files_[state.path] = state.written;
    }
    void Clear() {
        std::lock_guard<std::mutex> guard(lock_);
        files_.clear();
    }
    size_t Count() {
        std::lock_guard<std::mutex> guard(lock_);
        return files_.size();
    }

private:
    std::mutex lock_;
    std::unordered_map<std::wstring, std::wstring> files_;
};

Unusable& UnusableFiles() {
    static Unusable* files = new Unusable;
    return *files;
}

ZyImageFile::Allocator& CurrentAllocator() {
    static ZyImageFile::Allocator allocate = GlobalAlloc;
    return allocate;
}

bool WithinBound(const wchar_t* path, unsigned long long size) {
    if (size <= ZyImageFile::kMaxFileBytes) return true;
    LOG_ERROR << L"image file refused unread: " << path << L" holds " << size << L" bytes, more than "
              << ZyImageFile::kMaxFileBytes;
    return false;
}

// The file open for reading with its size, when it has bytes and no more than the bound.
HANDLE OpenBounded(const wchar_t* path, DWORD* size) {
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    LARGE_INTEGER length = {};
    if (GetFileSizeEx(file, &length) && length.QuadPart > 0 &&
        WithinBound(path, static_cast<unsigned long long>(length.QuadPart))) {
        *size = static_cast<DWORD>(length.QuadPart);
        return file;
    }
    CloseHandle(file);
    return INVALID_HANDLE_VALUE;
}

bool ReadWhole(HANDLE file, void* buffer, DWORD size) {
    DWORD got = 0;
    return ReadFile(file, buffer, size, &got, nullptr) && got == size;
}

// The file's bytes in a global memory block of their size, or null.
HGLOBAL ReadBlock(const wchar_t* path, DWORD* size) {
    HANDLE file = OpenBounded(path, size);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    HGLOBAL block = CurrentAllocator()(GMEM_MOVEABLE, *size);
    void* bytes = block ? GlobalLock(block) : nullptr;
    bool ok = bytes && ReadWhole(file, bytes, *size);
    if (bytes) GlobalUnlock(block);
    CloseHandle(file);
    if (!block) LOG_ERROR << L"no memory for the " << *size << L" bytes of image file " << path;
    if (!ok && block) GlobalFree(block);
    return ok ? block : nullptr;
}

}  // namespace

bool ZyImageFile::ReadBytes(const wchar_t* path, CStringA& bytes) {
    bytes.Empty();
    DWORD size = 0;
    HANDLE file = OpenBounded(path, &size);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = false;
    try {
        ok = ReadWhole(file, bytes.GetBufferSetLength(static_cast<int>(size)), size);
    } catch (const std::bad_alloc&) {
        LOG_ERROR << L"no memory for the " << size << L" bytes of image file " << path;
    }
    CloseHandle(file);
    if (!ok) bytes.Empty();
    return ok;
}

Gdiplus::Image* ZyImageFile::Decode(const wchar_t* path) {
    FileState state;
    if (!ReadState(path, &state) || UnusableFiles().Contains(state)) return nullptr;
    if (!WithinBound(path, state.size)) {
        UnusableFiles().Add(state);
        return nullptr;
    }
    DWORD size = 0;
    bool refused = false;
    HGLOBAL block = ReadBlock(path, &size);
    std::unique_ptr<Gdiplus::Image> image(block ? ZyImageStream::DecodeOwnedBlock(block, size, &refused) : nullptr);
    // Bytes that do not decode give an image object of no size.
    if (image && image->GetWidth() > 0 && image->GetHeight() > 0) return image.release();
    // Without an image object the decoder had no say: the file was not read whole, or
    // memory or the stream failed. The next use tries again.
    if (image || refused) UnusableFiles().Add(state);
    return nullptr;
}

void ZyImageFile::ForgetUnusable() { UnusableFiles().Clear(); }

size_t ZyImageFile::UnusableCount() { return UnusableFiles().Count(); }

void ZyImageFile::SetAllocator(Allocator allocate) { CurrentAllocator() = allocate ? allocate : GlobalAlloc; }
