#pragma once
// Finds the suite's IPC DLL and its object factory: the module already loaded, else the
// DLL of the program's directory, else the one of the installation directory. Only full
// paths are loaded, never the bare name the system would search for. A DLL once loaded
// stays loaded until the process ends.
#include <windows.h>

// Declared only: the interface checks compile this header without the string layer.
class CString;

constexpr wchar_t kIpcDllName[] = L"nyxpipe.dll";

// The DLL's export "DllQueryInterface": a new object of the class, or null.
typedef void*(__stdcall* IpcQueryInterface)(const GUID* classId);

class IpcDllLoader {
public:
    IpcDllLoader();
    // With the program's directory as found (empty when it could not be found).
    explicit IpcDllLoader(const CString& programDir);

    bool IsUsable() const { return factory_ != nullptr; }
    // A new object of the class; null without factory or when the DLL makes none.
    void* Create(const GUID& classId) const;

private:
    static HMODULE FindModule(const CString& programDir);

    IpcQueryInterface factory_;
};
