#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildSuite.h"
#include "SkinFixtures.h"
#include "zywin/core/CZyPngSkin.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/ZyPngPool.h"

namespace {

// Fixture ids: 80 x 20 strip red/green/blue/yellow; 30 x 20 bar (4 red, 1 cyan, 21
// green, 4 blue columns); 24 x 12 two nine-grid frames; 20 x 10 red left, blue right;
// 12 x 12 one nine-grid frame.
const char kStrip[] = "7101", kBar[] = "7102", kNine[] = "7103", kLeftRight[] = "7104", kNine1[] = "7105";

std::string Png(const std::string& attributes) { return "<png " + attributes + "/>"; }

std::unique_ptr<CZySkinBase> PngSkin(const std::string& attributes) {
    return MakeSkin(Png(attributes).c_str());
}

TEST(CZyPngSkin, AttributesAndSizes) {
    CZyPngSkin skin;
    EXPECT_STREQ("png", skin.GetClassName());
    EXPECT_TRUE(skin.IsClass("png"));
    EXPECT_FALSE(skin.IsClass("PNG"));
    for (const char* name : {"src", "subwidth", "left", "top", "margin_left", "margin_right", "margin_top",
                             "margin_bottom", "flip", "fliptype", "middle_tile", "wantimgwidth", "highquality"})
        EXPECT_EQ(0, skin.SetAttribute(name, "x", FALSE)) << name;
    EXPECT_EQ(E_FAIL, skin.SetAttribute("alpha", "3", FALSE));

    struct Case {
        std::string attributes;
        LONG width, height;
        bool single;
    } cases[] = {
        {std::string("src=\"") + kStrip + "\" subwidth=\"20\"", 20, 20, false},
        {std::string("src=\"") + kBar + "\"", 30, 20, true},
        // A negative strip width (here one past the integer range) is none: the whole image.
        {std::string("src=\"") + kBar + "\" subwidth=\"24294967296\"", 30, 20, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> s = PngSkin(c.attributes);
        ASSERT_TRUE(s) << c.attributes;
        EXPECT_EQ(c.width, s->GetSkinSize().cx) << c.attributes;
        EXPECT_EQ(c.height, s->GetSkinSize().cy) << c.attributes;
        EXPECT_EQ(c.single, s->IsSingleState()) << c.attributes;
        PixelCanvas canvas(40, 40, kSkinBack);
        s->DrawEx(canvas.Dc(), 0, 0, 40, 40, 1, true, 255);  // drawn scaled: no division by the width
    }
}

// Without its image (a missing id, or bytes that do not decode) a skin draws nothing.
TEST(CZyPngSkin, MissingImageDrawsNothing) {
    for (const char* id : {"9999", "3012"}) {
        std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + id + "\" subwidth=\"4\"");
        ASSERT_TRUE(skin);
        EXPECT_FALSE(skin->EnsureLoaded());
        EXPECT_EQ(0, skin->GetSkinSize().cx);
        PixelCanvas canvas(40, 40, kSkinBack);
        const RECT r = {0, 0, 40, 40};
        const POINT points[3] = {{0, 0}, {40, 0}, {0, 40}};
        skin->Draw(canvas.Dc(), 0, 0, 40, 40, 0);
        skin->DrawBlended(canvas.Dc(), 0, 0, 40, 40, 0, 1);
        skin->DrawEx(canvas.Dc(), 0, 0, 40, 40, 0, false, 255);
        skin->DrawNineGrid(canvas.Dc(), 0, r, 2, 2, 2, 2, 255);
        skin->DrawRect(canvas.Dc(), r, r);
        skin->AlphaBlendRect(canvas.Dc(), r, r, 255);
        skin->TileRect(canvas.Dc(), r);
        skin->DrawGray(canvas.Dc(), r, r);
        skin->DrawMirrored(canvas.Dc(), 0, 0, 40, 40);
        skin->DrawPoints(canvas.Dc(), points, r);
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 40, 40, kSkinBack)) << id;
    }
}

