/*
 * Lets tests run real copies of the program side by side without clashes and follow them from
 * outside. A ScopedInstanceNames object puts a unique suffix into the environment, which processes
 * started afterwards inherit, so it must exist before the first start. Starts go through
 * CreateProcessW, and progress is seen by polling for a mutex, a window or a file until a timeout.
 * Files written here appear under their final name only when complete, which the polling reader
 * relies on.
 */
#include "StartupTestSupport.h"

#include <cstring>
#include <vector>

#include "brennic/InstanceNames.h"
#include "support/ChildProcess.h"

namespace {

const wchar_t kSuffixVariable[] = L"QV_TEST_INSTANCE_SUFFIX";

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
    reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
    return TRUE;
}

// The languages the program's layout 100 is stored under.
std::vector<WORD> Layout100Languages(const std::wstring& exe) {
    std::vector<WORD> languages;
    // Mapped as data, so none of the program's code runs; it is freed before the caller updates
    // the same file.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return languages;
    EnumResourceLanguagesW(module, L"XML", MAKEINTRESOURCEW(100), &AddLanguage, reinterpret_cast<LONG_PTR>(&languages));
    FreeLibrary(module);
    return languages;
}

}  // namespace

// Replaces the layout under each language it is already stored under, since a copy left in another
// language could still be the one loaded. False if there is none.
bool SetLayout100(const std::wstring& exe, const char* text) {
    const std::vector<WORD> languages = Layout100Languages(exe);
    if (languages.empty()) return false;
    HANDLE update = BeginUpdateResourceW(exe.c_str(), FALSE);
    if (!update) return false;
    const DWORD size = static_cast<DWORD>(strlen(text));
    bool ok = true;
    for (WORD language : languages)
        ok = ok && UpdateResourceW(update, L"XML", MAKEINTRESOURCEW(100), language, const_cast<char*>(text), size);
    // After a failed update the second argument is TRUE, which discards the changes and leaves the
    // file as it was.
    return EndUpdateResourceW(update, ok ? FALSE : TRUE) != FALSE && ok;
}

ScopedInstanceNames::ScopedInstanceNames() {
    static LONG counter = 0;
    // Process 1234 gets "t1234_1", then "t1234_2": the id separates parallel test runs, the
    // counter the tests within one.
    suffix_ = L"t" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(InterlockedIncrement(&counter));
    SetEnvironmentVariableW(kSuffixVariable, suffix_.c_str());
}

ScopedInstanceNames::~ScopedInstanceNames() { SetEnvironmentVariableW(kSuffixVariable, nullptr); }

HANDLE StartProgram(const std::wstring& exe, const std::wstring& commandLine, const std::wstring& currentDir) {
    // CreateProcessW may write into its command line, so it gets a copy.
    std::wstring cmd = commandLine;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                        currentDir.empty() ? nullptr : currentDir.c_str(), &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

int RunProgram(const std::wstring& exe, const std::wstring& commandLine, const std::wstring& currentDir) {
    return ChildProcess::Wait(StartProgram(exe, commandLine, currentDir));
}

HWND WaitForInstanceWindow(DWORD timeoutMs) {
    CString cls = InstanceWindowClassName();
    DWORD start = GetTickCount();
    for (;;) {
        HWND wnd = FindWindowExW(HWND_MESSAGE, nullptr, cls, nullptr);
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (wnd || GetTickCount() - start > timeoutMs) return wnd;
        Sleep(20);
    }
}

bool WaitForInstanceMutex(DWORD timeoutMs) {
    CString name = InstanceMutexName();
    DWORD start = GetTickCount();
    for (;;) {
        HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name);
        // Closed at once, because an open handle here would keep the mutex alive after its
        // instance ended.
        if (mutex) CloseHandle(mutex);
        if (mutex || GetTickCount() - start > timeoutMs) return mutex != nullptr;
        Sleep(10);
    }
}

std::string WaitForFileBytes(const ProgramFolder& folder, const std::wstring& relative, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        std::string bytes = folder.Read(relative);
        // An empty file counts as not there yet, so an empty result comes only after the timeout.
        if (!bytes.empty() || GetTickCount() - start > timeoutMs) return bytes;
        Sleep(20);
    }
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool WriteFileBytes(const std::wstring& path, const void* bytes, size_t size) {
    std::wstring tmp = path + L".tmp";
    HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, bytes, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(h);
    // The rename comes after the handle is closed, as the file was opened without sharing.
    return ok && written == size && MoveFileExW(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::wstring OwnFolder() {
    wchar_t self[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    std::wstring p(self);
    return p.substr(0, p.find_last_of(L"\\/"));
}

std::wstring WideFromBytes(const std::string& bytes) {
    // A trailing odd byte is dropped: 5 bytes give 2 characters.
    std::wstring w(bytes.size() / sizeof(wchar_t), L'\0');
    if (!w.empty()) memcpy(&w[0], bytes.data(), w.size() * sizeof(wchar_t));
    return w;
}
