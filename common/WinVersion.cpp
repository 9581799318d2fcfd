/*
 * Maps the Windows version to one WinVersion code and caches it. DetectWinVersion takes the facts
 * from GetVersionExW, and MapWinVersion sorts them by platform and version. For a workstation at
 * 6.2 or above it calls back into DetectWinVersionNt62, which asks ntdll, or failing that the
 * kernel's file version, for the numbers. The mapping functions work only on what they are given,
 * so they can be run with made-up facts.
 */
#include "WinVersion.h"

#include <atomic>

#include "PathHelpers.h"

namespace {

const DWORD kWin9xLateBuild = 0x045A;  // version 4.90 in the high word of the build
const DWORD kWin10LateBuild = 21996;

int MapWin9x(DWORD build) {
    return HIWORD(build) < kWin9xLateBuild ? WinVersion9x : WinVersion9xLate;
}

int MapNt5(DWORD minor) {
    switch (minor) {
    case 0: return WinVersionNt50;
    case 1: return WinVersionNt51;
    case 2: return WinVersionNt52;
    default: return WinVersionUnknown;
    }
}

int MapNt(const OsVersionFacts& facts, int (*nt62)()) {
    const bool workstation = facts.productType == VER_NT_WORKSTATION;
    if (facts.major <= 4) return WinVersionNt4;
    if (facts.major == 5) return MapNt5(facts.minor);
    if (facts.major == 6 && facts.minor == 0) return workstation ? WinVersionNt60 : WinVersionNt6xServer;
    if (facts.major == 6 && facts.minor == 1) return workstation ? WinVersionNt61 : WinVersionNt6xServer;
    // Reached for 6.2 and above, where GetVersionExW may report 6.2 on a newer system if the
    // program has no matching manifest; the callback looks the numbers up elsewhere. Servers and a
    // null callback give unknown.
    return workstation && nt62 ? nt62() : WinVersionUnknown;
}

// GetVersionExW with the extended record, else with the plain one.
bool QueryOsVersion(OsVersionFacts& facts) {
    OSVERSIONINFOEXW ex = {};
    ex.dwOSVersionInfoSize = sizeof(ex);
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&ex))) {
        facts = {ex.dwPlatformId, ex.dwMajorVersion, ex.dwMinorVersion, ex.dwBuildNumber, ex.wProductType};
        return true;
    }
    OSVERSIONINFOW plain = {};
    plain.dwOSVersionInfoSize = sizeof(plain);
    if (!GetVersionExW(&plain)) return false;
    // The plain record has no product type; 0 is not VER_NT_WORKSTATION, so 6.0 and 6.1 then map
    // to the server code.
    facts = {plain.dwPlatformId, plain.dwMajorVersion, plain.dwMinorVersion, plain.dwBuildNumber, 0};
    return true;
}

}  // namespace

int MapWinVersion(const OsVersionFacts& facts, int (*nt62)()) {
    switch (facts.platformId) {
    case VER_PLATFORM_WIN32_WINDOWS: return MapWin9x(facts.build);
    case VER_PLATFORM_WIN32_NT: return MapNt(facts, nt62);
    default: return WinVersionUnknown;
    }
}

int MapNt62Version(DWORD major, DWORD minor, DWORD build) {
    if (major == 6 && minor == 3) return WinVersionNt63;
    if (major == 6 && minor == 4) return WinVersionNt10;
    if (major == 10 && minor == 0) return build < kWin10LateBuild ? WinVersionNt10 : WinVersionNt10Build21996;
    return WinVersionNt62;
}

bool GetNtVersionNumbers(DWORD& major, DWORD& minor, DWORD& build) {
    typedef void(WINAPI * RtlGetNtVersionNumbersFn)(DWORD*, DWORD*, DWORD*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return false;
    auto fn = reinterpret_cast<RtlGetNtVersionNumbersFn>(GetProcAddress(ntdll, "RtlGetNtVersionNumbers"));
    if (!fn) return false;
    fn(&major, &minor, &build);
    // The high bits carry build-type flags: 0xF0004A61 becomes 0x4A61, which is 19041. Left in,
    // they would lift the build above kWin10LateBuild.
    build &= 0xFFFF;
    return true;
}

int DetectWinVersion() {
    OsVersionFacts facts = {};
    if (!QueryOsVersion(facts)) return WinVersionUnknown;
    return MapWinVersion(facts, DetectWinVersionNt62);
}

int DetectWinVersionNt62() {
    DWORD major = 0, minor = 0, build = 0;
    if (!GetNtVersionNumbers(major, minor, build)) {
        // The kernel's file version stands in; its build number is the high word of
        // the least-significant version word.
        const CString systemDir = GetSystemDirPath();
        DWORD ms = 0, ls = 0;
        if (!systemDir.IsEmpty() && GetFileVersion(systemDir + L"ntoskrnl.exe", ms, ls)) {
            major = HIWORD(ms);
            minor = LOWORD(ms);
            build = HIWORD(ls);
        }
    }
    // When both sources fail the numbers are still 0, and the result is WinVersionNt62.
    return MapNt62Version(major, minor, build);
}

int GetWinVersion() {
    // Threads that compute it at the same time store the same value.
    static std::atomic<int> cached{0};
    // 0 stands for not computed yet; relaxed order is enough because no other data is published
    // through this value.
    int code = cached.load(std::memory_order_relaxed);
    if (code == 0) {
        code = DetectWinVersion();
        cached.store(code, std::memory_order_relaxed);
    }
    return code;
}
