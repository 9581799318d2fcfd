/*
 * Answers system calls from one process-wide record, so no real file or disk is read. Disk sizes,
 * INI text and configuration bytes are taken from it at each call, while program starts are
 * appended to it. It outlives an input, so the target must refill it and clear the starts before
 * the next.
 */
#include "NativeSystem.h"

#include <shellapi.h>
#include <shlwapi.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "KIniWrapEx.h"
#include "PathHelpers.h"
#include "ScrambledFile.h"

NativeSystem& TheNativeSystem() {
    static NativeSystem system;
    return system;
}

HLOCAL LocalFree(HLOCAL block) {
    free(block);
    return nullptr;
}

unsigned GetWindowsDirectoryW(wchar_t* buffer, unsigned size) {
    const wchar_t dir[] = L"C:\\Windows";
    // Ten characters need a size of 11 for the closing zero; at 10 the buffer stays untouched.
    if (size <= wcslen(dir)) return 0;
    wcscpy(buffer, dir);
    return static_cast<unsigned>(wcslen(dir));
}

BOOL GetDiskFreeSpaceExW(const wchar_t*, ULARGE_INTEGER* available, ULARGE_INTEGER* total, ULARGE_INTEGER* free) {
    const NativeSystem& system = TheNativeSystem();
    available->QuadPart = free->QuadPart = system.diskFree;
    total->QuadPart = system.diskTotal;
    return 1;
}

BOOL PathFileExistsW(const wchar_t* path) { return path && *path && !wcsstr(path, L"missing"); }

HINSTANCE ShellExecuteW(HWND, const wchar_t*, const wchar_t* file, const wchar_t* parameters, const wchar_t*, int) {
    CString start(file ? file : L"");
    start += L"|";
    start += parameters ? parameters : L"";
    TheNativeSystem().starts.push_back(start);
    // A value above 32 means success to callers of ShellExecuteW.
    return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(42));
}

CString GetExeDir() { return L"C:\\Program Files\\quorvex\\"; }

// As the system's profile reader: the value cut to MAX_PATH - 1 characters.
CString ReadIniString(const wchar_t*, const wchar_t* section, const wchar_t* key) {
    KIniWrapEx ini;
    ini.ParseText(TheNativeSystem().iniText);
    return ini.GetValue(section, key).Left(MAX_PATH - 1);
}

BYTE* ReadScrambledFile(const wchar_t*, DWORD& length) {
    const std::string& content = TheNativeSystem().configFile;
    length = static_cast<DWORD>(content.size());
    // The extra byte holds a closing zero that length leaves out; LocalFree above can release the
    // block.
    BYTE* block = static_cast<BYTE*>(malloc(content.size() + 1));
    memcpy(block, content.data(), content.size());
    block[content.size()] = 0;
    return block;
}
