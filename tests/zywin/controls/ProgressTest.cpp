/*
 * These tests load progress bars from XML, give them a rectangle and send WM_PAINT by hand, then
 * read the result from a pixel canvas, from the draw calls recorded by fake skins, or from the
 * bar's own getters. Range and percent rules are tested without painting. In the marquee mode
 * painting is also what moves the chunk, so there the number of paints is part of the input.
 * UseSkins sets up the skins a test needs, so a test that paints calls it before it loads its bar.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyProgress.h"
#include "zywin/controls/CZyProgressEx.h"

namespace {

const DWORD kBar = 0xFF426190;  // RGB(66, 97, 144)

struct RangeCase {
    const char* xml;
    UINT min, max, value;
    int percent;
};

// Swapped limits are exchanged, so 100..0 becomes 0..100, and a value outside the range moves to
// the nearer limit: 150 becomes 100, and 2 in 10..20 becomes 10. The empty range 0..0 must give 0
// percent instead of dividing by zero.
TEST(Progress, RangeIsOrderedAndTheValueClamped) {
    const RangeCase cases[] = {
        {"<progress/>", 0, 0, 0, 0},
        {"<progress min=\"100\" max=\"0\" value=\"50\"/>", 0, 100, 50, 50},
        {"<progress max=\"100\" value=\"150\"/>", 0, 100, 100, 100},
        {"<progress max=\"3\" value=\"1\"/>", 0, 3, 1, 33},
        {"<progress min=\"10\" max=\"20\" value=\"2\"/>", 10, 20, 10, 0},
        // Negative numbers are large unsigned ones.
        {"<progress min=\"0\" max=\"-1\" value=\"-1\"/>", 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 100},
    };
    for (const RangeCase& c : cases) {
        CZyProgress bar;
        ASSERT_EQ(1, LoadFromXml(bar, c.xml));
        // The cast cuts off the fraction, so 1 of 3 gives 33.33 and is compared as 33.
        EXPECT_EQ(c.percent, static_cast<int>(bar.Fraction() * 100.0)) << c.xml;
        EXPECT_EQ(c.min, bar.GetMin()) << c.xml;
        EXPECT_EQ(c.max, bar.GetMax()) << c.xml;
        EXPECT_EQ(c.value, bar.GetValue()) << c.xml;
    }
}

TEST(Progress, PlainBarFillsTheFraction) {
    UseSkins({});
    CZyProgress bar;
    LoadFromXml(bar, "<progress max=\"100\" value=\"50\"/>");
    // The plain bar keeps a 2 pixel border on each side, so 104 is chosen to make one percent
    // equal one pixel.
    bar.SetRect(RECT{0, 0, 104, 20});
    PixelCanvas canvas(120, 30);
    bar.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    // Inner width 100: 50 filled from x = 2.
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 2, 2, 52, 18, kBar));
    // A non-empty result means that at least one pixel of the block differs from the bar colour,
    // so the fill did not run on to the far end.
    EXPECT_NE("", CheckBlockRgb(canvas.Bitmap(), 53, 4, 100, 16, kBar));
}

TEST(Progress, SkinnedBarInsetIsAtMostHalfTheWidth) {
    // Both skins report a size of 10 x 8. The height matters below: the fill is centred in the 20
    // high bar, (20 - 8) / 2 = 6, and so spans 6 to 14.
    auto skins = UseSkins({"track", "fill"}, SIZE{10, 8});
    PixelCanvas canvas(120, 30);
    CZyProgress bar;
    LoadFromXml(bar, "<progress bgskin=\"track\" posskin=\"fill\" max=\"4\" value=\"1\" skinposx=\"10\"/>");
    bar.SetRect(RECT{0, 0, 100, 20});
    bar.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    // This has to be an ASSERT, because the next lines index the first recorded draw.
    ASSERT_EQ(1u, skins[1]->draws.size());
    // The inset of 10 applies at both ends: 100 - 20 leaves 80, and value 1 of 4 takes 20 of it,
    // from 10 to 30.
    EXPECT_EQ((RECT{10, 6, 30, 14}).left, skins[1]->draws[0].rect.left);
    EXPECT_EQ(30, skins[1]->draws[0].rect.right);  // a quarter of 80
    EXPECT_EQ(6, skins[1]->draws[0].rect.top);
    EXPECT_EQ(14, skins[1]->draws[0].rect.bottom);
    EXPECT_EQ(0, skins[0]->draws[0].rect.left);

    // An inset of 500 is cut to 50, half of the width 100. The two insets then meet in the middle,
    // so even the full value 4 of 4 draws an empty fill from 50 to 50.
    bar.SetAttribute("skinposx", "500", FALSE);
    bar.SetAttribute("value", "4", FALSE);
    bar.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(50, skins[1]->draws.back().rect.left);
    EXPECT_EQ(50, skins[1]->draws.back().rect.right);

    // The extended bar's inset is not limited.
    CZyProgressEx ex;
    LoadFromXml(ex, "<progressex posskin=\"fill\" max=\"1\" value=\"1\" posimg_left=\"70\"/>");
    ex.SetRect(RECT{0, 0, 100, 20});
    ex.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    // With 70 taken from both ends the left edge is 70 and the right edge 100 - 70 = 30, so the
    // rectangle reaches the skin with its edges crossed.
    EXPECT_EQ(70, skins[1]->draws.back().rect.left);
    EXPECT_EQ(30, skins[1]->draws.back().rect.right);

    // The proposed height of 3 is raised to the skin height of 8.
    SIZE size = {100, 3};
    bar.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
    EXPECT_EQ(8, size.cy);
}

TEST(Progress, PercentPrintedOverTrackAndOnTheBar) {
    UseSkins({});
    CZyProgress bar;
    // At 100 percent the fill lies under the whole text, so green pixels can come only from the
    // second drawing of the text.
    LoadFromXml(bar, "<progress max=\"100\" value=\"100\" showpercent=\"1\" crbg=\"00FF00\"/>");
    bar.SetRect(RECT{0, 0, 120, 24});
    PixelCanvas canvas(130, 30);
    // In opaque mode GDI would also fill the background of the character cells, which would
    // disturb the pixels searched below.
    SetBkMode(canvas.Dc(), TRANSPARENT);
    bar.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    // The bar covers the text, which is drawn again in the element's "crbg".
    bool green = false;
    // The loop stays inside the 2 pixel border. One exact match is enough, as smoothed glyph edges
    // may be blended, and the mask drops the alpha byte, which GDI text does not maintain.
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 118; ++x)
            if ((canvas.At(x, y) & 0xFFFFFF) == 0x00FF00) green = true;
    EXPECT_TRUE(green);
}

// The chunk moves 10 pixels with each paint. It first grows from the left border to a width of 40,
// then travels at that width, is cut off at the right end, and finally becomes empty at x = 2 to
// begin again.
TEST(Progress, MarqueeGrowsTravelsShrinksAndRestarts) {
    UseSkins({});
    CZyProgress bar;
    LoadFromXml(bar, "<progress progressbar=\"1\"/>");
    bar.SetRect(RECT{0, 0, 200, 20});
    PixelCanvas canvas(210, 30);
    auto paint = [&] { bar.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0); };
    paint();
    EXPECT_EQ(10, bar.GetChunkRect().right - bar.GetChunkRect().left);
    paint();
    paint();
    paint();
    // Four paints have grown the chunk to 4 * 10 = 40, from 2 to 42. From the next paint on both
    // edges move together.
    EXPECT_EQ(2, bar.GetChunkRect().left);
    EXPECT_EQ(42, bar.GetChunkRect().right);
    paint();
    EXPECT_EQ(12, bar.GetChunkRect().left);
    EXPECT_EQ(52, bar.GetChunkRect().right);
    bool shrank = false, restarted = false;
    // From 52 the right edge needs about 15 paints to reach the end and the chunk a few more to
    // vanish, so 60 is an ample limit that still ends the loop if it never restarts.
    for (int i = 0; i < 60 && !restarted; ++i) {
        paint();
        const RECT& c = bar.GetChunkRect();
        EXPECT_LE(c.right, 210);
        // Shrinking shows as a right edge held at 200 while the width is already below the full
        // 40.
        if (c.right == 200 && c.right - c.left < 40) shrank = true;
        if (c.right == c.left) restarted = true;
    }
    EXPECT_TRUE(shrank);
    EXPECT_TRUE(restarted);
    EXPECT_EQ(2, bar.GetChunkRect().left);
    // A new value does not reset the chunk.
    bar.SetAttribute("value", "5", FALSE);
    paint();
    // The restarted chunk grows by its first step, from 2 to 12, just as in a new bar.
    EXPECT_EQ(12, bar.GetChunkRect().right);
}

TEST(Progress, FormatsPercentWithExtensionText) {
    // The extension is appended after the percent sign exactly as given, including its leading
    // space, and an empty one adds nothing.
    EXPECT_EQ(CString(L"40% MB"), CZyProgress::PercentText(0.4, CString(L" MB")));
    EXPECT_EQ(CString(L"33%"), CZyProgress::PercentText(1.0 / 3.0, CString()));
}

}  // namespace
