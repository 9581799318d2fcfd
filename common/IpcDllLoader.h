#pragma once
// Finds the suite's IPC DLL and its object factory: the module already loaded, else the
// DLL of the program's directory, else the one of the installation directory. A DLL
// once loaded stays loaded until the process ends.
#include <windows.h>

constexpr wchar_t kIpcDllName[] = L"nyxpipe.dll";

// The DLL's export "DllQueryInterface": a new object of the class, or null.
typedef void*(__stdcall* IpcQueryInterface)(const GUID* classId);

class IpcDllLoader {
public:
    IpcDllLoader();

    bool IsUsable() const { return factory_ != nullptr; }
    // A new object of the class; null without factory or when the DLL makes none.
    void* Create(const GUID& classId) const;

private:
    static HMODULE FindModule();

    IpcQueryInterface factory_;
};