// The state picks a strip image modulo the image count, as an unsigned number; DrawEx
// takes -1 as the first image. The rectangle's size is not used by a strip.
TEST(CZyPngSkin, StripStates) {
    struct Case {
        int state;
        bool drawEx;
        DWORD colour;
    } cases[] = {
        {0, false, kSkinRed},  {1, false, kSkinGreen}, {5, false, kSkinGreen},
        {-1, false, kSkinYellow}, {-1, true, kSkinRed}, {2, true, kSkinBlue}, {6, true, kSkinBlue},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kStrip + "\" subwidth=\"20\"");
        PixelCanvas canvas(60, 60, kSkinBack);
        const std::string what = "state " + std::to_string(c.state) + (c.drawEx ? " DrawEx" : " Draw");
        if (c.drawEx) {
            // DrawEx stretches the state image over the rectangle.
            skin->DrawEx(canvas.Dc(), 5, 5, 50, 40, c.state, false, 255);
            EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 5, 5, 50, 40, c.colour)) << what;
            EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 50, 0, 60, 60, kSkinBack)) << what;
            EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 40, 60, 60, kSkinBack)) << what;
            continue;
        }
        skin->Draw(canvas.Dc(), 5, 5, 60, 60, c.state);
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 5, 5, 25, 25, c.colour)) << what;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 25, 0, 60, 60, kSkinBack)) << what;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 25, 60, 60, kSkinBack)) << what;
    }
}

// Left and right margins: caps at natural size, the middle stretched from the 22
// middle columns or tiled at their natural width with a last partial piece.
TEST(CZyPngSkin, HorizontalThreePieceStretchedAndTiled) {
    std::unique_ptr<CZySkinBase> stretched =
        PngSkin(std::string("src=\"") + kBar + "\" margin_left=\"4\" margin_right=\"4\"");
    PixelCanvas a(110, 30, kSkinBack);
    stretched->Draw(a.Dc(), 0, 0, 100, 30, 0);
    EXPECT_EQ("", CheckBlock(a.Bitmap(), 0, 0, 4, 20, kSkinRed));
    EXPECT_EQ("", CheckBlock(a.Bitmap(), 4, 0, 7, 20, kSkinCyan));  // one column made about four wide
    EXPECT_EQ("", CheckBlock(a.Bitmap(), 9, 0, 96, 20, kSkinGreen));
    EXPECT_EQ("", CheckBlock(a.Bitmap(), 96, 0, 100, 20, kSkinBlue));
    EXPECT_EQ("", CheckBlock(a.Bitmap(), 100, 0, 110, 30, kSkinBack));
    EXPECT_EQ("", CheckBlock(a.Bitmap(), 0, 20, 110, 30, kSkinBack));  // no taller than the image

    std::unique_ptr<CZySkinBase> tiled =
        PngSkin(std::string("src=\"") + kBar + "\" margin_left=\"4\" margin_right=\"4\" middle_tile=\"1\"");
    PixelCanvas b(110, 20, kSkinBack);
    tiled->Draw(b.Dc(), 0, 0, 100, 20, 0);
    EXPECT_EQ("", CheckBlock(b.Bitmap(), 0, 0, 4, 20, kSkinRed));
    // Four tiles of 22 from x 4, then one of the remaining 4 columns.
    for (int x : {4, 26, 48, 70, 92}) {
        EXPECT_EQ("", CheckBlock(b.Bitmap(), x, 0, x + 1, 20, kSkinCyan)) << x;
        EXPECT_EQ("", CheckBlock(b.Bitmap(), x + 1, 0, std::min(x + 22, 96), 20, kSkinGreen)) << x;
    }
    EXPECT_EQ("", CheckBlock(b.Bitmap(), 96, 0, 100, 20, kSkinBlue));
    EXPECT_EQ("", CheckBlock(b.Bitmap(), 100, 0, 110, 20, kSkinBack));
}

