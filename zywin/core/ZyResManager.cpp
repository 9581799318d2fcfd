#include "zywin/core/ZyResManager.h"

#include "Log.h"

ZyResManager& ZyResManager::Instance() {
    static ZyResManager* instance = new ZyResManager;
    return *instance;
}

bool ZyResManager::LoadFromModule(HMODULE module, UINT id, const wchar_t* type, CStringA& data) {
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!info) return false;
    const DWORD size = SizeofResource(module, info);
    if (size == 0) return false;
    HGLOBAL handle = LoadResource(module, info);
    const void* bytes = handle ? LockResource(handle) : nullptr;
    if (!bytes) return false;
    data.SetString(static_cast<const char*>(bytes), static_cast<int>(size));
    // Resources of a loaded module need no freeing; FreeResource is a no-op kept for form.
    FreeResource(handle);
    return true;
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
        if (module && LoadFromModule(module, id, L"xml", data)) documents.push_back(data);
    }
    return !documents.empty();
}

bool ZyResManager::LoadBmpResource(UINT id, HBITMAP& bitmap) const {
    bitmap = nullptr;
    if (resourceModule_) bitmap = LoadBitmapW(resourceModule_, MAKEINTRESOURCEW(id));
    if (!bitmap) bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    if (!bitmap) LOG_DEBUG << L"bitmap resource " << id << L" not found";
    return bitmap != nullptr;
}
