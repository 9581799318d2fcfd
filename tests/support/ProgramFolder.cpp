/*
 * Gives each object a newly created directory under the temporary path and deletes the whole tree
 * in the destructor. Relative names resolve against that directory, while copies come from the
 * directory of the running executable. Failed copies and writes return false, but a failed read
 * looks the same as an empty file.
 */
#include "support/ProgramFolder.h"

#include <windows.h>
#include <shlobj.h>

std::wstring ProgramFolder::ProgramPath() {
    wchar_t self[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    return self;
}

std::wstring ProgramFolder::BuildFolder() {
    const std::wstring p = ProgramPath();
    // Cuts at the last separator of either kind: C:\out\t.exe gives C:\out, with no trailing
    // separator.
    return p.substr(0, p.find_last_of(L"\\/"));
}

ProgramFolder::ProgramFolder(const std::vector<std::wstring>& files) {
    wchar_t tmp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, tmp);
    static LONG counter = 0;
    for (;;) {
        wchar_t name[64];
        wsprintfW(name, L"qvprog_%lu_%ld", GetCurrentProcessId(), InterlockedIncrement(&counter));
        path_ = std::wstring(tmp) + name;
        // Creation fails when the name exists, so a directory left by an earlier process with the
        // same id is passed over: after qvprog_120_1 comes qvprog_120_2.
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
    }
    for (const std::wstring& f : files) Copy(f);
}

ProgramFolder::~ProgramFolder() { RemoveTree(path_); }

bool ProgramFolder::Copy(const std::wstring& fileFromBuild, const std::wstring& as) const {
    std::wstring from = BuildFolder() + L"\\" + fileFromBuild;
    std::wstring to = File(as.empty() ? fileFromBuild : as);
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

bool ProgramFolder::Write(const std::wstring& relative, const std::string& bytes) const {
    std::wstring full = File(relative);
    std::wstring dir = full.substr(0, full.find_last_of(L'\\'));
    // Makes missing parents too, so log\a.txt works in a new folder. The result is not needed: an
    // existing directory is fine, and otherwise the open below fails.
    SHCreateDirectoryExW(nullptr, dir.c_str(), nullptr);
    HANDLE h = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes.size();
}

std::string ProgramFolder::Read(const std::wstring& relative) const { return ReadAll(File(relative)); }

std::string ProgramFolder::ReadAll(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got > 0) bytes.append(buf, got);
    CloseHandle(h);
    return bytes;
}

bool ProgramFolder::RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Following these entries would recurse into the same directory again or climb into
            // its parent.
            if (name == L"." || name == L"..") continue;
            std::wstring full = path + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full);
            } else {
                // A read-only file cannot be deleted until that attribute is cleared.
                SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(full.c_str());
            }
        } while (FindNextFileW(find, &fd));
        // Closed before the directory is removed, because an open search would keep it in use.
        FindClose(find);
    }
    return RemoveDirectoryW(path.c_str()) != FALSE;
}