// Draw with all four margins: left piece, centre and right piece; no top or bottom.
TEST(CZyPngSkin, DrawWithAllMarginsGivesNoTopOrBottomPiece) {
    std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kNine1 +
                                                "\" margin_left=\"4\" margin_right=\"4\" margin_top=\"4\" "
                                                "margin_bottom=\"4\"");
    PixelCanvas canvas(40, 12, kSkinBack);
    skin->Draw(canvas.Dc(), 0, 0, 40, 12, 0);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 4 * row, 4, 4 * row + 4, NineCell(0, 0, row))) << row;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 36, 4 * row, 40, 4 * row + 4, NineCell(0, 2, row))) << row;
    }
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 4, 4, 36, 8, NineCell(0, 1, 1)));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 4, 0, 36, 4, kSkinBack));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 4, 8, 36, 12, kSkinBack));
}

// The nine cells of a frame: corners at natural size, edges stretched one way, the
// centre both ways; checked for DrawEx (margins of the skin, a strip frame picked by
// the state) and DrawNineGrid (margins of the caller, the whole image one frame without
// "subwidth").
void ExpectNineGrid(const CZyBitmap& b, int frame, int leftFrame, int rightFrame, const std::string& what) {
    const int xs[3][2] = {{0, 4}, {4, 36}, {36, 40}}, ys[3][2] = {{0, 4}, {4, 26}, {26, 30}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int f = col == 0 ? leftFrame : col == 2 ? rightFrame : frame;
            EXPECT_EQ("", CheckBlock(b, xs[col][0], ys[row][0], xs[col][1], ys[row][1], NineCell(f, col, row)))
                << what << " cell " << col << "," << row;
        }
}

TEST(CZyPngSkin, NineGridOfDrawExAndDrawNineGrid) {
    const std::string margins = "margin_left=\"4\" margin_right=\"4\" margin_top=\"4\" margin_bottom=\"4\"";
    {
        std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kNine1 + "\" " + margins);
        PixelCanvas canvas(40, 30, kSkinBack);
        skin->DrawEx(canvas.Dc(), 0, 0, 40, 30, 0, false, 255);
        ExpectNineGrid(canvas.Bitmap(), 0, 0, 0, "DrawEx");
    }
    {
        std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kNine + "\" subwidth=\"12\" " + margins);
        PixelCanvas canvas(40, 30, kSkinBack);
        skin->DrawEx(canvas.Dc(), 0, 0, 40, 30, 1, false, 255);
        ExpectNineGrid(canvas.Bitmap(), 1, 1, 1, "DrawEx frame 1");
    }
    const RECT dest = {0, 0, 40, 30};
    {
        std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kNine + "\"");
        PixelCanvas canvas(40, 30, kSkinBack);
        skin->DrawNineGrid(canvas.Dc(), 1, dest, 4, 4, 4, 4, 255);
        // Without "subwidth" the two frames are one: its right column is frame 1's.
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 4, 4, NineCell(0, 0, 0)));
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 36, 0, 40, 4, NineCell(1, 2, 0)));
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 36, 26, 40, 30, NineCell(1, 2, 2)));
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 26, 4, 30, NineCell(0, 0, 2)));
    }
    {
        std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kNine + "\" subwidth=\"12\"");
        PixelCanvas canvas(40, 30, kSkinBack);
        skin->DrawNineGrid(canvas.Dc(), 3, dest, 4, 4, 4, 4, 255);  // 3 mod 2
        ExpectNineGrid(canvas.Bitmap(), 1, 1, 1, "DrawNineGrid frame 1");
    }
}

