/*
 * Paints skins built from one-line XML onto small canvases filled with a back colour and compares
 * blocks of pixels with the expected colours. The usual path is MakeSkin, then Draw or DrawEx on
 * the canvas's Dc(), then a check helper that reads Bitmap() and returns an empty string when the
 * block matches. Areas beside the painted part are compared with the back colour too, so painting
 * too much fails as well as painting too little. Block coordinates are half-open: right and bottom
 * lie outside. Attribute parsing is tested on skins constructed directly, without drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SkinFixtures.h"
#include "zywin/core/CZyImageSkin.h"
#include "zywin/core/CZySkinButton.h"
#include "zywin/core/CZySkinGradation.h"
#include "zywin/core/CZySkinImgFrame.h"
#include "zywin/core/CZySkinImgHorzExtend.h"

namespace {

// Bitmap fixtures: 64 x 16 strip red/green/blue/yellow; 9 x 9 frame (4-pixel corners,
// one-pixel edges); 80 x 10 strip of four bars (5-pixel left cap, one middle column,
// 14-pixel right cap).

TEST(CZyImageSkin, StatesStretchAndSize) {
    // One skin and state with the block that must have a single colour afterwards; width and
    // height are what GetSkinSize must report. With subwidth 16 the 64-pixel strip holds four
    // images, so state 2 is the one at x 32 to 48 (blue), moved to the origin. State -1 selects no
    // image: the whole strip appears and its yellow end stays at x 48 to 64. Stretching without
    // sub-images scales the whole strip: 64 to 32 halves the yellow part to x 24 to 32.
    struct Case {
        const char* xml;
        int state;
        RECT block;
        DWORD colour;
        LONG width, height;
    } cases[] = {
        {"<imglst src=\"7201\" subwidth=\"16\"/>", 2, {0, 0, 16, 16}, kSkinBlue, 16, 16},
        {"<imglst src=\"7201\" subwidth=\"16\"/>", -1, {48, 0, 64, 16}, kSkinYellow, 16, 16},
        {"<imglst src=\"7201\" subwidth=\"16\" stretch-x=\"40\" stretch-y=\"40\"/>", 2, {0, 0, 40, 40}, kSkinBlue,
         40, 40},
        // Without sub-images the bitmap is one picture for every state.
        {"<imglst src=\"7201\"/>", 0, {16, 0, 32, 16}, kSkinGreen, 64, 16},
        {"<imglst src=\"7201\" stretch-x=\"32\" stretch-y=\"8\"/>", 1, {24, 0, 32, 8}, kSkinYellow, 32, 8},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin = MakeSkin(c.xml);
        ASSERT_TRUE(skin) << c.xml;
        // The canvas is larger than the largest expected picture, 64 wide or 40 high, so nothing
        // under test is clipped away.
        PixelCanvas canvas(70, 50, kSkinBack);
        skin->Draw(canvas.Dc(), 0, 0, 5, 5, c.state);  // the rectangle's size is not used
        const RECT& b = c.block;
        EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), b.left, b.top, b.right, b.bottom, c.colour)) << c.xml;
        EXPECT_EQ(c.width, skin->GetSkinSize().cx) << c.xml;
        EXPECT_EQ(c.height, skin->GetSkinSize().cy) << c.xml;
    }
    PixelCanvas canvas(70, 50, kSkinBack);
    // The opposite of the 5 x 5 rectangle above: 70 x 50 is offered, yet the green image keeps its
    // 16 x 16 size and the rest of the canvas stays untouched. The skin is a temporary that lives
    // until the end of this statement, which is long enough for the drawing.
    MakeSkin("<imglst src=\"7201\" subwidth=\"16\"/>")->Draw(canvas.Dc(), 0, 0, 70, 50, 1);
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 16, 16, kSkinGreen));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 16, 0, 70, 50, kSkinBack));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 16, 70, 50, kSkinBack));
}

TEST(CZyImageSkin, AttributesModesAndMissingBitmap) {
    CZyImageSkin skin;
    // SetAttribute has three answers here: 0 for an attribute taken over, 1 for the stretch
    // values, and E_FAIL for a bad value or an unknown name. A test for success must therefore not
    // treat 1 as an error.
    EXPECT_EQ(0, skin.SetAttribute("mode", "mask", TRUE));
    EXPECT_EQ(CZyImage::ModeKeyColor, skin.GetMode());
    EXPECT_EQ(0, skin.SetAttribute("mode", "alpha", TRUE));
    EXPECT_EQ(CZyImage::ModeAlpha, skin.GetMode());
    EXPECT_EQ(0, skin.SetAttribute("mode", "none", TRUE));
    EXPECT_EQ(CZyImage::ModeCopy, skin.GetMode());
    // Mode names are case sensitive, so the capital letter alone makes this fail.
    EXPECT_EQ(E_FAIL, skin.SetAttribute("mode", "Mask", TRUE));
    // Magenta is the key colour until maskcolor is given; switching modes does not change it. The
    // text is read as red, green, blue, so "FF0000" becomes RGB(255, 0, 0), although a COLORREF
    // keeps red in its lowest byte.
    EXPECT_EQ(RGB(255, 0, 255), skin.GetKeyColor());
    EXPECT_EQ(0, skin.SetAttribute("maskcolor", "FF0000", TRUE));
    EXPECT_EQ(RGB(255, 0, 0), skin.GetKeyColor());
    EXPECT_EQ(1, skin.SetAttribute("stretch-x", "3", FALSE));
    EXPECT_EQ(1, skin.SetAttribute("stretch-y", "3", FALSE));
    EXPECT_EQ(E_FAIL, skin.SetAttribute("alpha", "3", FALSE));
    // No subwidth was set on this object, so one picture serves every state.
    EXPECT_TRUE(skin.IsSingleState());

    // Key colour red: the red image leaves the canvas as it was.
    std::unique_ptr<CZySkinBase> masked =
        MakeSkin("<imglst src=\"7201\" subwidth=\"16\" mode=\"mask\" maskcolor=\"FF0000\"/>");
    // Two images side by side on one canvas: state 0 at x 0 to 16 is red and vanishes completely,
    // state 1 at x 16 to 32 is green and must still be drawn. The second half proves that masking,
    // not a failed load, left the first half alone.
    PixelCanvas canvas(32, 16, kSkinBack);
    masked->Draw(canvas.Dc(), 0, 0, 16, 16, 0);
    masked->Draw(canvas.Dc(), 16, 0, 32, 16, 1);
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 16, 16, kSkinBack));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 16, 0, 32, 16, kSkinGreen));

    // Loaded without a bitmap: true, and nothing drawn.
    std::unique_ptr<CZySkinBase> missing = MakeSkin("<imglst src=\"9999\" subwidth=\"16\"/>");
    // A true result says that loading is finished, not that a bitmap exists; code that needs the
    // bitmap has to check for it separately.
    EXPECT_TRUE(missing->EnsureLoaded());
    PixelCanvas empty(16, 16, kSkinBack);
    missing->Draw(empty.Dc(), 0, 0, 16, 16, 0);
    EXPECT_EQ("", CheckBlock(empty.Bitmap(), 0, 0, 16, 16, kSkinBack));
    EXPECT_EQ(16, missing->GetSkinSize().cx);  // the sub-image width, without a bitmap too
    EXPECT_EQ(0, missing->GetSkinSize().cy);
}

TEST(CZySkinImgFrame, PartsCornersEdgesAndFill) {
    // The target is 30 x 20 with 4-pixel corners. The 9-pixel source splits into 4 + 1 + 4, so the
    // right part starts at 30 - 4 = 26 and the bottom part at 20 - 4 = 16; the one-pixel edges are
    // stretched over the 22 columns and 12 rows between.
    std::unique_ptr<CZySkinBase> all = MakeSkin("<imgframe src=\"7202\" left=\"4\" top=\"4\" crbg=\"102030\"/>");
    ASSERT_TRUE(all);
    EXPECT_EQ(0, all->GetSkinSize().cx);
    PixelCanvas canvas(40, 30, kSkinBack);
    all->DrawEx(canvas.Dc(), 0, 0, 30, 20, 3, true, 10);  // state and the extra arguments are not read
    const int xs[3][2] = {{0, 4}, {4, 26}, {26, 30}}, ys[3][2] = {{0, 4}, {4, 16}, {16, 20}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // The centre takes the crbg colour and not the bitmap's middle pixel; the other eight
            // cells come from the bitmap.
            const DWORD expected = col == 1 && row == 1 ? Argb(0, 0x10, 0x20, 0x30) : FrameCell(col, row);
            EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), xs[col][0], ys[row][0], xs[col][1], ys[row][1], expected))
                << col << "," << row;
        }
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 30, 0, 40, 30, kSkinBack));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 20, 40, 30, kSkinBack));

    // "middle": only the left and right edge columns over the full height; "top": the top
    // corners and edge and the side edges below them.
    struct Part {
        const char* part;
        // The colour 0 marks a block that must keep the back colour, so a cell whose real colour
        // is 0 could not be expressed in this table. Without crbg the centre is such a block in
        // both parts.
        std::vector<std::pair<RECT, DWORD>> blocks;
    } parts[] = {
        {"middle", {{{0, 0, 4, 20}, FrameCell(0, 1)}, {{26, 0, 30, 20}, FrameCell(2, 1)}, {{4, 0, 26, 20}, 0}}},
        {"top",
         {{{0, 0, 4, 4}, FrameCell(0, 0)},
          {{4, 0, 26, 4}, FrameCell(1, 0)},
          {{26, 0, 30, 4}, FrameCell(2, 0)},
          {{0, 4, 4, 20}, FrameCell(0, 1)},
          {{4, 4, 26, 20}, 0}}},
    };
    for (const Part& p : parts) {
        // Kept in a named string because MakeSkin is handed a pointer into it.
        const std::string xml = std::string("<imgframe src=\"7202\" left=\"4\" top=\"4\" part=\"") + p.part + "\"/>";
        std::unique_ptr<CZySkinBase> skin = MakeSkin(xml.c_str());
        PixelCanvas canvas(30, 20, kSkinBack);
        skin->Draw(canvas.Dc(), 0, 0, 30, 20, 0);
        for (const auto& block : p.blocks) {
            const RECT& r = block.first;
            // 0: left as it was.
            EXPECT_EQ("", block.second ? CheckBlockRgb(canvas.Bitmap(), r.left, r.top, r.right, r.bottom, block.second)
                                       : CheckBlock(canvas.Bitmap(), r.left, r.top, r.right, r.bottom, kSkinBack))
                << p.part << " " << r.left << "," << r.top;
        }
    }

    CZySkinImgFrame frame;
    EXPECT_EQ(E_FAIL, frame.SetAttribute("part", "sides", TRUE));
    EXPECT_EQ(1, frame.SetAttribute("stretch-x", "3", TRUE));  // the strip's attribute
    EXPECT_EQ(E_FAIL, frame.SetAttribute("size", "3", TRUE));
}

TEST(CZySkinImgHorzExtend, StateBitsAndWidths) {
    struct Bits {
        // The highest of the three known bits decides: 0x10 gives 3, otherwise 0x02 gives 2,
        // otherwise 0x01 gives 1. So 0x12 is 3 and 0x03 is 2, while 0x04 is ignored and yields 0.
        // The value -1 has every bit set and would come out as 3, so it has to be handled before
        // the bits are looked at.
        int state, sub;
    } bits[] = {{0, 0}, {0x01, 1}, {0x02, 2}, {0x03, 2}, {0x12, 3}, {0x10, 3}, {0x04, 0}, {-1, -1}};
    for (const Bits& b : bits) EXPECT_EQ(b.sub, CZySkinImgHorzExtend::SubImageOfStateBits(b.state)) << b.state;

    std::unique_ptr<CZySkinBase> skin = MakeSkin("<imghorzex src=\"7203\" subwidth=\"20\" left=\"5\"/>");
    ASSERT_TRUE(skin);
    // The width is reported as 0 because the bar stretches to its target, while the height is that
    // of the bitmap.
    EXPECT_EQ(0, skin->GetSkinSize().cx);
    EXPECT_EQ(10, skin->GetSkinSize().cy);
    EXPECT_FALSE(skin->IsSingleState());

    PixelCanvas wide(60, 20, kSkinBack);
    // State 0x12 picks bar 3. Its 20 pixels split into a left cap of 5, one middle column and a
    // right cap of 20 - 5 - 1 = 14. At width 50 the right cap starts at 50 - 14 = 36 and the
    // middle column fills x 5 to 36.
    skin->Draw(wide.Dc(), 0, 0, 50, 10, 0x12);
    EXPECT_EQ("", CheckBlockRgb(wide.Bitmap(), 0, 0, 5, 10, BarCell(3, 0)));
    EXPECT_EQ("", CheckBlockRgb(wide.Bitmap(), 5, 0, 36, 10, BarCell(3, 1)));
    EXPECT_EQ("", CheckBlockRgb(wide.Bitmap(), 36, 0, 50, 10, BarCell(3, 2)));
    EXPECT_EQ("", CheckBlock(wide.Bitmap(), 50, 0, 60, 20, kSkinBack));

    // Narrower than one piece: widened to it.
    PixelCanvas narrow(30, 10, kSkinBack);
    // The rectangle ends at x 12 but the piece needs 5 + 1 + 14 = 20, so the drawing runs past the
    // rectangle to x 20. Callers that place bars close together must allow for this.
    skin->DrawEx(narrow.Dc(), 0, 0, 12, 10, 0x01, false, 255);
    EXPECT_EQ("", CheckBlockRgb(narrow.Bitmap(), 0, 0, 5, 10, BarCell(1, 0)));
    EXPECT_EQ("", CheckBlockRgb(narrow.Bitmap(), 5, 0, 6, 10, BarCell(1, 1)));
    EXPECT_EQ("", CheckBlockRgb(narrow.Bitmap(), 6, 0, 20, 10, BarCell(1, 2)));
    EXPECT_EQ("", CheckBlock(narrow.Bitmap(), 20, 0, 30, 10, kSkinBack));
}

// Converts from the Windows order, with red in the lowest byte, to the order the pixel checks use.
// Greys look the same either way; a coloured value would have red and blue swapped without it.
DWORD Rgb(COLORREF c) { return Argb(0, GetRValue(c), GetGValue(c), GetBValue(c)); }

// Colour channels of one row within a tolerance (GDI gradients leave alpha as they like).
std::string RowRgbNear(const CZyBitmap& b, int y, int x0, int x1, DWORD rgb, int tolerance) {
    for (int x = x0; x < x1; ++x) {
        const DWORD got = b.GetPixel(x, y);
        // The shifts are 0, 8 and 16; stopping before 24 leaves alpha out of the comparison.
        for (int shift = 0; shift < 24; shift += 8) {
            // Both channels become int before the subtraction. In unsigned arithmetic 0xD4 - 0xD6
            // would wrap to a huge number instead of giving -2.
            const int d = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF);
            if (d > tolerance || d < -tolerance) return "(" + std::to_string(x) + "," + std::to_string(y) + ") differs";
        }
    }
    return std::string();
}

TEST(CZySkinButton, StatesPickTheGradient) {
    // The expected first and last colours of the face for a state. In the last case 0x12 also
    // contains the pushed bit 0x02, so it shows that disabled beats pushed.
    struct Case {
        int state;
        bool gradient;
        COLORREF top, bottom;
    } cases[] = {
        {0x00, true, RGB(0xEE, 0xEE, 0xEE), RGB(0xD6, 0xD6, 0xD6)},
        {0x01, true, RGB(0xEE, 0xEE, 0xEE), RGB(0xE0, 0xE0, 0xE0)},
        {0x03, true, RGB(0xCE, 0xCE, 0xCE), RGB(0xC0, 0xC0, 0xC0)},  // pushed wins
        {0x12, false, 0, 0},                                          // disabled: background only
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin = MakeSkin("<button/>");
        ASSERT_TRUE(skin);
        PixelCanvas canvas(50, 40, kSkinBack);
        skin->Draw(canvas.Dc(), 0, 0, 40, 30, c.state);
        const CZyBitmap& b = canvas.Bitmap();
        // Outline, then 1 pixel of background, then the face.
        EXPECT_EQ("", CheckBlockRgb(b, 0, 0, 40, 1, Rgb(RGB(0x70, 0x70, 0x70)))) << c.state;
        EXPECT_EQ("", CheckBlockRgb(b, 0, 0, 1, 30, Rgb(RGB(0x70, 0x70, 0x70)))) << c.state;
        EXPECT_EQ("", CheckBlockRgb(b, 1, 1, 39, 2, Rgb(RGB(0xEE, 0xEE, 0xEE)))) << c.state;
        if (c.gradient) {
            // The background and the first gradient colour are both 0xEE for states 0x00 and 0x01,
            // so it is the pushed case, with 0xCE, that shows where the face begins.
            EXPECT_EQ("", CheckBlockRgb(b, 2, 2, 38, 3, Rgb(c.top))) << c.state;
            // The button is 30 high: row 29 is outline and row 28 background, which makes row 27
            // the last of the face. A gradient need not reach its end colour exactly there, hence
            // the tolerance of 2.
            EXPECT_EQ("", RowRgbNear(b, 27, 2, 38, Rgb(c.bottom), 2)) << c.state;
        } else {
            EXPECT_EQ("", CheckBlockRgb(b, 1, 1, 39, 29, Rgb(RGB(0xEE, 0xEE, 0xEE)))) << c.state;
        }
        EXPECT_EQ("", CheckBlock(b, 40, 0, 50, 40, kSkinBack)) << c.state;
    }
    // Without a border the face starts at the very edge. Equal start and end colours turn the
    // gradient into a flat fill that can be compared exactly.
    std::unique_ptr<CZySkinBase> plain = MakeSkin("<button useborder=\"0\" bgup=\"FF0000\" bgdown=\"FF0000\"/>");
    PixelCanvas canvas(20, 10, kSkinBack);
    plain->Draw(canvas.Dc(), 0, 0, 20, 10, 0);
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 20, 10, kSkinRed));
    EXPECT_FALSE(plain->EnsureLoaded());
    EXPECT_FALSE(plain->IsSingleState());
    PixelCanvas ex(20, 10, kSkinBack);
    // Unlike the image skins above, the button paints nothing through DrawEx; the same rectangle
    // and state did paint through Draw.
    plain->DrawEx(ex.Dc(), 0, 0, 20, 10, 0, false, 255);
    EXPECT_EQ("", CheckBlock(ex.Bitmap(), 0, 0, 20, 10, kSkinBack));
}

TEST(CZySkinGradation, SizeAndClip) {
    // Both cases blend over 10 pixels and continue in the end colour. The second gives no
    // direction and must run horizontally. The sides 20 and 30 differ so that a mixed-up axis
    // shows.
    struct Case {
        const char* xml;
        int width, height;
    } cases[] = {
        {"<gradation from=\"FF0000\" to=\"0000FF\" direction=\"vert\" size=\"10\"/>", 20, 30},
        {"<gradation from=\"FF0000\" to=\"0000FF\" size=\"10\"/>", 30, 20},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CZySkinBase> skin = MakeSkin(c.xml);
        ASSERT_TRUE(skin);
        EXPECT_TRUE(skin->IsSingleState());
        PixelCanvas canvas(40, 40, kSkinBack);
        skin->DrawEx(canvas.Dc(), 0, 0, c.width, c.height, 2, false, 255);
        // The direction is recognised by the height, so a new vertical case must also be 30 high
        // and a horizontal one must not.
        const bool vertical = c.height == 30;
        const CZyBitmap& b = canvas.Bitmap();
        // Beyond "size" the end colour; the first line is the start colour.
        if (vertical) {
            EXPECT_EQ("", CheckBlockRgb(b, 0, 10, 20, 30, kSkinBlue)) << c.xml;
            EXPECT_EQ("", CheckBlockRgb(b, 0, 0, 20, 1, kSkinRed)) << c.xml;
        } else {
            EXPECT_EQ("", CheckBlockRgb(b, 10, 0, 30, 20, kSkinBlue)) << c.xml;
            EXPECT_EQ("", CheckBlockRgb(b, 0, 0, 1, 20, kSkinRed)) << c.xml;
        }
        EXPECT_EQ("", CheckBlock(b, c.width, 0, 40, 40, kSkinBack)) << c.xml;
        EXPECT_EQ("", CheckBlock(b, 0, c.height, 40, 40, kSkinBack)) << c.xml;
    }
    // A gradient longer than the rectangle is cut at its edge.
    std::unique_ptr<CZySkinBase> longer =
        MakeSkin("<gradation from=\"FF0000\" to=\"0000FF\" direction=\"vert\" size=\"50\"/>");
    // The canvas is twice as high as the rectangle, leaving rows 20 to 40 to reveal a 50-pixel
    // gradient that is not cut.
    PixelCanvas canvas(20, 40, kSkinBack);
    longer->Draw(canvas.Dc(), 0, 0, 20, 20, 0);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 20, 20, 40, kSkinBack));

    // Unset colours draw nothing.
    std::unique_ptr<CZySkinBase> unset = MakeSkin("<gradation/>");
    PixelCanvas none(20, 20, kSkinBack);
    unset->Draw(none.Dc(), 0, 0, 20, 20, 0);
    EXPECT_EQ("", CheckBlock(none.Bitmap(), 0, 0, 20, 20, kSkinBack));

    CZySkinGradation g;
    EXPECT_EQ(E_FAIL, g.SetAttribute("direction", "diagonal", TRUE));
    EXPECT_EQ(0, g.SetAttribute("direction", "horz", TRUE));
    // The answer is false although nothing went wrong: like the button, a gradation has no bitmap
    // to load.
    EXPECT_FALSE(g.EnsureLoaded());
}

}  // namespace
