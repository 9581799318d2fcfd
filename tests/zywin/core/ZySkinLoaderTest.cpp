/*
 * Checks the path from skin XML to painted pixels: a tag picks the skin class, the documents fill
 * the process-wide skin table, and an element reaches its skin through the name in its style. The
 * table is shared by the whole process, so tests that fill it here clear it again. Loading the
 * real resource documents, with and without the skin DLL, happens in a child process. GDI+ is
 * started before the tests that look at image sizes or paint.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "ChildSuite.h"
#include "ElementFixtures.h"
#include "SkinFixtures.h"
#include "zywin/core/ZyPngPool.h"
#include "zywin/core/ZySkinFactory.h"
#include "zywin/core/ZySkinTable.h"

namespace {

// Empties the process's skin table when the test ends.
struct SkinTableScope {
    // A destructor also runs when an ASSERT macro returns early, so a failed test leaves no skins
    // for the next one.
    ~SkinTableScope() { ZySkinTable::Instance().Clear(); }
};

TEST(ZySkinFactory, KindsByExactTag) {
    for (const char* tag : {"imglst", "imgframe", "button", "imghorzex", "gradation", "png", "jpg", "skinpng",
                            "skinjpg"}) {
        // The factory hands over ownership of a raw pointer, which the unique_ptr deletes after
        // each tag.
        std::unique_ptr<CZySkinBase> skin(CreateSkinByTag(tag));
        ASSERT_TRUE(skin) << tag;
        EXPECT_STREQ(tag, skin->GetClassName());
        EXPECT_TRUE(skin->IsClass(tag));
    }
    // The match is exact: another case, a trailing space, a shortened tag and an empty one all
    // give null.
    for (const char* tag : {"PNG", "png ", "pn", "skin", "", "normal"}) EXPECT_EQ(nullptr, CreateSkinByTag(tag)) << tag;
    EXPECT_EQ(nullptr, CreateSkinByTag(nullptr));
}

TEST(ZySkinLoader, FirstNameWinsAndOddChildrenAreSkipped) {
    EnsureGdiplus();
    SkinTableScope scope;
    ZySkinTable& table = ZySkinTable::Instance();
    // "logo" is a png in the first document and a jpg in the second, and the png stays. The
    // upper-case tag, the png without a name and the unknown shape are passed over without
    // stopping the rest, so "fade" after them still loads.
    const std::vector<CStringA> documents = {
        "<skins><png name=\"logo\" src=\"7101\" subwidth=\"20\"/><PNG name=\"upper\" src=\"7101\"/>"
        "<png src=\"7101\"/><shape name=\"odd\"/><gradation name=\"fade\" from=\"FF0000\" to=\"0000FF\"/></skins>",
        "<skins><jpg name=\"logo\" src=\"7301\"/><imglst name=\"list\" src=\"7201\" subwidth=\"16\"/></skins>",
    };
    EXPECT_TRUE(table.LoadSkinsFromDocuments(documents));
    CZySkinBase* logo = table.GetSkin("logo");
    ASSERT_NE(nullptr, logo);
    EXPECT_STREQ("png", logo->GetClassName());
    EXPECT_EQ(20, logo->GetSkinSize().cx);  // attributes loaded, image loaded by the lookup
    EXPECT_EQ(nullptr, table.GetSkin("upper"));
    EXPECT_EQ(nullptr, table.GetSkin("odd"));
    ASSERT_NE(nullptr, table.GetSkin("fade"));
    ASSERT_NE(nullptr, table.GetSkin("list"));
    EXPECT_EQ(16, table.GetSkin("list")->GetSkinSize().cx);

    // A reload replaces everything.
    EXPECT_TRUE(table.LoadSkinsFromDocuments({"<skins><button name=\"face\"/></skins>"}));
    EXPECT_EQ(nullptr, table.GetSkin("logo"));
    ASSERT_NE(nullptr, table.GetSkin("face"));
}

TEST(ZySkinLoader, BadDocumentsAreSkipped) {
    SkinTableScope scope;
    ZySkinTable& table = ZySkinTable::Instance();
    const std::vector<CStringA> documents = {
        "<skins><png name=\"broken\" src=\"7101\"></skins",  // does not parse
        "<style><png name=\"styled\" src=\"7101\"/></style>",  // another document
        "<skins><png name=\"good\" src=\"7101\"/></skins>",
    };
    // One usable document is enough here: two of the three are rejected, yet the load succeeds and
    // "good" is found.
    EXPECT_TRUE(table.LoadSkinsFromDocuments(documents));
    EXPECT_EQ(nullptr, table.GetSkin("broken"));
    EXPECT_EQ(nullptr, table.GetSkin("styled"));
    EXPECT_NE(nullptr, table.GetSkin("good"));

    // An empty list reports failure but still clears the table, so "good" from the load before is
    // gone.
    EXPECT_FALSE(table.LoadSkinsFromDocuments({}));
    EXPECT_EQ(nullptr, table.GetSkin("good"));

    // A null root is accepted and adds nothing.
    table.AddSkinsFromXml(nullptr);
    TiXmlDocument other;
    // The root must be "skins"; this document parses, but its "skin" root keeps the png inside
    // from being added.
    other.Parse("<skin><png name=\"single\" src=\"7101\"/></skin>");
    table.AddSkinsFromXml(other.RootElement());
    EXPECT_EQ(nullptr, table.GetSkin("single"));
}

// An element's background through its style's skin name: the loaded strip skin stretched
// over the element, its image picked by the element's state.
TEST(ZySkinLoader, StyleSkinPaintsElementBackgroundByState) {
    EnsureGdiplus();
    SkinTableScope scope;
    UseStyles("<style><class name=\"strip\" skin=\"strip4\"/></style>");
    ASSERT_TRUE(ZySkinTable::Instance().LoadSkinsFromDocuments(
        {"<skins><png name=\"strip4\" src=\"7101\" subwidth=\"20\"/></skins>"}));
    // The rows with two flags fix the precedence: pushed wins over hover (blue, not green), and
    // disabled wins over hover (yellow, not green).
    struct Case {
        DWORD state;
        DWORD colour;
    } cases[] = {
        {0, kSkinRed},
        {CZyWindow::kStateHover, kSkinGreen},
        {CZyWindow::kStateHover | CZyWindow::kStatePushed, kSkinBlue},
        {CZyWindow::kStateDisabled | CZyWindow::kStateHover, kSkinYellow},
    };
    for (const Case& c : cases) {
        TestElement e;
        LoadFromXml(e, "<t class=\"strip\"/>");
        // The element is 30 pixels wide and one image of the strip 20, so one colour over the
        // whole rectangle shows that the image was stretched to fit.
        e.SetRect(RECT{10, 5, 40, 25});
        e.ModifyState(c.state, 0);
        PixelCanvas canvas(50, 30, kSkinBack);
        ASSERT_TRUE(e.PaintRegion(canvas.Dc(), nullptr));
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 10, 5, 40, 25, c.colour)) << c.state;
        // The canvas right of x = 40 and left of x = 10 must keep its back colour: painting stays
        // inside the element's rectangle.
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 40, 0, 50, 30, kSkinBack)) << c.state;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 10, 30, kSkinBack)) << c.state;
    }
    // The style pool is process-wide too and SkinTableScope does not cover it, so the "strip"
    // class is removed here.
    UseStyles("<style/>");
}

// The skins documents of the resources: the skin DLL's definitions come first.
TEST(ZySkinLoader, ResourceDocuments) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildSkinDocuments.*")); }

TEST(DISABLED_InChildSkinDocuments, DllBeforeOwn) {
    EnsureGdiplus();
    ZySkinTable& table = ZySkinTable::Instance();
    ASSERT_TRUE(table.LoadSkinsXml());  // own resources only
    ASSERT_NE(nullptr, table.GetSkin("logo"));
    EXPECT_EQ(4, table.GetSkin("logo")->GetSkinSize().cx);  // 3001: 4 x 2
    EXPECT_EQ(nullptr, table.GetSkin("dll_only"));
    ASSERT_NE(nullptr, table.GetSkin("own_only"));
    EXPECT_EQ(2, table.GetSkin("own_only")->GetSkinSize().cx);
    EXPECT_EQ(nullptr, table.GetSkin("upper"));
    EXPECT_EQ(nullptr, table.GetSkin("strange"));
    ASSERT_NE(nullptr, table.GetSkin("bitmap"));
    EXPECT_STREQ("imglst", table.GetSkin("bitmap")->GetClassName());

    WithResourceDll dll;
    ASSERT_TRUE(dll.IsLoaded());
    // Drops images pooled before the DLL was set, so the sizes below come from a fresh lookup.
    ZyPngPool::Instance().Clear();
    ASSERT_TRUE(table.LoadSkinsXml());
    ASSERT_NE(nullptr, table.GetSkin("logo"));
    EXPECT_EQ(3, table.GetSkin("logo")->GetSkinSize().cx);  // the DLL's, 3002: 3 x 3
    EXPECT_NE(nullptr, table.GetSkin("dll_only"));
    // The program's own document is still read after the DLL's; it loses just the names that the
    // DLL defined first.
    EXPECT_NE(nullptr, table.GetSkin("own_only"));
    // Emptied while the DLL is still in scope, before its destructor ends the module's use.
    table.Clear();
}

}  // namespace