// Mirroring and turning act on the pooled image only for the call.
TEST(CZyPngSkin, FlipAndRotateAreUndone) {
    struct Case {
        std::string attributes;
        RECT rect;
        RECT redBlock, blueBlock;
    } cases[] = {
        {"flip=\"1\"", {0, 0, 20, 10}, {10, 0, 20, 10}, {0, 0, 10, 10}},
        {"fliptype=\"4\"", {0, 0, 20, 10}, {10, 0, 20, 10}, {0, 0, 10, 10}},
        {"fliptype=\"2\"", {0, 0, 20, 10}, {10, 0, 20, 10}, {0, 0, 10, 10}},
        {"fliptype=\"1\"", {0, 0, 10, 20}, {0, 0, 10, 10}, {0, 10, 10, 20}},
        {"fliptype=\"3\"", {0, 0, 10, 20}, {0, 10, 10, 20}, {0, 0, 10, 10}},
        {"fliptype=\"5\"", {0, 0, 10, 20}, {0, 10, 10, 20}, {0, 0, 10, 10}},  // mirrored, then turned
        {"fliptype=\"9\"", {0, 0, 20, 10}, {0, 0, 10, 10}, {10, 0, 20, 10}},  // no such type: as it is
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kLeftRight + "\" " + c.attributes);
        PixelCanvas canvas(20, 20, kSkinBack);
        skin->Draw(canvas.Dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, 0);
        const RECT& r = c.redBlock;
        const RECT& b = c.blueBlock;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), r.left, r.top, r.right, r.bottom, kSkinRed)) << c.attributes;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), b.left, b.top, b.right, b.bottom, kSkinBlue)) << c.attributes;

        Gdiplus::Image* pooled = ZyPngPool::Instance().GetPng(7104);
        ASSERT_EQ(20u, pooled->GetWidth()) << c.attributes;
        CZyBitmap check;
        ASSERT_TRUE(check.CreateFromImage(pooled));
        EXPECT_EQ("", CheckBlock(check, 0, 0, 10, 10, kSkinRed)) << c.attributes;
    }
}

// DrawMirrored mirrors whatever "flip" says; DrawPoints, AlphaBlendRect, DrawRect,
// TileRect and DrawGray mirror only with "flip".
TEST(CZyPngSkin, MirroredDrawings) {
    for (const char* flip : {"0", "1"}) {
        std::unique_ptr<CZySkinBase> skin =
            PngSkin(std::string("src=\"") + kLeftRight + "\" flip=\"" + flip + "\"");
        PixelCanvas canvas(20, 10, kSkinBack);
        skin->DrawMirrored(canvas.Dc(), 0, 0, 20, 10);
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 10, 10, kSkinBlue)) << flip;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 10, 0, 20, 10, kSkinRed)) << flip;
    }
    std::unique_ptr<CZySkinBase> flipped = PngSkin(std::string("src=\"") + kLeftRight + "\" flip=\"1\"");
    const RECT whole = {0, 0, 20, 10};
    PixelCanvas rect(20, 10, kSkinBack), blended(20, 10, kSkinBack);
    flipped->DrawRect(rect.Dc(), whole, whole);
    flipped->AlphaBlendRect(blended.Dc(), whole, whole, 255);
    for (PixelCanvas* c : {&rect, &blended}) {
        EXPECT_EQ("", CheckBlockNear(c->Bitmap(), 1, 1, 9, 9, kSkinBlue, 2));
        EXPECT_EQ("", CheckBlockNear(c->Bitmap(), 11, 1, 19, 9, kSkinRed, 2));
    }
}

TEST(CZyPngSkin, WholeTilesOnly) {
    std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kLeftRight + "\"");
    PixelCanvas canvas(50, 30, kSkinBack);
    skin->TileRect(canvas.Dc(), RECT{0, 0, 45, 25});
    for (int x : {0, 20})
        for (int y : {0, 10}) {
            EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), x, y, x + 10, y + 10, kSkinRed, 2)) << x << "," << y;
            EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), x + 10, y, x + 20, y + 10, kSkinBlue, 2)) << x << "," << y;
        }
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 40, 0, 50, 30, kSkinBack));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 20, 50, 30, kSkinBack));

    PixelCanvas narrow(30, 30, kSkinBack);
    skin->TileRect(narrow.Dc(), RECT{0, 0, 19, 30});
    EXPECT_EQ("", CheckBlock(narrow.Bitmap(), 0, 0, 30, 30, kSkinBack));
}

