#include "StandinRecorder.h"

namespace {

std::wstring ModuleFolder(HMODULE module) {
    wchar_t path[MAX_PATH * 2] = {};
    DWORD n = GetModuleFileNameW(module, path, static_cast<DWORD>(sizeof(path) / sizeof(path[0])));
    std::wstring p(path, n);
    size_t slash = p.find_last_of(L"\\/");
    // The last separator is cut off too, so callers add their own: C:\suite\a.dll gives C:\suite.
    // A failed query gives an empty folder.
    return slash == std::wstring::npos ? std::wstring() : p.substr(0, slash);
}

std::string ToUtf8(const std::wstring& w) {
    if (w.empty()) return std::string();
    // The first call measures and the second fills. Passing the length leaves the terminator out
    // of the count; empty text returned earlier, because the API rejects length 0.
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
    return s;
}

std::wstring FromUtf8(const std::string& s) {
    if (s.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

}  // namespace

StandinRecorder::StandinRecorder(const wchar_t* who, HMODULE module)
    : who_(who), folder_(ModuleFolder(module)) {}

void StandinRecorder::Record(const std::wstring& operation, const std::vector<std::wstring>& args) const {
    std::wstring line = operation;
    for (const std::wstring& a : args) {
        line += L'\t';
        line += a;
    }
    line += L"\r\n";
    std::wstring dir = folder_ + L"\\log";
    // The result is ignored, since the call also fails when the folder already exists.
    CreateDirectoryW(dir.c_str(), nullptr);
    std::wstring file = dir + L"\\standin_" + who_ + L".log";
    // FILE_APPEND_DATA makes each write land at the end even with several writers.
    HANDLE h = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A line that cannot be written is dropped silently, so logging never changes what the caller
    // does.
    if (h == INVALID_HANDLE_VALUE) return;
    std::string bytes = ToUtf8(line);
    DWORD written = 0;
    // The whole line goes out in one write, so lines from several writers are not mixed piece by
    // piece.
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

bool StandinRecorder::SideFileExists(const wchar_t* name) const {
    std::wstring path = folder_ + L"\\" + name;
    // A folder of that name counts as well.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring StandinRecorder::SideFileText(const wchar_t* name) const {
    std::wstring path = folder_ + L"\\" + name;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // A missing file and an empty one give the same result.
    if (h == INVALID_HANDLE_VALUE) return std::wstring();
    // All bytes are collected before decoding, because a character may be split across two
    // 4096-byte reads.
    std::string bytes;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got > 0) bytes.append(buf, got);
    CloseHandle(h);
    return FromUtf8(bytes);
}
