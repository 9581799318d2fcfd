#include "PathHelpers.h"

#include <vector>

namespace {

// The longest path the system gives a module (in characters, with its terminator).
const DWORD kLongestModulePath = 32768;

// The whole path, however long: a path cut at the buffer's end would name another
// folder (an ancestor of the program's), where the program would then look for its
// DLLs and write its files.
CString ModulePath(HMODULE module) {
    for (const DWORD size : {static_cast<DWORD>(MAX_PATH + 1), kLongestModulePath}) {
        std::vector<wchar_t> buffer(size + 1, L'\0');
        const DWORD n = GetModuleFileNameW(module, buffer.data(), size);
        if (n == 0) return CString();
        if (n < size) return CString(buffer.data(), static_cast<int>(n));
    }
    return CString();
}

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

}  // namespace

CString GetModuleFilePath(HMODULE module) {
    return ModulePath(module);
}

CString GetExeFilePath() {
    return ModulePath(nullptr);
}

CString GetPathDir(const CString& path) {
    int last = path.ReverseFind(L'\\');
    if (last < 0) last = path.ReverseFind(L'/');
    return last < 0 ? CString() : path.Left(last + 1);
}

CString GetModuleDir(HMODULE module) {
    return GetPathDir(GetModuleFilePath(module));
}

CString GetExeDir() {
    return GetPathDir(GetExeFilePath());
}

CString GetExeDirWithSlash() {
    CString dir = GetExeDir();
    if (!dir.IsEmpty() && dir[dir.GetLength() - 1] != L'\\') dir += L'\\';
    return dir;
}

void AddTrailingSlash(CString& path) {
    if (path.IsEmpty() || !IsSeparator(path[path.GetLength() - 1])) path += L'\\';
}

bool IsAbsolutePath(const CString& path) {
    if (path.GetLength() >= 3 && path[1] == L':' && IsSeparator(path[2])) {
        const wchar_t drive = path[0];
        return (drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z');
    }
    // UNC: two separators, then a server name.
    return path.GetLength() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

CString GetSystemDirPath() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return CString();
    CString path(buffer, static_cast<int>(n));
    AddTrailingSlash(path);
    return path;
}

bool GetFileVersion(const wchar_t* path, DWORD& versionMS, DWORD& versionLS) {
    versionMS = 0;
    versionLS = 0;
    if (!path || !*path) return false;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return false;
    std::vector<BYTE> info(size);
    if (!GetFileVersionInfoW(path, 0, size, info.data())) return false;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
        fixedSize < sizeof(VS_FIXEDFILEINFO))
        return false;
    versionMS = fixed->dwFileVersionMS;
    versionLS = fixed->dwFileVersionLS;
    return true;
}