// The grey picture is made once, at the first call's size, and reused.
TEST(CZyPngSkin, GreyMadeOnce) {
    std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kStrip + "\" subwidth=\"20\"");
    PixelCanvas canvas(60, 20, kSkinBack);
    skin->DrawGray(canvas.Dc(), RECT{0, 0, 20, 20}, RECT{0, 0, 20, 20});    // red
    skin->DrawGray(canvas.Dc(), RECT{20, 0, 40, 20}, RECT{20, 0, 40, 20});  // green asked, red grey kept
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 40, 20, Argb(255, 76, 76, 76)));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 40, 0, 60, 20, kSkinBack));

    std::unique_ptr<CZySkinBase> green = PngSkin(std::string("src=\"") + kStrip + "\" subwidth=\"20\"");
    PixelCanvas other(20, 20, kSkinBack);
    green->DrawGray(other.Dc(), RECT{0, 0, 20, 20}, RECT{20, 0, 40, 20});
    EXPECT_EQ("", CheckBlock(other.Bitmap(), 0, 0, 20, 20, Argb(255, 150, 150, 150)));
}

TEST(CZyPngSkin, BlendedStretchAndWantedWidth) {
    struct Case {
        std::string attributes;
        int stretch;
        RECT blue;
    } cases[] = {
        {"subwidth=\"20\"", 0, {0, 0, 20, 20}},
        {"subwidth=\"20\"", 1, {0, 0, 50, 30}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kStrip + "\" " + c.attributes);
        PixelCanvas canvas(60, 40, kSkinBack);
        skin->DrawBlended(canvas.Dc(), 0, 0, 50, 30, 2, c.stretch);
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), c.blue.left, c.blue.top, c.blue.right, c.blue.bottom, kSkinBlue))
            << c.stretch;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 50, 0, 60, 40, kSkinBack)) << c.stretch;
    }

    // "wantimgwidth" 40 doubles the 20 x 10 image.
    std::unique_ptr<CZySkinBase> wide = PngSkin(std::string("src=\"") + kLeftRight + "\" wantimgwidth=\"40\"");
    PixelCanvas canvas(50, 30, kSkinBack);
    wide->DrawBlended(canvas.Dc(), 0, 0, 40, 30, 0, 0);
    // Scaling softens the picture's outer edge only.
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 1, 1, 18, 18, kSkinRed, 2));
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 22, 1, 39, 18, kSkinBlue, 2));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 20, 50, 30, kSkinBack));
}

// One skin drawn at its natural size and scaled for "wantimgwidth", in either order:
// each draw shows the size it asks for.
TEST(CZyPngSkin, NaturalAndWantedWidthDrawsOfOneSkin) {
    for (bool naturalFirst : {true, false}) {
        std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kLeftRight + "\" wantimgwidth=\"40\"");
        PixelCanvas natural(50, 30, kSkinBack), wide(50, 30, kSkinBack);
        if (naturalFirst) skin->Draw(natural.Dc(), 0, 0, 20, 10, 0);
        skin->DrawBlended(wide.Dc(), 0, 0, 40, 30, 0, 0);
        if (!naturalFirst) skin->Draw(natural.Dc(), 0, 0, 20, 10, 0);
        const char* order = naturalFirst ? "natural first" : "scaled first";
        EXPECT_EQ("", CheckBlock(natural.Bitmap(), 0, 0, 10, 10, kSkinRed)) << order;
        EXPECT_EQ("", CheckBlock(natural.Bitmap(), 10, 0, 20, 10, kSkinBlue)) << order;
        EXPECT_EQ("", CheckBlock(natural.Bitmap(), 0, 10, 50, 30, kSkinBack)) << order;
        EXPECT_EQ("", CheckBlockNear(wide.Bitmap(), 1, 1, 18, 18, kSkinRed, 2)) << order;
        EXPECT_EQ("", CheckBlockNear(wide.Bitmap(), 22, 1, 39, 18, kSkinBlue, 2)) << order;
    }
}

