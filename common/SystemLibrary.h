#pragma once
// DLLs of the system loaded at run time from the system folder only: a bare name would
// go through the search order (the program's folder, the current folder, PATH), where a
// planted copy would run inside an elevated process. Modules stay loaded.
#include <windows.h>

class SystemLibrary {
public:
    // The module already loaded under that name, else the one of the system folder;
    // null (logged) when it cannot be loaded.
    static HMODULE Load(const wchar_t* name);

    // A function of such a DLL; null when the DLL or the function is missing.
    template <class Fn>
    static Fn Function(const wchar_t* dll, const char* name) {
        HMODULE module = Load(dll);
        return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    }
};
