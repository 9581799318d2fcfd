#include "IpcDllLoader.h"

#include "PathHelpers.h"
#include "RegistryHelpers.h"

HMODULE IpcDllLoader::FindModule() {
    HMODULE module = GetModuleHandleW(kIpcDllName);
    if (module) return module;
    CString path = GetExeDir() + kIpcDllName;
    module = LoadLibraryW(path);
    if (module) return module;
    // Only an absolute installation path: a bare name would go through the search order.
    CString install;
    if (!GetInstallPath(install)) return nullptr;
    return LoadLibraryW(install + kIpcDllName);
}

IpcDllLoader::IpcDllLoader() : factory_(nullptr) {
    HMODULE module = FindModule();
    if (module) factory_ = reinterpret_cast<IpcQueryInterface>(GetProcAddress(module, "DllQueryInterface"));
}

void* IpcDllLoader::Create(const GUID& classId) const { return factory_ ? factory_(&classId) : nullptr; }
