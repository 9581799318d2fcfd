// Configuration paths and the system drive.
#include <gtest/gtest.h>

#include "PathHelpers.h"
#include "rcmdentry/RcmdPaths.h"

using namespace opt_rcmdentry;

// The table runs the two-argument form with a fixed directory. The last two lines then check the
// one-argument form against the running program's own directory.
TEST(ExpandExeDirPath, ResolvesAgainstTheProgramDirectory) {
    // The directory ends in a backslash because the marker is replaced as it stands:
    // "%exedir%tool.exe" becomes "C:\prog\" plus "tool.exe".
    const CString dir = L"C:\\prog\\";
    struct Case {
        const wchar_t* path;
        const wchar_t* expected;
    } cases[] = {
        {L"%exedir%tool.exe", L"C:\\prog\\tool.exe"},
        {L"tool.exe", L"C:\\prog\\tool.exe"},
        {L"data\\x.ini", L"C:\\prog\\data\\x.ini"},
        {L"D:\\other\\tool.exe", L"D:\\other\\tool.exe"},
        {L"%exedir%a;%exedir%b", L"C:\\prog\\a;C:\\prog\\b"},
        {L"%EXEDIR%tool.exe", L"C:\\prog\\%EXEDIR%tool.exe"},  // exact case only
        {L"", L""},
    };
    for (const Case& c : cases) {
        // ExpandExeDirPath rewrites its argument in place, so each case works on a copy and the
        // failure message can still print the original.
        CString path = c.path;
        ExpandExeDirPath(path, dir);
        EXPECT_STREQ(c.expected, path.GetString()) << c.path;
    }
    CString path = L"%exedir%tool.exe";
    ExpandExeDirPath(path);
    EXPECT_STREQ((GetExeDir() + L"tool.exe").GetString(), path.GetString());
    CString bare = L"tool.exe";
    ExpandExeDirPath(bare);
    // A bare file name and the "%exedir%" form must end up as the same full path.
    EXPECT_STREQ(path.GetString(), bare.GetString());
}

TEST(GetSystemDrive, DriveLetterAndColonOfTheWindowsDirectory) {
    EXPECT_STREQ(L"C:", DriveOfDirectory(L"C:\\windows").GetString());
    EXPECT_STREQ(L"", DriveOfDirectory(L"\\\\server\\windows").GetString());
    // A drive with nothing after the colon is not taken as a directory, so it gives an empty
    // string, as a network path does.
    EXPECT_STREQ(L"", DriveOfDirectory(L"C:").GetString());
    EXPECT_STREQ(L"", DriveOfDirectory(L"").GetString());
    const CString drive = GetSystemDrive();
    // Fatal on a wrong length, because the next line reads the character at index 1.
    ASSERT_EQ(2, drive.GetLength());
    EXPECT_EQ(L':', drive[1]);
}