// A stretched full-height middle stays between the caps and inside the rectangle.
TEST(CZyPngSkin, BlendedStretchedMiddleStaysInside) {
    std::unique_ptr<CZySkinBase> skin =
        PngSkin(std::string("src=\"") + kBar + "\" margin_left=\"4\" margin_right=\"4\"");
    PixelCanvas canvas(70, 40, kSkinBack);
    skin->DrawBlended(canvas.Dc(), 0, 0, 60, 30, 0, 1);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 10, 0, 56, 30, kSkinGreen));  // full height
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 56, 0, 60, 20, kSkinBlue));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 60, 0, 70, 40, kSkinBack));
}

TEST(CZyPngSkin, HighQualityCellsAndAlpha) {
    const std::string margins = "margin_left=\"4\" margin_right=\"4\" margin_top=\"4\" margin_bottom=\"4\"";
    struct Case {
        std::string attributes;
        int state;
        int frame;
    } cases[] = {
        {std::string("src=\"") + kNine1 + "\" highquality=\"1\" " + margins, 0, 0},
        {std::string("src=\"") + kNine + "\" subwidth=\"12\" highquality=\"1\" " + margins, 1, 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin = PngSkin(c.attributes);
        PixelCanvas canvas(40, 30, kSkinBack);
        skin->DrawEx(canvas.Dc(), 0, 0, 40, 30, c.state, false, 255);
        // Cell middles: bilinear filtering may soften only the cell borders.
        const int xs[3] = {2, 20, 38}, ys[3] = {2, 15, 28};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), xs[col], ys[row], xs[col] + 1, ys[row] + 1,
                                             NineCell(c.frame, col, row), 4))
                    << c.attributes << " cell " << col << "," << row;
        PixelCanvas none(40, 30, kSkinBack);
        skin->DrawEx(none.Dc(), 0, 0, 40, 30, c.state, false, 0);
        EXPECT_EQ("", CheckBlock(none.Bitmap(), 0, 0, 40, 30, kSkinBack));
    }
    std::unique_ptr<CZySkinBase> half =
        PngSkin(std::string("src=\"") + kStrip + "\" subwidth=\"20\" highquality=\"1\"");
    PixelCanvas canvas(20, 20, Argb(255, 0, 0, 0));
    half->DrawEx(canvas.Dc(), 0, 0, 20, 20, 1, false, 128);
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 3, 3, 17, 17, Argb(255, 0, 128, 0), 3));
}

