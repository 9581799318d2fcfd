/*
 * Turns a UTF-8 log into entries, one for each line ended by CR LF, with tabs separating the
 * fields. No position is kept between calls: waiting reads and parses the whole file again on each
 * poll, so a result holds all complete lines from the start of the log.
 */
#include "support/StandinLog.h"

#include <windows.h>

std::vector<StandinLog::Entry> StandinLog::Read(const std::wstring& programFolder, const std::wstring& who) {
    std::vector<Entry> entries;
    std::wstring path = programFolder + L"\\log\\standin_" + who + L".log";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return entries;
    std::string bytes;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got > 0) bytes.append(buf, got);
    CloseHandle(h);
    // The first call only measures. An empty file gives 0 and leaves the text empty.
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], n);
    size_t start = 0;
    for (;;) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos) break;  // a line still being written is not counted
        std::wstring line = text.substr(start, end - start);
        Entry e;
        size_t s = 0;
        for (;;) {
            size_t tab = line.find(L'\t', s);
            // "start<TAB>x" gives two fields, a trailing tab adds an empty last one, and an empty
            // line gives one empty field.
            e.push_back(line.substr(s, tab == std::wstring::npos ? std::wstring::npos : tab - s));
            if (tab == std::wstring::npos) break;
            s = tab + 1;
        }
        entries.push_back(e);
        start = end + 2;
    }
    return entries;
}

std::vector<StandinLog::Entry> StandinLog::WaitFor(const std::wstring& programFolder, const std::wstring& who,
                                                    size_t count, unsigned timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        std::vector<Entry> entries = Read(programFolder, who);
        // After the deadline this returns whatever was read, so callers must check the size
        // themselves.
        if (entries.size() >= count || GetTickCount() - start > timeoutMs) return entries;
        Sleep(20);
    }
}
