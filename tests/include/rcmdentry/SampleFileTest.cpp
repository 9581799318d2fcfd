// A data file made at build time by scripts/scramble-json from readable JSON in the
// repository loads in the program: the tool and the reader agree on the format and
// the key byte, and UTF-8 texts arrive as UTF-16.
#include <gtest/gtest.h>

#include "RcmdTestFiles.h"
#include "support/ProgramFolder.h"

using opt_rcmdentry::RcmdEntryCfgMgr;

TEST(RcmdSampleFile, LoadsTheFileWrittenByTheTool) {
    const std::wstring path = ProgramFolder::BuildFolder() + L"\\testdata\\rcmdentry\\sample_config.dat";
    RcmdEntryCfgMgr manager;
    manager.Initialize(path.c_str());
    EXPECT_EQ("disk_slim,junk_clean", SceneIds(manager, L"quit_guide_pops"));
    const auto entries = manager.GetSceneEntrys(L"quit_guide_pops");
    ASSERT_EQ(2u, entries.size());
    EXPECT_STREQ(L"C\u76d8\u7626\u8eab", entries[0]->GetTextString(L"title").GetString());
    EXPECT_STREQ(L"\u5783\u573e\u6e05\u7406", entries[1]->GetTextString(L"title").GetString());
    manager.SetContextValue(L"junk_size", L"1.5G");
    EXPECT_STREQ(L"\u5783\u573e\u6e05\u7406 \u00b7 1.5G", entries[1]->GetTextString(L"title").GetString());
    EXPECT_STREQ(L"\u7acb\u5373\u6e05\u7406", entries[1]->GetTextString(L"button").GetString());
    EXPECT_TRUE(entries[1]->HasAction());
    EXPECT_FALSE(entries[0]->HasAction());
}
