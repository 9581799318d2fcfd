// The Windows version code: the mapping as a table of reported facts, and the thin
// system-call part on the running system.
#include <gtest/gtest.h>

#include "WinVersion.h"

namespace {

// The answer of the function handed to MapWinVersion. A row that expects it checks that the
// mapping passed on that function's result.
const int kAskedNt62 = 99;
int AskedNt62() { return kAskedNt62; }

const BYTE kWorkstation = VER_NT_WORKSTATION;
const BYTE kServer = VER_NT_SERVER;
const BYTE kDomainController = VER_NT_DOMAIN_CONTROLLER;
const DWORD kNt = VER_PLATFORM_WIN32_NT;
const DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;

// The facts stand in the order platform, major, minor, build, product type.
struct MapCase {
    OsVersionFacts facts;
    int expected;
};

}  // namespace

TEST(WinVersionTest, ReportedFactsMapToTheirCode) {
    // In the first 9x rows the high word of the build repeats the version, as 0x040A does for 4.10
    // with build 2222 in the low word; the last one has 0x0464 there with minor 90 and still gives
    // WinVersion9xLate. For NT 6.0 and 6.1 the product type decides: only a workstation gets a
    // code of its own, anything else, even 0, gives WinVersionNt6xServer.
    const MapCase cases[] = {
        {{k9x, 4, 0, 0x04000000 | 950, 0}, WinVersion9x},
        {{k9x, 4, 10, 0x040A0000 | 2222, 0}, WinVersion9x},
        {{k9x, 4, 90, 0x045A0000 | 3000, 0}, WinVersion9xLate},
        {{k9x, 4, 90, 0x04640000, 0}, WinVersion9xLate},
        {{VER_PLATFORM_WIN32s, 3, 10, 0, 0}, WinVersionUnknown},
        {{3, 10, 0, 0, kWorkstation}, WinVersionUnknown},
        {{kNt, 3, 51, 1057, kWorkstation}, WinVersionNt4},
        {{kNt, 4, 0, 1381, kServer}, WinVersionNt4},
        {{kNt, 5, 0, 2195, kWorkstation}, WinVersionNt50},
        {{kNt, 5, 1, 2600, kWorkstation}, WinVersionNt51},
        {{kNt, 5, 2, 3790, kServer}, WinVersionNt52},
        {{kNt, 5, 3, 0, kWorkstation}, WinVersionUnknown},
        {{kNt, 6, 0, 6002, kWorkstation}, WinVersionNt60},
        {{kNt, 6, 0, 6002, kServer}, WinVersionNt6xServer},
        {{kNt, 6, 1, 7601, kWorkstation}, WinVersionNt61},
        {{kNt, 6, 1, 7601, kDomainController}, WinVersionNt6xServer},
        {{kNt, 6, 1, 7601, 0}, WinVersionNt6xServer},  // only the plain record was read
        // NT 6.2 and later workstations ask the true numbers; other product types are unknown.
        {{kNt, 6, 2, 9200, kWorkstation}, kAskedNt62},
        {{kNt, 6, 3, 9600, kWorkstation}, kAskedNt62},
        {{kNt, 10, 0, 22000, kWorkstation}, kAskedNt62},
        {{kNt, 6, 2, 9200, kServer}, WinVersionUnknown},
        {{kNt, 10, 0, 20348, kServer}, WinVersionUnknown},
        {{kNt, 10, 0, 17763, kDomainController}, WinVersionUnknown},
    };
    for (const MapCase& c : cases) {
        // Passing the function in keeps the result independent of the system the test runs on. The
        // product type is printed as an int because a BYTE would come out as a character.
        EXPECT_EQ(c.expected, MapWinVersion(c.facts, AskedNt62))
            << "platform " << c.facts.platformId << " " << c.facts.major << "." << c.facts.minor << "."
            << c.facts.build << " product " << int(c.facts.productType);
    }
}

TEST(WinVersionTest, Nt62AndLaterNumbersMapToTheirCode) {
    const struct {
        // The build matters only for 10.0, where 21995 is the last to give WinVersionNt10 and
        // 21996 the first to give the next code. 6.4 counts as 10. Pairs outside the known ones,
        // such as 6.5, 10.1 or 11.0, fall back to WinVersionNt62.
        DWORD major, minor, build;
        int expected;
    } cases[] = {
        {6, 2, 9200, WinVersionNt62},
        {6, 3, 9600, WinVersionNt63},
        {6, 4, 9841, WinVersionNt10},
        {10, 0, 10240, WinVersionNt10},
        {10, 0, 19045, WinVersionNt10},
        {10, 0, 21995, WinVersionNt10},
        {10, 0, 21996, WinVersionNt10Build21996},
        {10, 0, 22631, WinVersionNt10Build21996},
        {10, 1, 30000, WinVersionNt62},
        {11, 0, 30000, WinVersionNt62},
        {6, 5, 0, WinVersionNt62},
        {0, 0, 0, WinVersionNt62},  // neither source answered
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, MapNt62Version(c.major, c.minor, c.build)) << c.major << "." << c.minor << "." << c.build;
}

TEST(WinVersionTest, RunningSystemGivesAStableKnownCode) {
    DWORD major = 0, minor = 0, build = 0;
    ASSERT_TRUE(GetNtVersionNumbers(major, minor, build));
    EXPECT_GE(major, 5u);
    EXPECT_LE(build, 0xFFFFu);  // the flag bits are cleared
    // The expected code depends on the machine, so it is derived from the numbers just read
    // instead of being written down.
    EXPECT_EQ(MapNt62Version(major, minor, build), DetectWinVersionNt62());

    const int code = DetectWinVersion();
    EXPECT_NE(WinVersionUnknown, code);
    // Asked twice, so that a repeated call is seen to give the same code as the direct detection.
    EXPECT_EQ(code, GetWinVersion());
    EXPECT_EQ(code, GetWinVersion());
}
