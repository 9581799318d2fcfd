#include "SystemLibrary.h"

#include "CString.h"
#include "Log.h"

namespace {

// The full path in the system folder; empty when the folder cannot be read.
CString SystemFolderPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return CString();
    CString path(folder);
    path += L"\\";
    path += name;
    return path;
}

}  // namespace

HMODULE SystemLibrary::Load(const wchar_t* name) {
    HMODULE module = GetModuleHandleW(name);
    if (module) return module;
    module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module) return module;
    DWORD error = GetLastError();
    // A system without the search flags refuses them; the full path is as safe there.
    if (error == ERROR_INVALID_PARAMETER) {
        CString path = SystemFolderPath(name);
        module = path.IsEmpty() ? nullptr : LoadLibraryW(path);
        if (module) return module;
        error = GetLastError();
    }
    LOG_ERROR << L"System library \"" << name << L"\" cannot be loaded from the system folder, error " << error;
    return nullptr;
}
