#include "support/ProcessMemory.h"

#include <psapi.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/ProgramFolder.h"

namespace {

// The folder of this process in the Unix /proc ("" where there is none). Wine opens files
// in its server, so "self" there is the server: the process is found by a file of a
// name of its own that it maps, as it shows in its map list.
std::wstring FindUnixProcessFolder() {
    wchar_t temp[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, temp)) return std::wstring();
    const std::wstring name = L"qv_memory_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                              std::to_wstring(GetTickCount64()) + L".map";
    HANDLE file = CreateFileW((std::wstring(temp) + name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::wstring();
    DWORD written = 0;
    WriteFile(file, "memory", 6, &written, nullptr);
    // Mapped for the life of the process: the file goes when it ends.
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping || !MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) return std::wstring();
    const std::string needle(name.begin(), name.end());
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return std::wstring();
    std::wstring folder;
    do {
        if (found.cFileName[0] < L'1' || found.cFileName[0] > L'9') continue;
        const std::wstring candidate = std::wstring(L"Z:\\proc\\") + found.cFileName;
        if (ProgramFolder::ReadAll(candidate + L"\\maps").find(needle) != std::string::npos) folder = candidate;
    } while (folder.empty() && FindNextFileW(search, &found));
    FindClose(search);
    return folder;
}

const std::wstring& UnixProcessFolder() {
    static const std::wstring folder = FindUnixProcessFolder();
    return folder;
}

// A figure in kB of the Unix process's status ("VmHWM:", "VmRSS:") in bytes; false where
// there is none (not under Wine on Linux).
bool UnixFigure(const char* name, SIZE_T* bytes) {
    if (UnixProcessFolder().empty()) return false;
    const std::string text = ProgramFolder::ReadAll(UnixProcessFolder() + L"\\status");
    const size_t at = text.find(name);
    if (at == std::string::npos) return false;
    *bytes = static_cast<SIZE_T>(std::strtoull(text.c_str() + at + std::strlen(name), nullptr, 10)) * 1024;
    return true;
}

// Looked up in kernel32, where every supported system has it, so no import library is needed.
bool Read(PROCESS_MEMORY_COUNTERS* counters) {
    typedef BOOL(WINAPI * Query)(HANDLE, PROCESS_MEMORY_COUNTERS*, DWORD);
    static const Query query =
        reinterpret_cast<Query>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "K32GetProcessMemoryInfo"));
    *counters = PROCESS_MEMORY_COUNTERS();
    counters->cb = sizeof(*counters);
    return query && query(GetCurrentProcess(), counters, sizeof(*counters));
}

}  // namespace

namespace ProcessMemory {

SIZE_T WorkingSet() {
    SIZE_T bytes = 0;
    if (UnixFigure("VmRSS:", &bytes)) return bytes;
    PROCESS_MEMORY_COUNTERS counters;
    return Read(&counters) ? counters.WorkingSetSize : 0;
}

SIZE_T PeakWorkingSet() {
    SIZE_T bytes = 0;
    if (UnixFigure("VmHWM:", &bytes)) return bytes;
    PROCESS_MEMORY_COUNTERS counters;
    return Read(&counters) ? counters.PeakWorkingSetSize : 0;
}

bool ResetPeak() {
    if (UnixProcessFolder().empty()) return false;
    HANDLE file = CreateFileW((UnixProcessFolder() + L"\\clear_refs").c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, "5", 1, &written, nullptr) && written == 1;
    CloseHandle(file);
    return ok && PeakWorkingSet() <= WorkingSet() + (1u << 20);
}

}  // namespace ProcessMemory
