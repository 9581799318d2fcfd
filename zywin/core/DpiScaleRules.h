#pragma once
// The pure rules behind the DPI settings: rate parsing, the enabled rule, the scale
// factor, length scaling, the supported-process test and the choice of a DPI image
// variant. Kept free of state and of Win32 so they can be checked as tables.
#include <functional>
#include <string>
#include <vector>

class DpiScaleRules {
public:
    // Which DPI functions user32 offers on the running Windows version.
    struct User32Support {
        bool setProcessContext;  // SetProcessDpiAwarenessContext
        bool setProcessAware;    // SetProcessDPIAware
        bool setThreadContext;   // SetThreadDpiAwarenessContext
    };

    // "1.0|1.2|1.5" -> {1.0, 1.2, 1.5}; empty pieces skipped, a piece that is no
    // number gives 0.0.
    static std::vector<double> ParseRates(const std::wstring& text);

    // Scaling is on when switched on and user32 offers what the mode needs, or in debug.
    static bool IsEnabled(int switchValue, int mode, int debug, const User32Support& user32);

    // The supported rate for a DPI: the last listed rate not above dpi / 96, at least 1.0.
    static double ChooseFactor(unsigned int dpi, const std::vector<double>& rates);

    // A length times the factor, truncated toward zero; unchanged when not enabled. The
    // factor counts as listed (RateUnits): 90 at 1.3 is 117, not the float product's 116.
    static int ScaleLength(int length, float factor, bool enabled);
    // A length divided by the factor as listed, truncated toward zero: 18 at 1.2 is 15.
    static int UnscaleLength(int length, float factor);

    // A rate as the settings list it, counted in ten-thousandths: however it is stored
    // (the double of the list or the float of GetScale), 1.25 is 12500 and 1.2 is 12000,
    // so that a side at the rate is the side times the listed number. A rate listed with
    // more than four decimals counts to its fourth.
    static constexpr long long kRateUnits = 10000;
    static long long RateUnits(double rate);
    // A side at the rate as listed, rounded down (`up` false) or up: 112 at 1.2 is 134
    // or 135, 130 at 1.25 is 162 or 163, 2 at 1.5 is 3 either way.
    static unsigned SideAtRate(unsigned side, double rate, bool up);
    // The rate as the log names it: as listed, with at least one decimal ("1.2", "1.25",
    // "2.0"). The folders of the DPI images keep their one decimal (DpiImageFile).
    static std::wstring RateText(double rate);

    // The executable's base name: "C:\dir\quorvex.exe" -> "quorvex".
    static std::wstring ExeBaseName(const std::wstring& exePath);

    // True when the base name occurs (case-sensitive) in the supported-process list.
    static bool IsSupportedProcess(const std::wstring& baseName, const std::wstring& list);

    // Picks the DPI image variant for the current factor. `exists(rate)` tells whether
    // the file of that rate is present. On success `chosen` is the rate whose file to use.
    static bool ChooseImageRate(double factor, const std::vector<double>& rates,
                                const std::function<bool(double)>& exists, double* chosen);
};
