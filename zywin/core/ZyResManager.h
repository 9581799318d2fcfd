#pragma once
// Finds the bytes of a UI resource by id and type: first in the resource module (the
// skin DLL once the skin manager has loaded it), then in the program's own module.
#include <windows.h>

#include <vector>

#include "CStringA.h"

class ZyResManager {
public:
    static ZyResManager& Instance();

    // The skin DLL, or null for the program's own resources only. The caller keeps the
    // module loaded and frees the previous one.
    void SetResourceModule(HMODULE module) { resourceModule_ = module; }
    HMODULE GetResourceModule() const { return resourceModule_; }

    // The resource's bytes (with a terminating zero not counted in the length); false
    // and an empty string when no source has it.
    bool LoadResourceData(UINT id, const wchar_t* type, CStringA& data) const;
    // Appends the "xml" resource of the id from the resource module and then from the
    // own module, each that exists; true when the list is not empty afterwards.
    bool LoadXmlFromAllSources(UINT id, std::vector<CStringA>& documents) const;
    // A bitmap resource, resource module first; the caller owns the handle.
    bool LoadBmpResource(UINT id, HBITMAP& bitmap) const;
    // The resource's bytes where the module holds them (not copied; as long as it stays
    // loaded), resource module first; null when no source has it.
    const void* FindResourceBytes(UINT id, const wchar_t* type, DWORD* size) const;

private:
    ZyResManager() : resourceModule_(nullptr) {}
    static bool LoadFromModule(HMODULE module, UINT id, const wchar_t* type, CStringA& data);
    static const void* BytesInModule(HMODULE module, UINT id, const wchar_t* type, DWORD* size);

    HMODULE resourceModule_;
};
