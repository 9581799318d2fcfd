/*
 * Turns an image file on disk into a GDI+ image, or into null with a reason. Decode reads the
 * file's attributes, skips files known to give nothing, and otherwise has DecodeFile open the
 * file, load the bytes of the first frame into one block and pass them to the WIC decoder. A stage
 * that stops writes its status and reason into the shared Result, and Decode picks by that status
 * where the failure is kept: kFailed goes to the caller's string or the retry memo, the rest to
 * the unusable files. Both memories are process-wide, each behind its own lock.
 */
#include "zywin/core/ZyImageFile.h"

#include <cwctype>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Log.h"
#include "PathHelpers.h"
#include "zywin/core/ZyFirstFrameBytes.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageStream.h"
#include "zywin/core/ZyRetryMemo.h"
#include "zywin/core/ZyWicDecoder.h"

namespace {

using Result = ZyWicDecoder::Result;

// Null gives an empty string. Letters are replaced one for one, so the length stays the same;
// LogName relies on this when it cuts the folder's length off the path in its original case.
std::wstring Lower(const wchar_t* text) {
    std::wstring out = text ? text : L"";
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

// What tells one content of a file from another without reading it.
struct FileState {
    // The path as the caller spelled it, so a relative and a full path to one file make two
    // entries.
    std::wstring path;  // lower case
    // Size and last write time joined as text, such as "1024|310:52", with "|folder" added for a
    // folder. It is only compared whole, so a change in any part makes the file count as new.
    std::wstring written;
    unsigned long long size = 0;
    bool folder = false;
};

// False when nothing is at the path.
bool ReadState(const wchar_t* path, FileState* state) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // Any failure of the query ends here, not only a missing file; Decode then returns null
    // without logging or remembering anything.
    if (!path || !*path || !GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return false;
    state->path = Lower(path);
    state->folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32.
    // High 1 and low 0 give 4294967296.
    state->size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    state->written = std::to_wstring(state->size) + L"|" + std::to_wstring(data.ftLastWriteTime.dwHighDateTime) +
                     L":" + std::to_wstring(data.ftLastWriteTime.dwLowDateTime) + (state->folder ? L"|folder" : L"");
    return true;
}

// Files remembered by their state: one entry a path, replaced when the file changes, at
// most kMaxUnusableFiles of them.
class FileMemory {
public:
    // A path whose state has changed does not match, so the file is tried again. Its old entry
    // stays until Add overwrites it or the memory is cleared.
    bool Contains(const FileState& state) {
        std::lock_guard<std::mutex> guard(lock_);
        auto it = files_.find(state.path);
        return it != files_.end() && it->second == state.written;
    }
    void Add(const FileState& state) {
        std::lock_guard<std::mutex> guard(lock_);
        // Only a new path can empty the full memory: with 256 entries, one more path leaves just
        // that one, while a known path merely has its state replaced.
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

// Files whose bytes gave no image.
FileMemory& UnusableFiles() {
    // Created at first use and never deleted, so no destructor runs at exit while another thread
    // or static object may still call in.
    static FileMemory* files = new FileMemory;
    return *files;
}

// Failures of the moment of the files whose callers keep none of their own.
class PassingFailures {
public:
    bool MayAsk(const std::wstring& path) {
        std::lock_guard<std::mutex> guard(lock_);
        return memo_.MayAsk(path);
    }
    void Failed(const std::wstring& path, const std::wstring& line) {
        std::lock_guard<std::mutex> guard(lock_);
        memo_.Failed(path, line);
    }
    void Forget(const std::wstring& path) {
        std::lock_guard<std::mutex> guard(lock_);
        memo_.Forget(path);
    }
    void Clear() {
        std::lock_guard<std::mutex> guard(lock_);
        memo_.Clear();
    }

private:
    std::mutex lock_;
    ZyRetryMemo memo_;
};

PassingFailures& FilesFailingForNow() {
    static PassingFailures* files = new PassingFailures;
    return *files;
}

ZyImageFile::Allocator& CurrentAllocator() {
    static ZyImageFile::Allocator allocate = GlobalAlloc;
    return allocate;
}

// Returns null so that a caller can record the outcome and leave in one statement.
Gdiplus::Image* Outcome(Result* result, Result::Status status, const std::wstring& reason) {
    result->status = status;
    result->reason = reason;
    return nullptr;
}

std::wstring PastByteBound(unsigned long long size) {
    return std::to_wstring(size) + L" bytes, more than the " + std::to_wstring(ZyImageFile::kMaxFileBytes) +
           L" an image file may hold";
}

// Reasons a file cannot be opened that pass: another program has it open for writing or
// locked, or there was no memory.
bool Passes(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_NOT_ENOUGH_MEMORY ||
           error == ERROR_OUTOFMEMORY;
}

// The file open for reading, or INVALID_HANDLE_VALUE with the outcome. Others may read it
// meanwhile but not write: a file being written is not read half-written (and then
// taken for a broken one); it cannot be opened until its writer is done, which passes.
HANDLE OpenForReading(const wchar_t* path, Result* result) {
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    // Read before any string is built, because an allocation in between could overwrite the
    // thread's last error.
    const DWORD error = GetLastError();
    const std::wstring code = L" (error " + std::to_wstring(error) + L")";
    if (Passes(error)) Outcome(result, Result::kFailed, L"it cannot be opened now" + code);
    else Outcome(result, Result::kUndecoded, L"it cannot be opened" + code);
    return file;
}

// ReadFile also succeeds when the file ends early, so the count must match as well.
bool ReadWhole(HANDLE file, void* buffer, DWORD size) {
    DWORD got = 0;
    return ReadFile(file, buffer, size, &got, nullptr) && got == size;
}

// Reads of the file by position.
ZyFirstFrameBytes::Reader FileReader(HANDLE file) {
    // The reader borrows the handle, so it must not be called after DecodeFile closes it. Each
    // read seeks from the start of the file, so reads may come in any order.
    return [file](unsigned long long at, void* out, size_t count) {
        LARGE_INTEGER position = {};
        position.QuadPart = static_cast<LONGLONG>(at);
        return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) &&
               ReadWhole(file, out, static_cast<DWORD>(count));
    };
}

// Decodes an opened file of `size` bytes: only what its first frame needs is read, and
// the head of that is checked before the rest is.
Gdiplus::Image* DecodeOpened(HANDLE file, DWORD size, const ZyImageLimits& limits, Result* result) {
    const ZyFirstFrameBytes first(size, FileReader(file));
    if (first.ReadFailed()) return Outcome(result, Result::kFailed, L"it was not read whole");
    if (first.Refused()) return Outcome(result, Result::kRefused, first.Refusal() + L" (unread)");
    const DWORD needed = static_cast<DWORD>(first.Size());
    // At most kHeadBytes: of 200000 needed bytes the head takes 65536 and the later copy 134464;
    // of 10000 it takes all and the later copy asks for 0.
    std::vector<unsigned char> head(needed < ZyImageFile::kHeadBytes ? needed : ZyImageFile::kHeadBytes);
    if (!first.Copy(0, head.size(), head.data())) return Outcome(result, Result::kFailed, L"it was not read whole");
    // Checked before the block is allocated, so an image declared too large costs no more than the
    // head.
    if (!ZyWicDecoder::HeaderWithin(head.data(), head.size(), needed, limits, result)) {
        result->reason += L" (unread)";
        return nullptr;
    }
    // GMEM_FIXED makes the handle the address itself, so no GlobalLock is needed. A replacement
    // allocator must return memory that GlobalFree accepts.
    HGLOBAL block = CurrentAllocator()(GMEM_FIXED, needed);
    if (!block) return Outcome(result, Result::kFailed, L"no memory for its " + std::to_wstring(needed) + L" bytes");
    auto* bytes = static_cast<unsigned char*>(static_cast<void*>(block));
    std::copy(head.begin(), head.end(), bytes);
    Gdiplus::Image* image = nullptr;
    if (!first.Copy(head.size(), needed - head.size(), bytes + head.size()))
        Outcome(result, Result::kFailed, L"it was not read whole");
    else
        image = ZyWicDecoder::Decode(bytes, needed, limits, result);
    // Freed after a successful decode too, so the image must not depend on these bytes.
    GlobalFree(block);
    return image;
}

Gdiplus::Image* DecodeFile(const wchar_t* path, const FileState& state, const ZyImageLimits& limits,
                           Result* result) {
    // These three outcomes follow from the attributes alone, without opening the file, and are
    // remembered until its size or write time changes.
    if (state.folder) return Outcome(result, Result::kUndecoded, L"a folder, not a file");
    if (state.size == 0) return Outcome(result, Result::kUndecoded, L"the file is empty");
    if (state.size > ZyImageFile::kMaxFileBytes)
        return Outcome(result, Result::kRefused, PastByteBound(state.size) + L" (unread)");
    HANDLE file = OpenForReading(path, result);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER length = {};
    Gdiplus::Image* image = nullptr;
    // The file may have changed between the attribute query and the opening, so the length is
    // asked again on the handle, which keeps writers out. The bounds also keep the cast to DWORD
    // below from losing bits. The outcome is kFailed because the state taken earlier no longer
    // describes the file.
    if (!GetFileSizeEx(file, &length) || length.QuadPart <= 0 ||
        static_cast<unsigned long long>(length.QuadPart) > ZyImageFile::kMaxFileBytes)
        Outcome(result, Result::kFailed, L"it changed while it was read");
    else
        image = DecodeOpened(file, static_cast<DWORD>(length.QuadPart), limits, result);
    CloseHandle(file);
    return image;
}

}  // namespace

CString ZyImageFile::LogName(const wchar_t* path) {
    const std::wstring folder = Lower(GetModuleDir(nullptr).GetString());
    const std::wstring whole = path ? path : L"";
    // Case is ignored in the comparison but kept in the name returned.
    if (!folder.empty() && Lower(whole.c_str()).compare(0, folder.size(), folder) == 0)
        return CString(whole.substr(folder.size()).c_str());
    return CString(whole.c_str());
}

Gdiplus::Image* ZyImageFile::Decode(const wchar_t* path, const ZyImageLimits& limits, std::wstring* forNow) {
    if (forNow) forNow->clear();
    FileState state;
    if (!ReadState(path, &state) || UnusableFiles().Contains(state)) return nullptr;
    // Only callers without a memo of their own are held back here; with `forNow` the file is tried
    // at each call.
    if (!forNow && !FilesFailingForNow().MayAsk(state.path)) return nullptr;
    Result result;
    std::unique_ptr<Gdiplus::Image> image(DecodeFile(path, state, limits, &result));
    const std::wstring line = image ? std::wstring() : ZyImageStream::OutcomeLine(LogName(path).GetString(), result);
    // A settled outcome, image or lasting failure, drops the path from the retry memo. The failure
    // is stored under the state read before opening, so a file that changed in between is tried
    // again at the next call.
    if (image || result.status != Result::kFailed) {
        if (!forNow) FilesFailingForNow().Forget(state.path);
        if (!image) UnusableFiles().Add(state);
        if (!line.empty()) LOG_WARNING << line;
        return image.release();
    }
    // Not logged here: the line goes with the failure to whoever keeps it.
    if (forNow) *forNow = line;
    else FilesFailingForNow().Failed(state.path, line);
    return nullptr;
}

void ZyImageFile::ForgetUnusable() {
    UnusableFiles().Clear();
    FilesFailingForNow().Clear();
}

size_t ZyImageFile::UnusableCount() { return UnusableFiles().Count(); }

void ZyImageFile::SetAllocator(Allocator allocate) { CurrentAllocator() = allocate ? allocate : GlobalAlloc; }
