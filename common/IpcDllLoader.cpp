/*
 * Looks up the factory once, in the constructor, and Create then only calls through that pointer.
 */
#include "IpcDllLoader.h"

#include "CString.h"
#include "Log.h"
#include "PathHelpers.h"
#include "RegistryHelpers.h"

HMODULE IpcDllLoader::FindModule(const CString& programDir) {
    // This call adds no reference, while LoadLibraryW below does. None is given back, so objects
    // made through a temporary loader keep their code.
    HMODULE module = GetModuleHandleW(kIpcDllName);
    if (module) return module;
    if (IsAbsolutePath(programDir)) {
        // The name is joined without a separator, so the directory has to end in a backslash.
        module = LoadLibraryW(programDir + kIpcDllName);
        if (module) return module;
    } else {
        LOG_ERROR << L"IPC DLL: the program's directory is unknown, \"" << kIpcDllName
                  << L"\" is not looked for there";
    }
    // Only an absolute installation path: a bare name would go through the search order.
    CString install;
    if (!GetInstallPath(install)) return nullptr;
    return LoadLibraryW(install + kIpcDllName);
}

IpcDllLoader::IpcDllLoader() : IpcDllLoader(GetExeDir()) {}

IpcDllLoader::IpcDllLoader(const CString& programDir) : factory_(nullptr) {
    HMODULE module = FindModule(programDir);
    if (module) factory_ = reinterpret_cast<IpcQueryInterface>(GetProcAddress(module, "DllQueryInterface"));
}

void* IpcDllLoader::Create(const GUID& classId) const { return factory_ ? factory_(&classId) : nullptr; }
