// RunProcess starts a stand-in sibling program, which records the command line it got.
#include <windows.h>
#include <gtest/gtest.h>

#include "ProcessHelpers.h"
#include "support/ProgramFolder.h"
#include "support/StandinLog.h"

namespace {

// The stand-in records one "start" entry with its whole command line.
std::wstring RecordedCommandLine(const std::wstring& programFolder) {
    const auto entries = StandinLog::WaitFor(programFolder, L"nyxtray", 1);
    if (entries.size() != 1 || entries[0].size() != 2 || entries[0][0] != L"start") return L"(no record)";
    return entries[0][1];
}

}  // namespace

TEST(RunProcessTest, QuotesThePathAndPassesTheArguments) {
    const struct {
        const wchar_t* arguments;
        const wchar_t* expectedTail;
    } cases[] = {
        {L"/opcenter /adblock /tab:adblock_no_block", L" /opcenter /adblock /tab:adblock_no_block"},
        {L"", L" "},  // the blank after the quoted path stays
        {nullptr, L" "},
    };
    for (const auto& c : cases) {
        // A folder with a blank in its name: the quotes keep the path one word.
        ProgramFolder folder;
        ASSERT_TRUE(CreateDirectoryW(folder.File(L"with blank").c_str(), nullptr));
        ASSERT_TRUE(folder.Copy(L"nyxtray.exe", L"with blank\\nyxtray.exe"));
        const std::wstring exe = folder.File(L"with blank\\nyxtray.exe");
        ASSERT_EQ(0, RunProcess(exe.c_str(), c.arguments));
        EXPECT_EQ(L"\"" + exe + L"\"" + c.expectedTail, RecordedCommandLine(folder.File(L"with blank")));
    }
}

TEST(RunProcessTest, MissingProgramFails) {
    ProgramFolder folder;
    EXPECT_EQ(-1, RunProcess(folder.File(L"nyxtray.exe").c_str(), L"/about"));
    EXPECT_EQ(-1, RunProcess(L"", L"/about"));
    EXPECT_EQ(-1, RunProcess(nullptr, L"/about"));
}
