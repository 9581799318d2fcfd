/*
 * Checks how the resource manager looks things up: binary data and bitmaps come from the resource
 * module when it has them and from the program's own module otherwise, while XML documents are
 * collected from both. The one ordinary test starts a child process that runs the DISABLED_ cases,
 * because the manager is a process-wide singleton and a resource module set here would reach other
 * tests. WithResourceDll supplies the module for its scope, and fixture files give the expected
 * bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ChildSuite.h"
#include "PixelCanvas.h"
#include "zywin/core/ZyResManager.h"

namespace {

// Takes the length from the CStringA, since image data holds zero bytes at which a plain C string
// would end.
std::string Bytes(const CStringA& data) { return std::string(data.GetString(), static_cast<size_t>(data.GetLength())); }

TEST(ZyResManager, LookupOrderOnRealModules) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildResources.*")); }

TEST(DISABLED_InChildResources, ResourceModuleBytesWin) {
    ZyResManager& res = ZyResManager::Instance();
    EXPECT_EQ(nullptr, res.GetResourceModule());
    CStringA data;
    ASSERT_TRUE(res.LoadResourceData(3001, L"png", data));
    EXPECT_EQ(ReadFixture(L"own_green.png"), Bytes(data));

    WithResourceDll dll;
    ASSERT_TRUE(dll.IsLoaded());
    const std::string red = ReadFixture(L"dll_red.png");
    ASSERT_FALSE(red.empty());
    ASSERT_TRUE(res.LoadResourceData(3001, L"png", data));
    EXPECT_EQ(red, Bytes(data));
    EXPECT_EQ(static_cast<int>(red.size()), data.GetLength());  // the file's length, the zero not counted
    EXPECT_EQ('\0', data.GetString()[data.GetLength()]);
}

TEST(DISABLED_InChildResources, EachSourceAndMisses) {
    WithResourceDll dll;
    ZyResManager& res = ZyResManager::Instance();
    struct Case {
        UINT id;
        const wchar_t* type;
        const wchar_t* fixture;  // null: not found
    } cases[] = {
        {3002, L"png", L"dll_only_blue.png"},
        {3003, L"png", L"own_only_yellow.png"},
        {3004, L"png", L"own_only_yellow.png"},  // empty in the DLL: a miss there
        {3001, L"PNG", L"dll_red.png"},          // type names ignore case
        {4001, L"jpg", L"grey200.jpg"},
        {3001, L"jpg", nullptr},
        {9999, L"png", nullptr},
    };
    for (const Case& c : cases) {
        // The old content shows that a miss empties the output: for the null fixtures the expected
        // bytes are an empty string.
        CStringA data("left over");
        EXPECT_EQ(c.fixture != nullptr, res.LoadResourceData(c.id, c.type, data)) << c.id;
        EXPECT_EQ(c.fixture ? ReadFixture(c.fixture) : std::string(), Bytes(data)) << c.id;
    }
}

TEST(DISABLED_InChildResources, XmlFromAllSourcesInOrder) {
    ZyResManager& res = ZyResManager::Instance();
    const std::string dllDoc = ReadFixture(L"dll.xml"), ownDoc = ReadFixture(L"own.xml");
    {
        std::vector<CStringA> docs;
        ASSERT_TRUE(res.LoadXmlFromAllSources(60000, docs));
        ASSERT_EQ(1u, docs.size());
        EXPECT_EQ(ownDoc, Bytes(docs[0]));
    }
    WithResourceDll dll;
    // The earlier entry shows that documents are appended: one kept, then the DLL's, then the
    // program's own, three in all.
    std::vector<CStringA> docs = {CStringA("earlier")};
    ASSERT_TRUE(res.LoadXmlFromAllSources(60000, docs));
    ASSERT_EQ(3u, docs.size());
    EXPECT_EQ("earlier", Bytes(docs[0]));
    EXPECT_EQ(dllDoc, Bytes(docs[1]));
    EXPECT_EQ(ownDoc, Bytes(docs[2]));

    std::vector<CStringA> only;
    ASSERT_TRUE(res.LoadXmlFromAllSources(60010, only));
    ASSERT_EQ(1u, only.size());
    EXPECT_EQ(ReadFixture(L"own_only.xml"), Bytes(only[0]));

    std::vector<CStringA> kept = {CStringA("kept")};
    EXPECT_TRUE(res.LoadXmlFromAllSources(9999, kept));  // the list was not empty
    EXPECT_EQ(1u, kept.size());
    std::vector<CStringA> none;
    EXPECT_FALSE(res.LoadXmlFromAllSources(9999, none));
    EXPECT_TRUE(none.empty());
}

// The colour of the bitmap's pixel (x, 0), red in the low byte as COLORREF.
COLORREF BitmapPixel(HBITMAP bitmap, int x) {
    // The dc is local, so it is gone before the callers delete the bitmap; GDI does not delete a
    // bitmap still selected into a DC.
    ZyMemDc dc(nullptr, bitmap);
    return ::GetPixel(dc, x, 0);
}

TEST(DISABLED_InChildResources, BitmapsResourceModuleFirst) {
    ZyResManager& res = ZyResManager::Instance();
    HBITMAP bitmap = nullptr;
    ASSERT_TRUE(res.LoadBmpResource(200, bitmap));
    EXPECT_EQ(RGB(255, 255, 0), BitmapPixel(bitmap, 1));  // own: yellow first block
    // The caller owns the loaded bitmap and deletes it before the next load overwrites the handle.
    DeleteObject(bitmap);
    {
        WithResourceDll dll;
        ASSERT_TRUE(res.LoadBmpResource(200, bitmap));
        EXPECT_EQ(RGB(255, 0, 0), BitmapPixel(bitmap, 1));  // the DLL's: red first block
        EXPECT_EQ(RGB(0, 0, 255), BitmapPixel(bitmap, 9));
        DeleteObject(bitmap);
        ASSERT_TRUE(res.LoadBmpResource(201, bitmap));  // only in the own module
        DeleteObject(bitmap);
        // The variable still holds the handle deleted just above, so the null below proves that a
        // failed load resets it.
        EXPECT_FALSE(res.LoadBmpResource(9999, bitmap));
        EXPECT_EQ(nullptr, bitmap);
    }
}

}  // namespace
