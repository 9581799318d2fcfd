/*
 * Builds image skins from XML, draws them on in-memory canvases and compares blocks of pixels with
 * expected colours. A canvas starts in one flat colour, so pixels outside the drawing show whether
 * a skin wrote too far or drew when it should not. Values from JPEG images are compared with a
 * small tolerance, because that format is lossy. Cases that depend on files beside the program run
 * in a child process: a normal test fills a ProgramFolder and starts the suite there with a
 * filter. The DISABLED_ prefix keeps those child tests out of an ordinary run, where the files
 * would be absent.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChildSuite.h"
#include "SkinFixtures.h"
#include "zywin/core/CZyJpgSkin.h"
#include "zywin/core/CZyNormalPngSkin.h"

namespace {

// skin_grey3.jpg (id 7301): 48 x 8, three 16-pixel blocks of grey 40, 120 and 200.
DWORD Grey(DWORD level) { return Argb(255, level, level, level); }

TEST(CZyJpgSkin, StripUsesTheStateDirectly) {
    struct Case {
        int state;
        bool drawn;
        // Used only for states that draw.
        DWORD level;
    } cases[] = {{0, true, 40}, {1, true, 120}, {2, true, 200}, {3, false, 0}};
    // State n shows the 16 columns from 16 * n. State 3 would start at 48, the full width of the
    // image, so nothing is left to draw.
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin = MakeSkin("<jpg src=\"7301\" subwidth=\"16\"/>");
        ASSERT_TRUE(skin);
        EXPECT_EQ(16, skin->GetSkinSize().cx);
        EXPECT_FALSE(skin->IsSingleState());
        PixelCanvas canvas(40, 20, kSkinBack);
        // The picture keeps its own 16 x 8 size in the larger target. The final 7 does not fade
        // it: the blocks are expected at their full grey level.
        skin->DrawEx(canvas.Dc(), 0, 0, 40, 20, c.state, true, 7);
        if (c.drawn) {
            // Stays one pixel inside the block, away from edges where neighbouring greys can mix.
            EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 1, 1, 15, 7, Grey(c.level), 2)) << c.state;
        }
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 16, 0, 40, 20, kSkinBack)) << c.state;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 8, 40, 20, kSkinBack)) << c.state;
    }
}

// The GDI+ "jpg" skin and the bitmap "skinjpg" skin draw the same horizontal bar: caps
// of 16, the middle 16 columns stretched.
TEST(CZyJpgSkin, HorizontalBarOfBothKinds) {
    for (const char* tag : {"jpg", "skinjpg"}) {
        const std::string xml = std::string("<") + tag + " src=\"7301\" margin_left=\"16\" margin_right=\"16\"/>";
        std::unique_ptr<CZySkinBase> bar = MakeSkin(xml.c_str());
        ASSERT_TRUE(bar) << tag;
        EXPECT_EQ(48, bar->GetSkinSize().cx) << tag;
        EXPECT_EQ(8, bar->GetSkinSize().cy) << tag;
        // The canvas is ten columns wider than the bar, so drawing past column 80 would be
        // noticed.
        PixelCanvas canvas(90, 8, kSkinBack);
        bar->Draw(canvas.Dc(), 0, 0, 80, 8, 0);
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 1, 1, 15, 7, Grey(40), 2)) << tag;
        // The caps take 16 columns at each end of the 80, which stretches the middle over columns
        // 16 to 64. The check keeps two columns clear of both seams.
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 18, 1, 62, 7, Grey(120), 2)) << tag;
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 65, 1, 79, 7, Grey(200), 2)) << tag;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 80, 0, 90, 8, kSkinBack)) << tag;
    }
}

TEST(CZyJpgSkin, RectGreyAndMissing) {
    std::unique_ptr<CZySkinBase> skin = MakeSkin("<jpg src=\"7301\"/>");
    ASSERT_TRUE(skin);
    PixelCanvas canvas(40, 8, kSkinBack);
    skin->DrawRect(canvas.Dc(), RECT{0, 0, 24, 8}, RECT{16, 0, 32, 8});  // stretched
    // The source is already grey, so the conversion should leave it at about 200; the tolerance is
    // one wider for the extra rounding.
    skin->DrawGray(canvas.Dc(), RECT{24, 0, 40, 8}, RECT{32, 0, 48, 8});
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 1, 1, 23, 7, Grey(120), 2));
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 25, 1, 39, 7, Grey(200), 3));

    // A missing id, or bytes that are no image.
    for (const char* id : {"9999", "4002"}) {
        std::unique_ptr<CZySkinBase> missing = MakeSkin((std::string("<jpg src=\"") + id + "\"/>").c_str());
        // MakeSkin still returns a skin in these cases. The failure shows only in this result, in
        // a size of 0 and in drawing calls that change nothing.
        EXPECT_FALSE(missing->EnsureLoaded()) << id;
        PixelCanvas none(16, 8, kSkinBack);
        missing->Draw(none.Dc(), 0, 0, 16, 8, 0);
        missing->DrawRect(none.Dc(), RECT{0, 0, 16, 8}, RECT{0, 0, 16, 8});
        missing->DrawGray(none.Dc(), RECT{0, 0, 16, 8}, RECT{0, 0, 16, 8});
        EXPECT_EQ("", CheckBlock(none.Bitmap(), 0, 0, 16, 8, kSkinBack)) << id;
        EXPECT_EQ(0, missing->GetSkinSize().cx) << id;
    }
}

TEST(CZyNormalSkin, StripAlphaPiecesTilesAndGrey) {
    // From resources: no "file" given.
    std::unique_ptr<CZySkinBase> strip = MakeSkin("<skinpng src=\"7101\" subwidth=\"20\"/>");
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->EnsureLoaded());
    EXPECT_EQ(20, strip->GetSkinSize().cx);
    struct Case {
        int state;
        DWORD colour;
    } states[] = {{0, kSkinRed}, {5, kSkinGreen}, {-1, kSkinYellow}};
    // States wrap round here instead of running out as in the "jpg" strip: with four pictures of
    // 20 columns, state 5 gives the same green as state 1, and -1 gives yellow.
    for (const Case& c : states) {
        PixelCanvas canvas(40, 30, kSkinBack);
        strip->Draw(canvas.Dc(), 0, 0, 40, 30, c.state);
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 20, 20, c.colour)) << c.state;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 20, 0, 40, 30, kSkinBack)) << c.state;
    }

    std::unique_ptr<CZySkinBase> half = MakeSkin("<skinpng src=\"7101\" subwidth=\"20\" alpha=\"128\"/>");
    PixelCanvas dark(20, 20, Argb(255, 0, 0, 0));
    half->Draw(dark.Dc(), 0, 0, 20, 20, 1);
    // An alpha of 128 over black leaves 255 * 128 / 255 = 128 of the green.
    EXPECT_EQ("", CheckBlockNear(dark.Bitmap(), 0, 0, 20, 20, Argb(255, 0, 128, 0), 1));
    PixelCanvas given(20, 20, Argb(255, 0, 0, 0));
    // The source columns 40 to 60 are the third picture. The skin's own alpha of 128 would give a
    // half-dark blue; full blue shows that the argument replaces it.
    half->AlphaBlendRect(given.Dc(), RECT{0, 0, 20, 20}, RECT{40, 0, 60, 20}, 255);  // the given alpha
    EXPECT_EQ("", CheckBlock(given.Bitmap(), 0, 0, 20, 20, kSkinBlue));

    // A tiled middle, as the PNG skin draws it.
    std::unique_ptr<CZySkinBase> tiled =
        MakeSkin("<skinpng src=\"7102\" margin_left=\"4\" margin_right=\"4\" middle_tile=\"1\"/>");
    PixelCanvas t(110, 20, kSkinBack);
    tiled->Draw(t.Dc(), 0, 0, 100, 20, 0);
    // The caps of 4 leave columns 4 to 96 for the middle. It repeats every 22 columns from 4, so
    // the fifth tile starts at 92 and is cut off after four columns by the right cap.
    for (int x : {4, 26, 48, 70, 92}) EXPECT_EQ("", CheckBlock(t.Bitmap(), x, 0, x + 1, 20, kSkinCyan)) << x;
    EXPECT_EQ("", CheckBlock(t.Bitmap(), 96, 0, 100, 20, kSkinBlue));

    std::unique_ptr<CZySkinBase> lr = MakeSkin("<skinpng src=\"7104\"/>");
    PixelCanvas tiles(50, 30, kSkinBack);
    // The image is 20 x 10 and only whole tiles are drawn: two across and two down fit into 45 x
    // 25. The strips from column 40 and from row 20 stay untouched.
    lr->TileRect(tiles.Dc(), RECT{0, 0, 45, 25});
    EXPECT_EQ("", CheckBlock(tiles.Bitmap(), 20, 10, 30, 20, kSkinRed));
    EXPECT_EQ("", CheckBlock(tiles.Bitmap(), 30, 10, 40, 20, kSkinBlue));
    EXPECT_EQ("", CheckBlock(tiles.Bitmap(), 40, 0, 50, 30, kSkinBack));
    EXPECT_EQ("", CheckBlock(tiles.Bitmap(), 0, 20, 50, 30, kSkinBack));

    PixelCanvas grey(20, 10, kSkinBack);
    lr->DrawGray(grey.Dc(), RECT{0, 0, 20, 10}, RECT{0, 0, 20, 10});
    // Pure red and blue come out as 76 and 28, which is what weights of 30 and 11 percent give
    // with the fraction dropped (76.5 and 28.05).
    EXPECT_EQ("", CheckBlock(grey.Bitmap(), 0, 0, 10, 10, Argb(255, 76, 76, 76)));
    EXPECT_EQ("", CheckBlock(grey.Bitmap(), 10, 0, 20, 10, Argb(255, 28, 28, 28)));

    // DrawEx, DrawNineGrid and DrawToGraphics draw nothing; a missing image draws nothing.
    PixelCanvas none(40, 30, kSkinBack);
    strip->DrawEx(none.Dc(), 0, 0, 40, 30, 0, false, 255);
    strip->DrawNineGrid(none.Dc(), 0, RECT{0, 0, 40, 30}, 1, 1, 1, 1, 255);
    std::unique_ptr<CZySkinBase> missing = MakeSkin("<skinpng src=\"9999\"/>");
    // Unlike the "jpg" skin, this one reports true without an image, so the result does not tell
    // whether there is something to draw.
    EXPECT_TRUE(missing->EnsureLoaded());
    missing->Draw(none.Dc(), 0, 0, 40, 30, 0);
    missing->TileRect(none.Dc(), RECT{0, 0, 40, 30});
    EXPECT_EQ("", CheckBlock(none.Bitmap(), 0, 0, 40, 30, kSkinBack));
}

TEST(CZyNormalSkin, AlphaIsKeptInRange) {
    CZyNormalPngSkin skin;
    EXPECT_EQ(255, skin.GetAlpha());
    // Out-of-range values are accepted and clamped, not refused: 300 becomes 255 and -4 becomes 0,
    // both with a result of 0.
    EXPECT_EQ(0, skin.SetAttribute("alpha", "300", TRUE));
    EXPECT_EQ(255, skin.GetAlpha());
    EXPECT_EQ(0, skin.SetAttribute("alpha", "-4", TRUE));
    EXPECT_EQ(0, skin.GetAlpha());
    for (const char* name : {"src", "file", "subwidth", "left", "top", "extern_alpha_key", "margin_left",
                             "margin_right", "margin_top", "margin_bottom", "middle_tile", "flip"})
        EXPECT_EQ(0, skin.SetAttribute(name, "1", TRUE)) << name;
    // Names are matched whole: "flip" is known, the longer "fliptype" is not and fails.
    EXPECT_EQ(E_FAIL, skin.SetAttribute("fliptype", "1", TRUE));
}

// Files beside the program and the alpha overrides: a program folder of their own.
TEST(CZyNormalSkin, FilesAndAlphaOverrides) {
    ProgramFolder folder;
    // The files must be in place before the child process starts. The value 900 is there to show
    // that overrides are clamped like the attribute.
    ASSERT_TRUE(folder.Write(L"data\\skin\\skincfg.ini", "[alpha]\r\nhalf=128\r\nloud=900\r\n"));
    ASSERT_TRUE(folder.Write(L"data\\skin\\red.png", ReadFixture(L"dll_red.png")));
    ASSERT_TRUE(folder.Write(L"data\\skin\\grey.jpg", ReadFixture(L"grey200.jpg")));
    // A result of 0 means that the tests matching the filter passed in the child.
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zycore_fileskins.exe", "DISABLED_InChildFileSkins.*"));
}

TEST(DISABLED_InChildFileSkins, FileBeforeResource) {
    std::unique_ptr<CZySkinBase> file = MakeSkin("<skinpng src=\"7101\" file=\"data\\skin\\red.png\"/>");
    // The width tells which source was used: the file is 4 wide, the resource 80. A file that
    // cannot be found falls back to the resource.
    EXPECT_EQ(4, file->GetSkinSize().cx);
    std::unique_ptr<CZySkinBase> fallback = MakeSkin("<skinpng src=\"7101\" file=\"data\\skin\\none.png\"/>");
    EXPECT_EQ(80, fallback->GetSkinSize().cx);

    std::unique_ptr<CZySkinBase> jpgFile = MakeSkin("<skinjpg src=\"7301\" file=\"data\\skin\\grey.jpg\"/>");
    // The same test for the JPEG kind, where the file is 16 wide and the resource 48.
    EXPECT_EQ(16, jpgFile->GetSkinSize().cx);
    PixelCanvas canvas(16, 8, kSkinBack);
    jpgFile->Draw(canvas.Dc(), 0, 0, 16, 8, 0);
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 0, 0, 16, 8, Grey(200), 2));
    std::unique_ptr<CZySkinBase> jpgResource = MakeSkin("<skinjpg src=\"7301\" file=\"data\\skin\\gone.jpg\"/>");
    EXPECT_EQ(48, jpgResource->GetSkinSize().cx);
}

TEST(DISABLED_InChildFileSkins, AlphaOverrides) {
    struct Case {
        // A skin as XML and the alpha it should end up with.
        const char* xml;
        int alpha;
    } cases[] = {
        {"<skinpng src=\"7101\" subwidth=\"20\" alpha=\"255\" extern_alpha_key=\"half\"/>", 128},
        {"<skinpng src=\"7101\" subwidth=\"20\" alpha=\"255\" extern_alpha_key=\"HALF\"/>", 128},
        {"<skinpng src=\"7101\" subwidth=\"20\" alpha=\"200\" extern_alpha_key=\"absent\"/>", 255},
        {"<skinpng src=\"7101\" subwidth=\"20\" alpha=\"200\"/>", 200},
        {"<skinpng src=\"7101\" subwidth=\"20\" extern_alpha_key=\"loud\"/>", 255},  // kept in range
        {"<skinjpg src=\"7301\" alpha=\"60\" extern_alpha_key=\"half\"/>", 60},      // "skinpng" only
    };
    // A named key replaces the "alpha" attribute even when the file lacks it: "absent" gives 255,
    // not 200. Without a key the attribute stands. Upper and lower case in keys make no
    // difference.
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin = MakeSkin(c.xml);
        ASSERT_TRUE(skin) << c.xml;
        // The cast relies on both tags used above, "skinpng" and "skinjpg", making classes derived
        // from CZyNormalSkin.
        EXPECT_EQ(c.alpha, static_cast<CZyNormalSkin*>(skin.get())->GetAlpha()) << c.xml;
    }
    // The override shows in the drawing.
    std::unique_ptr<CZySkinBase> half = MakeSkin(cases[0].xml);
    PixelCanvas dark(20, 20, Argb(255, 0, 0, 0));
    half->Draw(dark.Dc(), 0, 0, 20, 20, 1);
    EXPECT_EQ("", CheckBlockNear(dark.Bitmap(), 0, 0, 20, 20, Argb(255, 0, 128, 0), 1));
}

// Without the override file every key gives 255.
TEST(CZyNormalSkin, NoOverrideFile) {
    // Left without a skincfg.ini, which is the condition the child test needs.
    ProgramFolder folder;
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zycore_fileskins.exe", "DISABLED_InChildNoSkinCfg.*"));
}

TEST(DISABLED_InChildNoSkinCfg, Alpha255) {
    // The attribute's 40 is not a fallback: naming a key discards it, even with no file to look
    // the key up in.
    std::unique_ptr<CZySkinBase> skin = MakeSkin("<skinpng src=\"7101\" alpha=\"40\" extern_alpha_key=\"half\"/>");
    EXPECT_EQ(255, static_cast<CZyNormalSkin*>(skin.get())->GetAlpha());
}

}  // namespace
