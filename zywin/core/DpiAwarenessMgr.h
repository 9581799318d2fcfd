#pragma once
// Process-wide DPI settings and the UI scale factor. Settings come from
// "data\dpiconfig.ini" (else "ressrc\chs\dpisetting.ini") under the program's
// directory, section "basesetting", each read once at first use.
#include <windows.h>

#include <vector>

#include "CString.h"
#include "zywin/core/DpiUser32Api.h"

class DpiAwarenessMgr {
public:
    // The manager; the first call makes a supported process DPI-aware (mode 1) and
    // creates the hidden probe window whose DPI is read.
    static DpiAwarenessMgr& Instance();

    // Scaling is on ("switch" with the user32 function the mode needs, or "debug").
    bool IsEnabled();
    // The supported rate matching the DPI, at least 1.0; ignores IsEnabled.
    float GetScale();
    // The length times GetScale, truncated toward zero, when enabled; else unchanged.
    int Scale(int length);
    // In mode 2 with scaling on, sets the thread's DPI awareness and returns the
    // previous context; otherwise does nothing and returns null.
    DPI_AWARENESS_CONTEXT SetThreadAwareness(DPI_AWARENESS_CONTEXT context);
    // SetThreadAwareness with per-monitor v2, or with per-monitor awareness where the
    // system refuses v2 (Windows 10 before the Creators Update): either way the thread
    // makes windows and reads the screens in physical pixels, the units of the scaled
    // lengths. Returns the previous context, null when nothing was set.
    DPI_AWARENESS_CONTEXT SetThreadPerMonitorAwareness();

    int GetMode();
    bool IsDebug();
    // 96 in a process that is not listed in "supportprocess".
    int GetDebugDpi();
    const std::vector<double>& GetSupportRates();
    bool IsSupportedProcess();

    // The DPI of the hidden probe window (96 without one); read once.
    UINT GetWindowDpi();

    // The program's directory without a trailing "\" (empty when unknown), and the
    // executable's name without folder and extension.
    static CString GetExeDirectory();
    static CString GetExeBaseName();
    // The settings file in use.
    static CString GetConfigFile();
    // The probe window's class: "<base name>_hiddenDpiAwarenessWindow".
    static CString GetProbeClassName();

    // The user32 functions in use (the screens are read through them).
    const DpiUser32Api& User32() const { return user32_; }
    // Tests replace the user32 functions here before the first Instance().
    static void SetUser32ForTest(const DpiUser32Api& api);

private:
    DpiAwarenessMgr();
    void SetUpOnce();
    void SetProcessAwareness();
    void CreateProbeWindow();
    int ReadInt(const wchar_t* key, int defaultValue) const;
    CString ReadString(const wchar_t* key, const wchar_t* defaultValue) const;

    DpiUser32Api user32_;
    volatile LONG initialised_;
    int debug_;
    int debugDpi_;
    int enabled_;
    UINT windowDpi_;
    CString supportProcesses_;
    int mode_;
    std::vector<double> rates_;
    CString baseName_;
};
