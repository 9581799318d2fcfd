// Start-up of the UI resources with the skin DLL stand-in: the tables filled from the
// skin DLL and the program's own resources, the colour level the provider answers, the
// failures that stop start-up, and a reload that empties the image caches. Each case
// runs in a copy of this program in a folder of its own (the manager is process-wide).
#include <gtest/gtest.h>

#include <string>

#include "ChildSuite.h"
#include "PathHelpers.h"
#include "support/ProgramFolder.h"
#include "support/StandinLog.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/VroSkinManager.h"
#include "zywin/core/ZyBmpPool.h"
#include "zywin/core/ZyColorTable.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinResources.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyString.h"
#include "zywin/core/ZyStylePool.h"

namespace {

// Runs the child cases matching `filter` in a folder with the skin DLL (unless left
// out) and the given side files; the folder stays for reading the stand-in's record.
int RunInFolder(ProgramFolder& folder, const std::string& filter, bool withSkinDll = true) {
    // The copy must be in place before the child starts. A failed copy returns -10, so callers
    // expecting 0 fail without running the child.
    if (withSkinDll && !folder.Copy(L"nyxskin.dll")) return -10;
    return RunSuiteInCopy(folder, L"zycore_skinres.exe", "DISABLED_InChildSkinResources." + filter);
}

int Count(const std::vector<StandinLog::Entry>& log, const wchar_t* operation) {
    int n = 0;
    // The comparison adds 0 or 1; the emptiness test comes first because an entry without fields
    // has no e[0].
    for (const auto& e : log) n += !e.empty() && e[0] == operation;
    return n;
}

}  // namespace

TEST(ZySkinResourcesTest, StartUpFillsTheTablesFromTheSkinDllFirst) {
    ProgramFolder folder;
    // The child has ended when this returns, so the record read next also holds the calls made
    // while it shut down.
    ASSERT_EQ(0, RunInFolder(folder, "FillsTheTables"));
    auto log = StandinLog::Read(folder.Path(), L"nyxskin");
    // One request for each of the two providers. The child calls Init a second time, and a
    // repeated load would raise the count.
    ASSERT_EQ(2, Count(log, L"DllGetClassObject")) << "the second Init loads nothing";
    std::vector<std::wstring> asked;
    for (const auto& e : log)
        if (e[0] == L"DllGetClassObject") asked.push_back(e.at(1) + L" " + e.at(2));
    // The order matters as well as the count: the required provider is requested before the
    // optional one.
    EXPECT_EQ(L"{00000000-0000-0000-C000-000000000046} {E8A2EC03-39A6-4481-A3F5-2A0F7EFB9037}", asked[0]);
    EXPECT_EQ(L"{00000000-0000-0000-C000-000000000046} {38F52A6D-5429-414D-93F6-D7D0C21676AC}", asked[1]);
    // The colour level is asked for once during a start-up, not once for each table that is
    // loaded.
    EXPECT_EQ(1, Count(log, L"QueryInfo"));
    // At the end of the process both providers let go of the manager's references.
    int releases = Count(log, L"Release");
    // A lower bound: one release for the colour-level interface and one for each provider make 3,
    // and further balanced releases do no harm.
    EXPECT_GE(releases, 3) << "colour-level interface, then providers A and B";
}

TEST(DISABLED_InChildSkinResources, FillsTheTables) {
    ASSERT_TRUE(InitSkinResources());
    // Start-up has already initialised the manager, so this call must succeed without loading
    // anything; the parent checks that in the record.
    ASSERT_TRUE(VroSkinManager::Instance().Init());
    HMODULE skinDll = GetModuleHandleW(L"nyxskin.dll");
    ASSERT_NE(nullptr, skinDll);
    // The resource lookup and the skin manager must hold the same module, or images and documents
    // would come from different places.
    EXPECT_EQ(skinDll, ZyResManager::Instance().GetResourceModule());
    EXPECT_EQ(skinDll, VroSkinManager::Instance().GetSkinModule());
    EXPECT_NE(nullptr, VroSkinManager::Instance().GetProviderB());

    const CString* text = ZyString::Instance().GetString(900);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ(L"nyxskin text", static_cast<const wchar_t*>(*text));

    EXPECT_NE(nullptr, ZyColorTable::Instance().GetColor("nyxskin_level1")) << "the provider's level 1";
    EXPECT_EQ(nullptr, ZyColorTable::Instance().GetColor("nyxskin_level0"));

    ZyStylePool& styles = ZyStylePool::Instance();
    EXPECT_EQ(RGB(0x22, 0x22, 0x22), styles.GetStyle("nyxskin_shared")->crText) << "the skin DLL's definition wins";
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), styles.GetStyle("own_style_only")->crText) << "own documents are read too";
    // The value 0xBB belongs to colour level 1; LevelZero finds 0xAA for the same style. Loading
    // styles before the colour sets would leave the style without either.
    EXPECT_EQ(RGB(0, 0, 0xBB), styles.GetStyle("nyxskin_colored")->crText) << "colour sets load before styles";

    CZySkinBase* shadow = ZySkinTable::Instance().GetSkin("new_cmn_shadow");
    ASSERT_NE(nullptr, shadow);
    EXPECT_EQ(25, shadow->GetSkinSize().cx);

    CString dir = GetExeDirWithSlash();
    EXPECT_EQ(L'\\', dir[dir.GetLength() - 1]);
    // GetExeDir is expected to give the same path, with its closing backslash, as the function
    // named for the slash.
    EXPECT_EQ(GetExeDir(), dir);
}

