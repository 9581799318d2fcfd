/*
 * Forwards shell calls through function pointers that are looked up once per object. Each
 * forwarding call runs Resolve first, which fills the pointers under a once flag, and then either
 * calls through its pointer or returns a fixed failure value when that pointer is null.
 */
#include "ShellLibrary.h"

#include "Log.h"
#include "SystemLibrary.h"

// Only the pointer is kept, so the name must outlive the object; a string literal does.
ShellLibrary::ShellLibrary(const wchar_t* dll) : dll_(dll) {}

ShellLibrary& ShellLibrary::System() {
    static ShellLibrary shell32(L"shell32.dll");
    return shell32;
}

template <class Fn>
Fn ShellLibrary::Lookup(const char* name) {
    HMODULE module = SystemLibrary::Load(dll_);
    if (!module) return nullptr;  // SystemLibrary said why
    Fn function = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!function) LOG_ERROR << L"\"" << dll_ << L"\" has no function " << name;
    return function;
}

void ShellLibrary::Resolve() {
    // A failed load also uses up the flag: the pointers stay null and later calls fail without
    // another try.
    std::call_once(resolved_, [this] {
        // One load for the table: a missing library is logged once, not for each function.
        if (!SystemLibrary::Load(dll_)) return;
        isUserAnAdmin_ = Lookup<IsUserAnAdminFn>("IsUserAnAdmin");
        shellExecute_ = Lookup<ShellExecuteWFn>("ShellExecuteW");
        shellExecuteEx_ = Lookup<ShellExecuteExWFn>("ShellExecuteExW");
        createDirectory_ = Lookup<SHCreateDirectoryExWFn>("SHCreateDirectoryExW");
    });
}

bool ShellLibrary::IsUserAnAdmin() {
    Resolve();
    return isUserAnAdmin_ && isUserAnAdmin_() != FALSE;
}

HINSTANCE ShellLibrary::ShellExecuteW(HWND window, const wchar_t* verb, const wchar_t* file,
                                      const wchar_t* parameters, const wchar_t* folder, int show) {
    Resolve();
    // ShellExecuteW reports success with a value above 32; this code is 32, so callers testing for
    // that see a failure.
    if (!shellExecute_) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
    return shellExecute_(window, verb, file, parameters, folder, show);
}

BOOL ShellLibrary::ShellExecuteExW(SHELLEXECUTEINFOW* info) {
    Resolve();
    if (!shellExecuteEx_) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return shellExecuteEx_(info);
}

int ShellLibrary::SHCreateDirectoryExW(HWND window, const wchar_t* path, const SECURITY_ATTRIBUTES* attributes) {
    Resolve();
    return createDirectory_ ? createDirectory_(window, path, attributes) : ERROR_PROC_NOT_FOUND;
}
