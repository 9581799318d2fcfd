#include "ScrambledFile.h"

#include <cstring>

namespace {

// Closes the file on every way out of the reader.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return handle_; }
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// A read that delivers fewer bytes than asked counts as failed.
bool ReadExactly(HANDLE file, void* buffer, DWORD size) {
    DWORD read = 0;
    return ReadFile(file, buffer, size, &read, nullptr) && read == size;
}

bool HasMarker(HANDLE file) {
    char marker[kScrambledFileMarkerSize] = {};
    return ReadExactly(file, marker, sizeof(marker)) &&
           memcmp(marker, kScrambledFileMarker, sizeof(marker)) == 0;
}

}  // namespace

HRESULT DescrambleBuffer(BYTE* buffer, DWORD length) {
    if (!buffer || length == 0) return E_FAIL;
    // Four bytes at a time with the key in every lane, then the remaining bytes.
    const UINT32 key4 = 0x01010101u * kScrambledFileKey;
    DWORD i = 0;
    for (; length - i >= 4; i += 4) {
        UINT32 lanes;
        memcpy(&lanes, buffer + i, sizeof(lanes));
        lanes ^= key4;
        memcpy(buffer + i, &lanes, sizeof(lanes));
    }
    for (; i < length; ++i) buffer[i] ^= kScrambledFileKey;
    return S_OK;
}

BYTE* ReadScrambledContent(HANDLE file, DWORD size, DWORD& length) {
    length = 0;
    if (size < kScrambledFileMarkerSize || !HasMarker(file)) return nullptr;

    const DWORD contentSize = size - kScrambledFileMarkerSize;
    BYTE* block = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, contentSize + 1));
    if (!block) return nullptr;
    // The marker read left the file at the content. A content read that fails must not
    // hand out the zero-filled block as if it were the file's text: free it instead.
    if (!ReadExactly(file, block, contentSize) || FAILED(DescrambleBuffer(block, contentSize))) {
        LocalFree(block);
        return nullptr;
    }
    length = contentSize;
    return block;
}

BYTE* ReadScrambledFile(const wchar_t* path, DWORD& length) {
    length = 0;
    if (!path || !*path) return nullptr;
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return nullptr;

    DWORD sizeHigh = 0;
    const DWORD size = GetFileSize(file.Get(), &sizeHigh);
    // Files of 4 GiB or more are not data files of ours (and would not fit a block).
    if (size == INVALID_FILE_SIZE || sizeHigh != 0) return nullptr;
    return ReadScrambledContent(file.Get(), size, length);
}
