#pragma once
// Reads what a stand-in recorded in a program folder: one entry per call, the
// operation first, then its arguments (see suite/recorder/StandinRecorder.h).
#include <string>
#include <vector>

class StandinLog {
public:
    using Entry = std::vector<std::wstring>;

    static std::vector<Entry> Read(const std::wstring& programFolder, const std::wstring& who);
    // Polls until at least `count` entries are there or the deadline passes.
    static std::vector<Entry> WaitFor(const std::wstring& programFolder, const std::wstring& who, size_t count,
                                      unsigned timeoutMs = 20000);
};
