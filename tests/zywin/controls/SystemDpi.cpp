/*
 * Overrides a registry value of the current user for an object's lifetime: the constructor saves
 * the old value before writing its own, and the destructor writes it back, or deletes the value if
 * there was none.
 */
#include "SystemDpi.h"

SystemDpi::SystemDpi(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    nullptr, &key_, nullptr);
    DWORD size = sizeof(previous_);
    had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&previous_), &size) ==
           ERROR_SUCCESS;
    RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
}

SystemDpi::~SystemDpi() {
    if (had_)
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_), sizeof(previous_));
    else
        RegDeleteValueW(key_, L"LogPixels");
    RegCloseKey(key_);
}

SystemDpi::SetThreadContextFn SystemDpi::SetThreadContext() {
    // Looked up at run time, so the program also loads where user32.dll lacks the function.
    return reinterpret_cast<SetThreadContextFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
}
