#pragma once
// The system functions this module calls, declared here because the MinGW system
// headers do not compile for the vendor ABI. All live in kernel32.
#include <windows.h>

typedef decltype(sizeof(0)) size_t;

extern "C" {
__declspec(dllimport) DWORD WINAPI GetCurrentThreadId();
__declspec(dllimport) DWORD WINAPI GetModuleFileNameW(HMODULE module, wchar_t* path, DWORD size);
__declspec(dllimport) BOOL WINAPI CreateDirectoryW(const wchar_t* path, void* security);
__declspec(dllimport) HANDLE WINAPI CreateFileW(const wchar_t* path, DWORD access, DWORD share, void* security,
                                                DWORD disposition, DWORD flags, HANDLE templateFile);
__declspec(dllimport) BOOL WINAPI WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void* overlapped);
__declspec(dllimport) BOOL WINAPI CloseHandle(HANDLE handle);
__declspec(dllimport) HANDLE WINAPI GetProcessHeap();
__declspec(dllimport) void* WINAPI HeapAlloc(HANDLE heap, DWORD flags, size_t size);
__declspec(dllimport) BOOL WINAPI HeapFree(HANDLE heap, DWORD flags, void* memory);
// The linker's symbol for the start of this module's image.
extern char __ImageBase;
}

namespace sys {
const DWORD kFileAppendData = 0x0004;
const DWORD kShareAll = 0x0001 | 0x0002 | 0x0004;
const DWORD kOpenAlways = 4;
const DWORD kAttributeNormal = 0x80;
const DWORD kHeapZeroMemory = 0x08;
inline HMODULE ThisModule() { return reinterpret_cast<HMODULE>(&__ImageBase); }
inline bool IsValid(HANDLE h) { return h != reinterpret_cast<HANDLE>(-1) && h != nullptr; }
}  // namespace sys
