#pragma once
// Runs the background scanner stand-in from a test's program folder while the object
// lives: waits until its message window exists, and closes it at the end.
#include <windows.h>

#include <string>
#include <vector>

#include "support/StandinLog.h"

class BgScanStandin {
public:
    explicit BgScanStandin(const std::wstring& folder);
    ~BgScanStandin();
    BgScanStandin(const BgScanStandin&) = delete;
    BgScanStandin& operator=(const BgScanStandin&) = delete;

    bool IsReady() const { return ready_; }
    // The texts received so far (waits until at least `count` arrived, or the deadline).
    std::vector<StandinLog::Entry> Notices(size_t count, DWORD timeoutMs = 15000) const;

private:
    std::wstring folder_;
    HANDLE process_ = nullptr;
    bool ready_ = false;
};
