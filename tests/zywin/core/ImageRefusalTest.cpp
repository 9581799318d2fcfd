#include <gtest/gtest.h>

#include <functional>

#include "ChildSuite.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/core/CZyBitmap.h"
#include "zywin/core/ZyPngPool.h"
#include "zywin/core/ZySkinPool.h"
#include "zywin/core/ZySkinTable.h"

namespace {

// Resource 3014 is a sound PNG of 4097 x 4097 pixels, one past the decoded-size bound.
const char kRefusedLine[] = "image png resource 3014 refused: declares 4097 x 4097 pixels";
const DWORD kBack = Argb(255, 9, 8, 7);

}  // namespace

// Each paint looks the skin up anew: a refusal that is not remembered reads, refuses and
// logs the image again at every paint of every control using it.
TEST(ImageRefusal, RefusedResourceImageIsReadAndLoggedOnce) {
    ProgramFolder folder;
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zycore_refusal.exe", "DISABLED_InChildImageRefusal.*"));
}

TEST(DISABLED_InChildImageRefusal, AHundredUsesOneLoadOneLine) {
    ZySkinTable::Instance().Clear();
    const CStringA skins("<skins><png name=\"huge\" src=\"3014\"/></skins>");
    ASSERT_TRUE(ZySkinTable::Instance().LoadSkinsFromDocuments({skins}));
    UseStyles("<style><class name=\"s\" skin=\"huge\"/></style>");
    TestElement element;
    LoadFromXml(element, "<t class=\"s\"/>");
    element.SetRect(RECT{0, 0, 20, 20});
    PixelCanvas canvas(20, 20, kBack);
    CZyBitmap bitmap;
    const struct {
        const char* path;
        std::function<void()> use;
    } cases[] = {
        {"a control painted with a skin of it", [&] { element.PaintRegion(canvas.Dc(), nullptr); }},
        {"the skin bitmap pool", [&] { ZySkinPool::Instance().GetSkinBitmap(3014, CString(), bitmap, L"png"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const size_t before = CountOwnLogLines(kRefusedLine);
        for (int i = 0; i < 100; ++i) c.use();
        EXPECT_EQ(before + 1, CountOwnLogLines(kRefusedLine));
    }
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 20, 20, kBack)) << "nothing drawn";
    EXPECT_TRUE(bitmap.IsNull());
    EXPECT_EQ(nullptr, ZyPngPool::Instance().GetPng(3014));
    // A reload of the skin resources tries again.
    ZyPngPool::Instance().Clear();
    EXPECT_EQ(nullptr, ZyPngPool::Instance().GetPng(3014));
    EXPECT_EQ(3u, CountOwnLogLines(kRefusedLine));
    ZySkinTable::Instance().Clear();
}
