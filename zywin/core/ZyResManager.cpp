/*
 * Looks resources up by id and type, one module at a time. The two static helpers search a single
 * module, and the public methods decide which modules to ask and in what order. LoadResourceData
 * hands out a copy, while FindResourceBytes points into the module itself and so depends on it
 * staying loaded.
 */
#include "zywin/core/ZyResManager.h"

#include "Log.h"

ZyResManager& ZyResManager::Instance() {
    static ZyResManager* instance = new ZyResManager;
    return *instance;
}

// Resources of a loaded module stay where they are while it is loaded and need no freeing.
const void* ZyResManager::BytesInModule(HMODULE module, UINT id, const wchar_t* type, DWORD* size) {
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!info) return nullptr;
    *size = SizeofResource(module, info);
    // An empty resource counts as not found, so a lookup moves on to the next module.
    HGLOBAL handle = *size ? LoadResource(module, info) : nullptr;
    return handle ? LockResource(handle) : nullptr;
}

bool ZyResManager::LoadFromModule(HMODULE module, UINT id, const wchar_t* type, CStringA& data) {
    DWORD size = 0;
    const void* bytes = BytesInModule(module, id, type, &size);
    if (!bytes) return false;
    // The length is passed along because binary data such as a picture may contain zero bytes.
    data.SetString(static_cast<const char*>(bytes), static_cast<int>(size));
    return true;
}

const void* ZyResManager::FindResourceBytes(UINT id, const wchar_t* type, DWORD* size) const {
    const void* bytes = resourceModule_ ? BytesInModule(resourceModule_, id, type, size) : nullptr;
    return bytes ? bytes : BytesInModule(GetModuleHandleW(nullptr), id, type, size);
}

bool ZyResManager::LoadResourceData(UINT id, const wchar_t* type, CStringA& data) const {
    data.Empty();
    if (resourceModule_ && LoadFromModule(resourceModule_, id, type, data)) return true;
    if (LoadFromModule(GetModuleHandleW(nullptr), id, type, data)) return true;
    data.Empty();
    LOG_DEBUG << L"resource " << id << L" of type " << (IS_INTRESOURCE(type) ? L"#" : type) << L" not found";
    return false;
}

bool ZyResManager::LoadXmlFromAllSources(UINT id, std::vector<CStringA>& documents) const {
    const HMODULE sources[] = {resourceModule_, GetModuleHandleW(nullptr)};
    for (HMODULE module : sources) {
        CStringA data;
        // A null module must be skipped: Windows would take it for the program itself and its
        // document would be added twice.
        if (module && LoadFromModule(module, id, L"xml", data)) documents.push_back(data);
    }
    return !documents.empty();
}

bool ZyResManager::LoadBmpResource(UINT id, HBITMAP& bitmap) const {
    bitmap = nullptr;
    // With a null module LoadBitmapW would look among the system's predefined bitmaps instead.
    if (resourceModule_) bitmap = LoadBitmapW(resourceModule_, MAKEINTRESOURCEW(id));
    if (!bitmap) bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    if (!bitmap) LOG_DEBUG << L"bitmap resource " << id << L" not found";
    return bitmap != nullptr;
}