TEST(CZyPngSkin, GdiplusDrawings) {
    std::unique_ptr<CZySkinBase> skin = PngSkin(std::string("src=\"") + kStrip + "\" subwidth=\"20\"");
    // DrawToGraphics and DrawToGraphicsWithAttributes: the green image scaled into 10 x 10.
    PixelCanvas a(20, 20, kSkinBack);
    {
        Gdiplus::Graphics graphics(a.Dc());
        skin->DrawToGraphics(&graphics, Gdiplus::Rect(0, 0, 10, 10), Gdiplus::Rect(20, 0, 20, 20));
        Gdiplus::ImageAttributes attributes;
        skin->DrawToGraphicsWithAttributes(&graphics, Gdiplus::Rect(10, 10, 10, 10), Gdiplus::Rect(40, 0, 20, 20),
                                           &attributes);
    }
    EXPECT_EQ("", CheckBlockNear(a.Bitmap(), 1, 1, 9, 9, kSkinGreen, 2));
    EXPECT_EQ("", CheckBlockNear(a.Bitmap(), 11, 11, 19, 19, kSkinBlue, 2));
    EXPECT_EQ("", CheckBlock(a.Bitmap(), 10, 0, 20, 10, kSkinBack));

    // DrawPoints: a parallelogram from right to left mirrors the image.
    std::unique_ptr<CZySkinBase> lr = PngSkin(std::string("src=\"") + kLeftRight + "\"");
    PixelCanvas b(20, 10, kSkinBack);
    const POINT points[3] = {{20, 0}, {0, 0}, {20, 10}};
    lr->DrawPoints(b.Dc(), points, RECT{0, 0, 20, 10});
    EXPECT_EQ("", CheckBlockNear(b.Bitmap(), 1, 1, 9, 9, kSkinBlue, 2));
    EXPECT_EQ("", CheckBlockNear(b.Bitmap(), 11, 1, 19, 9, kSkinRed, 2));

    // Rotation about the destination's centre.
    CZyPngSkin* png = static_cast<CZyPngSkin*>(lr.get());
    PixelCanvas c(20, 10, kSkinBack);
    png->DrawRotated(c.Dc(), RECT{0, 0, 20, 10}, RECT{0, 0, 20, 10}, 180.0f);
    EXPECT_EQ("", CheckBlockNear(c.Bitmap(), 1, 1, 9, 9, kSkinBlue, 2));
    EXPECT_EQ("", CheckBlockNear(c.Bitmap(), 11, 1, 19, 9, kSkinRed, 2));
    // Rotated and scaled by one half: the turned image shrinks about the same centre.
    PixelCanvas e(20, 10, kSkinBack);
    png->DrawRotatedScaled(e.Dc(), RECT{0, 0, 20, 10}, RECT{0, 0, 20, 10}, 180.0f, 0.5f);
    EXPECT_EQ("", CheckBlockNear(e.Bitmap(), 6, 3, 9, 7, kSkinBlue, 2));
    EXPECT_EQ("", CheckBlockNear(e.Bitmap(), 11, 3, 14, 7, kSkinRed, 2));
    EXPECT_EQ("", CheckBlock(e.Bitmap(), 0, 0, 4, 10, kSkinBack));
    EXPECT_EQ("", CheckBlock(e.Bitmap(), 16, 0, 20, 10, kSkinBack));

    // AlphaBlendRect at a constant alpha over black.
    PixelCanvas d(20, 20, Argb(255, 0, 0, 0));
    skin->AlphaBlendRect(d.Dc(), RECT{0, 0, 20, 20}, RECT{20, 0, 40, 20}, 128);
    EXPECT_EQ("", CheckBlockNear(d.Bitmap(), 0, 0, 20, 20, Argb(255, 0, 128, 0), 2));
}

// DPI: a program folder whose settings give the factor 1.5 and a variant of the strip.
TEST(CZyPngSkin, DpiVariants) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"data\\dpiconfig.ini",
                             "[basesetting]\r\ndebug=1\r\ndebugdpi=144\r\nsupportprocess=zycore_skindpi\r\n"));
    ASSERT_TRUE(folder.Write(L"data\\dpiimg\\1.5\\zycore_skindpi\\7101_1.5.png", ReadFixture(L"skin_strip4_15.png")));
    ASSERT_TRUE(folder.Write(L"data\\dpiimg\\1.5\\zycore_skindpi\\7105_1.5.png", ReadFixture(L"skin_nine1_15.png")));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zycore_skindpi.exe", "DISABLED_InChildSkinDpi.*"));
}

