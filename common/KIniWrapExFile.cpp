// The file side of KIniWrapEx: reading, creating and safely replacing INI files.
#include <shlwapi.h>

#include "CStringA.h"
#include "KIniWrapEx.h"
#include "Log.h"
#include "ShellLibrary.h"

namespace {

// The limit itself is allowed: a file of exactly 2097152 bytes is still read.
const DWORD kMaxIniFileSize = 0x200000;
const BYTE kUtf8Bom[3] = {0xEF, 0xBB, 0xBF};

// WriteFile can succeed with fewer bytes than asked, so the count is compared as well.
bool WriteAll(HANDLE file, const void* bytes, DWORD size) {
    DWORD written = 0;
    return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

// A name beside the target, unique among this process's saves.
CString TempPathBeside(const wchar_t* path) {
    static volatile LONG counter = 0;
    CString temp;
    // The process id keeps other processes' names apart: in process 1234 the first save of a.ini
    // goes to a.ini.1234_1.tmp. Being in the same folder, it can be renamed without a copy to
    // another volume.
    temp.Format(L"%s.%lu_%ld.tmp", path, GetCurrentProcessId(), InterlockedIncrement(&counter));
    return temp;
}

bool WriteNewFile(const wchar_t* path, const CStringA& utf8) {
    // CREATE_NEW fails on a name that exists instead of writing into that file.
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Flushed before the rename, so the content is on its way to disk before it takes the old
    // file's place.
    bool ok = WriteAll(file, kUtf8Bom, sizeof(kUtf8Bom)) &&
              WriteAll(file, utf8.GetString(), static_cast<DWORD>(utf8.GetLength())) && FlushFileBuffers(file);
    // Taken before CloseHandle, which may change the last error.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) SetLastError(error);
    return ok;
}

// Replacing can meet a reader that has the file open for a moment: try a few times.
bool ReplaceWith(const wchar_t* temp, const wchar_t* path) {
    // Ten tries with 20 ms after each make about 200 ms at most. A target that stays denied costs
    // that whole time, any other error ends the loop at once.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION)
            return false;
        Sleep(20);
    }
    return false;
}

// Makes every zero byte a line end; the number of them.
DWORD ZeroBytesToLineEnds(char* bytes, DWORD size) {
    // Changed in place, so the size stays. "a=1", two zero bytes and "[b]" become three lines, the
    // middle one empty, which ParseLine accepts; a zero inside a line splits it in two.
    DWORD count = 0;
    for (DWORD i = 0; i < size; ++i) {
        if (bytes[i] != 0) continue;
        bytes[i] = '\n';
        ++count;
    }
    return count;
}

}  // namespace

// Each branch leaves its cause in `error`, so the handle is closed in one place and the code is
// set after that. The outputs are written only on success; an empty file succeeds with size 0.
bool ReadWholeFile(const wchar_t* path, std::unique_ptr<char[]>* bytes, DWORD* size) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD error = ERROR_SUCCESS;
    LARGE_INTEGER length = {};
    if (!GetFileSizeEx(file, &length)) {
        error = GetLastError();
    } else if (length.QuadPart > kMaxIniFileSize) {
        error = ERROR_FILE_TOO_LARGE;
    } else {
        const DWORD n = static_cast<DWORD>(length.QuadPart);
        std::unique_ptr<char[]> buffer(new char[n + 2]);
        DWORD read = 0;
        if (!ReadFile(file, buffer.get(), n, &read, nullptr)) {
            error = GetLastError();
        } else if (read != n) {
            // A short read, as when the file shrank after its size was taken, is no failure to
            // ReadFile and needs a code of its own.
            error = ERROR_HANDLE_EOF;
        } else {
            buffer[n] = 0;
            buffer[n + 1] = 0;
            *bytes = std::move(buffer);
            *size = n;
        }
    }
    CloseHandle(file);
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

CString ReadIniString(const wchar_t* filePath, const wchar_t* section, const wchar_t* key) {
    wchar_t value[MAX_PATH] = {};
    // The size counts the terminating zero, so longer values are cut at 259 characters. A file
    // name without a full path is looked for in the Windows directory.
    GetPrivateProfileStringW(section, key, L"", value, MAX_PATH, filePath);
    return CString(value);
}

HRESULT KIniWrapEx::CreateEmptyFile(const wchar_t* path) {
    if (!path) return E_INVALIDARG;
    const wchar_t* slash = wcsrchr(path, L'\\');
    // A bare file name is refused, since there is no folder to create.
    if (!slash) return E_INVALIDARG;
    CString folder(path, static_cast<int>(slash - path));
    int rc = ShellLibrary::System().SHCreateDirectoryExW(nullptr, folder, nullptr);
    // A folder that is already there is the usual case and counts as success.
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_EXISTS && rc != ERROR_ALREADY_EXISTS) return HRESULT_FROM_WIN32(rc);
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return HRESULT_FROM_WIN32(GetLastError());
    CloseHandle(file);
    return S_OK;
}

bool KIniWrapEx::LoadFile(const wchar_t* path) {
    if (!PathFileExistsW(path)) {
        HRESULT hr = CreateEmptyFile(path);
        if (FAILED(hr)) LOG_ERROR << L"cannot create " << path << L": " << hr;
        return SUCCEEDED(hr);
    }
    // Emptied before the read, so after a failed read the document is empty and does not show the
    // earlier content.
    sections_.clear();
    std::unique_ptr<char[]> bytes;
    DWORD size = 0;
    if (!ReadWholeFile(path, &bytes, &size)) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_TOO_LARGE)
            LOG_ERROR << L"cannot read " << path << L": larger than " << kMaxIniFileSize << L" bytes";
        else
            LOG_ERROR << L"cannot read " << path << L": error " << error;
        return false;
    }
    // A stretch of zero bytes (a damaged part of the file) ends no text here: the text
    // would stop at it, and the next save would drop every section behind it.
    const DWORD zeros = ZeroBytesToLineEnds(bytes.get(), size);
    if (zeros > 0) LOG_WARNING << L"read past " << zeros << L" zero bytes of " << path;
    // The answer is not used: bad lines are only logged and the load still succeeds. A byte-order
    // mark drops out here, because parsing starts at the first "[".
    LoadText(bytes.get(), size);
    if (SkippedLines() > 0) LOG_WARNING << L"skipped " << SkippedLines() << L" bad lines of " << path;
    return true;
}

bool KIniWrapEx::SaveFile(const wchar_t* path) {
    CString text;
    Serialize(text);
    const CStringA utf8(text);
    const CString temp = TempPathBeside(path);
    // The target is touched only by the second step, when the new file is complete.
    if (!WriteNewFile(temp, utf8) || !ReplaceWith(temp, path)) {
        const DWORD error = GetLastError();
        LOG_ERROR << L"cannot save " << path << L": " << error;
        DeleteFileW(temp);
        SetLastError(error);  // the caller reports the cause, not the clean-up's result
        return false;
    }
    return true;
}
