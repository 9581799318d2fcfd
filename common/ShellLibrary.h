#pragma once
// The shell functions the program calls, looked up in shell32 at their first use. The
// library is not among the program's load-time imports: a start that hands its command
// line over and ends never loads it, and the first instance loads it at its instance
// check, where the administrator test first needs it. A missing library or function is
// logged once, and each call then gives the failure its callers already handle.
#include <windows.h>
#include <shellapi.h>

#include <mutex>

class ShellLibrary {
public:
    // The functions of the named DLL of the system folder (see SystemLibrary).
    explicit ShellLibrary(const wchar_t* dll);
    ShellLibrary(const ShellLibrary&) = delete;
    ShellLibrary& operator=(const ShellLibrary&) = delete;

    // The system's shell32.
    static ShellLibrary& System();

    // False without the function.
    bool IsUserAnAdmin();
    // SE_ERR_DLLNOTFOUND without the function.
    HINSTANCE ShellExecuteW(HWND window, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                            const wchar_t* folder, int show);
    // FALSE with ERROR_PROC_NOT_FOUND without the function.
    BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
    // ERROR_PROC_NOT_FOUND without the function.
    int SHCreateDirectoryExW(HWND window, const wchar_t* path, const SECURITY_ATTRIBUTES* attributes);

private:
    typedef BOOL(WINAPI* IsUserAnAdminFn)();
    typedef HINSTANCE(WINAPI* ShellExecuteWFn)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    typedef BOOL(WINAPI* ShellExecuteExWFn)(SHELLEXECUTEINFOW*);
    typedef int(WINAPI* SHCreateDirectoryExWFn)(HWND, LPCWSTR, const SECURITY_ATTRIBUTES*);

    // Looks every function up once, whichever is called first and on whatever thread.
    void Resolve();
    template <class Fn>
    Fn Lookup(const char* name);

    const wchar_t* dll_;
    std::once_flag resolved_;
    IsUserAnAdminFn isUserAnAdmin_ = nullptr;
    ShellExecuteWFn shellExecute_ = nullptr;
    ShellExecuteExWFn shellExecuteEx_ = nullptr;
    SHCreateDirectoryExWFn createDirectory_ = nullptr;
};
