#pragma once
// The running Windows version as one integer code (reported in usage records).
// The mapping is a pure function of what the system reports; the system calls stay thin.
#include <windows.h>

enum WinVersionCode {
    WinVersionUnknown = 0,
    WinVersion9x = 1,           // Windows 9x before 4.90
    WinVersion9xLate = 2,       // Windows 9x 4.90
    WinVersionNt50 = 3,
    WinVersionNt4 = 4,          // NT 4 or older
    WinVersionNt52 = 5,
    WinVersionNt51 = 6,
    WinVersionNt60 = 7,         // workstation
    WinVersionNt61 = 8,         // workstation
    WinVersionNt6xServer = 9,   // NT 6.0 or 6.1 of another product type
    WinVersionNt62 = 10,        // NT 6.2 and later workstations not matched below
    WinVersionNt63 = 11,
    WinVersionNt10 = 12,        // NT 6.4, and 10.0 below build 21996
    WinVersionNt10Build21996 = 13,
};

// What GetVersionExW reports, as far as the code depends on it.
struct OsVersionFacts {
    DWORD platformId;
    DWORD major;
    DWORD minor;
    DWORD build;
    BYTE productType;  // VER_NT_WORKSTATION etc.; 0 when only the plain record was read
};

// The code for the facts. `nt62` gives the code of NT 6.2-and-later workstations (which
// GetVersionExW may report as 6.2 whatever runs); it is asked only for those.
int MapWinVersion(const OsVersionFacts& facts, int (*nt62)());
// The code of an NT 6.2-and-later workstation from its true version numbers.
int MapNt62Version(DWORD major, DWORD minor, DWORD build);

// RtlGetNtVersionNumbers of ntdll, with the flag bits of the build number cleared.
// False when ntdll or the export is missing.
bool GetNtVersionNumbers(DWORD& major, DWORD& minor, DWORD& build);

int DetectWinVersion();
int DetectWinVersionNt62();
// DetectWinVersion computed once and kept (0 is not kept, so it is asked again).
int GetWinVersion();