TEST(DISABLED_InChildSkinDpi, VariantFrameAndScaledMargins) {
    ASSERT_FLOAT_EQ(1.5f, DpiAwarenessMgr::Instance().GetScale());
    // The variant at its own size: "subwidth" 20 is a frame of 30.
    struct Case {
        int state;
        bool highQuality;
        DWORD colour;
    } cases[] = {{1, false, kSkinMagenta}, {2, false, kSkinWhite}, {3, true, kSkinOrange}, {0, true, kSkinCyan}};
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin =
            MakeSkin(c.highQuality ? "<png src=\"7101\" subwidth=\"20\" highquality=\"1\"/>"
                                   : "<png src=\"7101\" subwidth=\"20\"/>");
        PixelCanvas canvas(40, 40, kSkinBack);
        skin->DrawEx(canvas.Dc(), 0, 0, 30, 30, c.state, true, 255);
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 2, 2, 28, 28, c.colour, 3)) << c.state;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 30, 0, 40, 40, kSkinBack)) << c.state;
    }
    // Not DPI-scaled: the normal image at its own size.
    std::unique_ptr<CZySkinBase> plain = MakeSkin("<png src=\"7101\" subwidth=\"20\"/>");
    PixelCanvas canvas(40, 40, kSkinBack);
    plain->DrawEx(canvas.Dc(), 0, 0, 20, 20, 1, false, 255);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 20, 20, kSkinGreen));

    // With a variant of the factor the margins stay as they are: 4-pixel corners.
    std::unique_ptr<CZySkinBase> nine = MakeSkin(
        "<png src=\"7105\" margin_left=\"4\" margin_right=\"4\" margin_top=\"4\" margin_bottom=\"4\"/>");
    PixelCanvas framed(40, 30, kSkinBack);
    nine->DrawEx(framed.Dc(), 0, 0, 40, 30, 0, true, 255);
    ExpectNineGrid(framed.Bitmap(), 1, 1, 1, "variant");

    // No variant: the image scaled by 1.5 and the margins with it (4 -> 6).
    std::unique_ptr<CZySkinBase> bar = MakeSkin("<png src=\"7102\" margin_left=\"4\" margin_right=\"4\"/>");
    PixelCanvas wide(100, 40, kSkinBack);
    bar->DrawEx(wide.Dc(), 0, 0, 90, 30, 0, true, 255);
    EXPECT_EQ("", CheckBlockNear(wide.Bitmap(), 0, 2, 5, 28, kSkinRed, 3));
    EXPECT_EQ("", CheckBlockNear(wide.Bitmap(), 14, 2, 82, 28, kSkinGreen, 3));
    EXPECT_EQ("", CheckBlockNear(wide.Bitmap(), 85, 2, 89, 28, kSkinBlue, 3));
    EXPECT_EQ("", CheckBlock(wide.Bitmap(), 90, 0, 100, 40, kSkinBack));
}

// One skin drawn by a DPI-scaled element and by an unscaled one, in either order: the
// unscaled draw keeps the layout's margins (4-pixel caps), the scaled one scales them.
TEST(DISABLED_InChildSkinDpi, ScaledAndUnscaledDrawsOfOneSkin) {
    for (bool scaledFirst : {true, false}) {
        std::unique_ptr<CZySkinBase> bar = MakeSkin("<png src=\"7102\" margin_left=\"4\" margin_right=\"4\"/>");
        PixelCanvas scaled(100, 40, kSkinBack), plain(100, 40, kSkinBack);
        if (scaledFirst) bar->DrawEx(scaled.Dc(), 0, 0, 90, 30, 0, true, 255);
        bar->DrawEx(plain.Dc(), 0, 0, 90, 20, 0, false, 255);
        if (!scaledFirst) bar->DrawEx(scaled.Dc(), 0, 0, 90, 30, 0, true, 255);
        const char* order = scaledFirst ? "scaled first" : "unscaled first";
        EXPECT_EQ("", CheckBlock(plain.Bitmap(), 0, 0, 4, 20, kSkinRed)) << order;
        EXPECT_EQ("", CheckBlock(plain.Bitmap(), 10, 0, 80, 20, kSkinGreen)) << order;
        EXPECT_EQ("", CheckBlock(plain.Bitmap(), 86, 0, 90, 20, kSkinBlue)) << order;
        EXPECT_EQ("", CheckBlockNear(scaled.Bitmap(), 0, 2, 5, 28, kSkinRed, 3)) << order;
        EXPECT_EQ("", CheckBlockNear(scaled.Bitmap(), 14, 2, 82, 28, kSkinGreen, 3)) << order;
        EXPECT_EQ("", CheckBlockNear(scaled.Bitmap(), 85, 2, 89, 28, kSkinBlue, 3)) << order;
    }
}

}  // namespace