TEST(ZySkinResourcesTest, ColourLevelAsTheProviderAnswers) {
    // Each row leaves a side file that sets how the provider answers, then names the child case
    // that checks the result. A failed query and a missing interface both fall back to level 1,
    // whereas a query that succeeds without writing a value counts as 0.
    struct Case {
        const char* sideFile;
        const char* text;
        const char* child;
    } cases[] = {
        {"nyxskin.level", "unwritten", "LevelZero"},  // succeeded without writing: 0, not 1
        {"nyxskin.level", "0", "LevelZero"},
        {"nyxskin.level", "fail", "LevelOne"},
        {"nyxskin.nolevel", "", "LevelOne"},
    };
    for (const Case& c : cases) {
        ProgramFolder folder;
        // Widens the name character by character, which is enough for plain ASCII. The file is
        // written before the child starts, so the DLL finds it on loading.
        folder.Write(std::wstring(c.sideFile, c.sideFile + strlen(c.sideFile)), c.text);
        EXPECT_EQ(0, RunInFolder(folder, c.child)) << c.sideFile << " " << c.text;
    }
}

TEST(DISABLED_InChildSkinResources, LevelZero) {
    ASSERT_TRUE(InitSkinResources());
    // The sets of one level are loaded and those of the other left out, so the two lookups must
    // give opposite results.
    EXPECT_NE(nullptr, ZyColorTable::Instance().GetColor("nyxskin_level0"));
    EXPECT_EQ(nullptr, ZyColorTable::Instance().GetColor("nyxskin_level1"));
    EXPECT_EQ(RGB(0, 0, 0xAA), ZyStylePool::Instance().GetStyle("nyxskin_colored")->crText);
}

TEST(DISABLED_InChildSkinResources, LevelOne) {
    ASSERT_TRUE(InitSkinResources());
    EXPECT_EQ(1, VroSkinManager::Instance().QueryColorLevel());
    EXPECT_NE(nullptr, ZyColorTable::Instance().GetColor("nyxskin_level1"));
}

TEST(ZySkinResourcesTest, WithoutSkinDllOrItsProviderStartUpStops) {
    {
        ProgramFolder folder;
        EXPECT_EQ(0, RunInFolder(folder, "NoSkinDll", false));
    }
    ProgramFolder folder;
    // The letter selects which provider the DLL withholds: "a" the required one, "b" the optional
    // one.
    folder.Write(L"nyxskin.noprovider", "a");
    EXPECT_EQ(0, RunInFolder(folder, "NoProvider"));
}

TEST(DISABLED_InChildSkinResources, NoSkinDll) {
    EXPECT_FALSE(InitSkinResources());
    // Read straight after the failed start-up, since a later Win32 call may replace the last
    // error.
    EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());
    EXPECT_EQ(nullptr, ZyResManager::Instance().GetResourceModule());
}

TEST(DISABLED_InChildSkinResources, NoProvider) {
    EXPECT_FALSE(InitSkinResources());
    EXPECT_NE(0u, GetLastError());
    EXPECT_EQ(nullptr, VroSkinManager::Instance().GetProvider());
    // A failed initialisation is not remembered as done: trying again fails again and does not
    // report success.
    EXPECT_FALSE(VroSkinManager::Instance().Init());
}

TEST(ZySkinResourcesTest, OptionalProviderMissingChangesNothing) {
    ProgramFolder folder;
    folder.Write(L"nyxskin.noprovider", "b");
    EXPECT_EQ(0, RunInFolder(folder, "NoProviderB"));
}

TEST(DISABLED_InChildSkinResources, NoProviderB) {
    EXPECT_TRUE(InitSkinResources());
    EXPECT_EQ(nullptr, VroSkinManager::Instance().GetProviderB());
    void* out = reinterpret_cast<void*>(1);
    // Without the optional provider a request to it returns false, while start-up itself has
    // succeeded.
    EXPECT_FALSE(VroSkinManager::Instance().GetResourceB(L"xml", L"1", &out));
}

TEST(ZySkinResourcesTest, ReloadEmptiesTheImageCachesAndReloadsTheTables) {
    ProgramFolder folder;
    EXPECT_EQ(0, RunInFolder(folder, "Reload"));
    auto log = StandinLog::Read(folder.Path(), L"nyxskin");
    // One query comes from the start-up and one from the reload, so the level is not kept from the
    // first.
    EXPECT_EQ(2, Count(log, L"QueryInfo")) << "each reload asks for the colour level";
}

TEST(DISABLED_InChildSkinResources, Reload) {
    ASSERT_TRUE(InitSkinResources());
    HBITMAP cached = ZyBmpPool::Instance().GetBitmap(201);
    ASSERT_NE(nullptr, cached);
    // The skin and colour tables are emptied first, so whatever the lookups below find can come
    // only from the reload.
    ZySkinTable::Instance().Clear();
    ZyColorTable::Instance().LoadColorsFromDocuments({}, 0);
    EXPECT_TRUE(ReloadSkinResources());
    // GetObjectType returns 0 for a handle that is no longer a GDI object. Bitmaps taken from the
    // pool therefore must not be used after a reload.
    EXPECT_EQ(0u, GetObjectType(cached)) << "the pooled bitmap was deleted";
    EXPECT_NE(nullptr, ZySkinTable::Instance().GetSkin("new_cmn_shadow"));
    EXPECT_NE(nullptr, ZyColorTable::Instance().GetColor("nyxskin_level1"));
}
