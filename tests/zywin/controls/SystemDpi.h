#pragma once
// The system DPI a process of this desktop starts with (the user's desktop setting
// "LogPixels"), put back at the end; set before a child process starts, it makes the
// child's DPI-unaware threads read the screens in logical pixels, as on Windows at that
// setting. Without it Wine's DPI stays 96 and logical and physical pixels are the same.
#include <windows.h>

class SystemDpi {
public:
    explicit SystemDpi(DWORD dpi);
    ~SystemDpi();
    SystemDpi(const SystemDpi&) = delete;
    SystemDpi& operator=(const SystemDpi&) = delete;

    using SetThreadContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    // The system's SetThreadDpiAwarenessContext (null where it has none).
    static SetThreadContextFn SetThreadContext();

    // What `read` gives on this thread made per-monitor DPI aware for the while: physical pixels.
    template <class Read>
    static auto Physically(Read read) -> decltype(read()) {
        const DPI_AWARENESS_CONTEXT previous = SetThreadContext()(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
        const auto value = read();
        SetThreadContext()(previous);
        return value;
    }

private:
    HKEY key_ = nullptr;
    DWORD previous_ = 0;
    bool had_ = false;
};
