/*
 * Checks what an element paints and which colour, font and skin index it picks for its state. The
 * painting tests share one path: install a small style document, load an element from XML, set its
 * rectangle and state bits, paint into an off-screen canvas and compare blocks of pixels. The
 * others ask the element for its choice directly or read it back from the device context. Styles
 * and skins are set up outside the element, so a test that depends on them installs its own before
 * it paints or asks.
 */
#include <gtest/gtest.h>

#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZySkinTable.h"

namespace {

// An untouched canvas pixel, with colour and alpha both zero. Comparing a block with it shows that
// nothing was painted there.
const DWORD kBlank = Argb(0, 0, 0, 0);

// The colour "0000nn" of the style documents below.
constexpr COLORREF Blue(int n) { return RGB(0, 0, n); }

// A recording skin under the name "rec" (multi-state) and "rec1" (single-state).
struct Skins {
    // Plain pointers kept so that a test can read the recorded draws. The struct hands both skins
    // to the table and does not delete them itself.
    RecordingSkin* multi = new RecordingSkin(false);
    RecordingSkin* single = new RecordingSkin(true);
    Skins() {
        // Clearing first drops what an earlier test registered, so a name such as "missing" really
        // has no skin behind it.
        ZySkinTable::Instance().Clear();
        ZySkinTable::Instance().AddSkin("rec", multi);
        ZySkinTable::Instance().AddSkin("rec1", single);
    }
    ~Skins() { ZySkinTable::Instance().Clear(); }
};

// Disabled is looked at first, then pushed, then hover, then the normal colour. A missing push
// colour falls through to the hover colour if that bit is set, but a missing disabled colour goes
// straight to the normal one. The element's own crbg replaces just the normal colour of the style:
// with 000009 the disabled row gives 9, while the hovered row still gives the style's 2.
TEST(CZyWindowPaint, BackgroundColourByState) {
    UseStyles("<style><class name=\"all\" crbg=\"000001\" crbghover=\"000002\" crbgpush=\"000003\" "
              "crbgdisable=\"000004\"/><class name=\"nopush\" crbg=\"000001\" crbghover=\"000002\"/>"
              "<class name=\"none\"/></style>");
    const DWORD H = CZyWindow::kStateHover, P = CZyWindow::kStatePushed, D = CZyWindow::kStateDisabled;
    struct Case {
        const char* xml;
        DWORD state;
        COLORREF colour;
    } cases[] = {
        {"<t class=\"all\"/>", 0, Blue(1)},
        {"<t class=\"all\"/>", H, Blue(2)},
        {"<t class=\"all\"/>", P | H, Blue(3)},
        {"<t class=\"all\"/>", D | H | P, Blue(4)},
        {"<t class=\"nopush\"/>", P | H, Blue(2)},   // no push colour: the hover colour while hovered
        {"<t class=\"nopush\"/>", P, Blue(1)},
        {"<t class=\"nopush\"/>", D | H, Blue(1)},   // disabled without its colour: not the hover colour
        {"<t class=\"nopush\" crbg=\"000009\"/>", D | H, Blue(9)},
        {"<t class=\"nopush\" crbg=\"000009\"/>", H, Blue(2)},
        {"<t class=\"none\"/>", H, CLR_INVALID},
        {"<t class=\"unknown\" crbg=\"000008\"/>", 0, Blue(8)},
    };
    for (const Case& c : cases) {
        // A new element per row, since ModifyState only adds bits here and those of the previous
        // row would otherwise stay set.
        TestElement e;
        LoadFromXml(e, c.xml);
        e.ModifyState(c.state, 0);
        EXPECT_EQ(c.colour, e.GetBackgroundColor()) << c.xml << " state " << c.state;
    }
}

TEST(CZyWindowPaint, SolidBackgroundFillsTheRectangleOnly) {
    UseStyles("<style><class name=\"bg\" crbg=\"FF8000\"/></style>");
    PixelCanvas canvas(40, 30);
    TestElement e;
    LoadFromXml(e, "<t class=\"bg\"/>");
    e.SetRect(RECT{10, 5, 30, 25});
    // A null region means no clipping, so the whole element is painted.
    ASSERT_TRUE(e.PaintRegion(canvas.Dc(), nullptr));
    // The block checks answer an empty text when the block matches. Right and bottom are
    // exclusive: columns 10 to 29 and rows 5 to 24 carry the colour.
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 10, 5, 30, 25, Argb(0, 0xFF, 0x80, 0x00)));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 40, 5, kBlank));
    // This strip starts at x = 30, the first column outside the rectangle, so a fill one pixel too
    // wide would show.
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 30, 0, 40, 30, kBlank));

    // A region the element does not meet paints nothing.
    PixelCanvas other(40, 30);
    // The region ends at x = 5 and the element starts at x = 10, so they share no pixel.
    HRGN region = CreateRectRgn(0, 0, 5, 5);
    EXPECT_FALSE(e.PaintRegion(other.Dc(), region));
    // The region still belongs to the test after the call and must be freed here.
    DeleteObject(region);
    EXPECT_EQ("", CheckBlock(other.Bitmap(), 0, 0, 40, 30, kBlank));
}

// With alphabg the alpha byte of the canvas matters too, so the expected pixel holds 128 in both
// alpha and red. One step of tolerance leaves room for rounding in the blend.
TEST(CZyWindowPaint, GdiplusBackgroundWithAlpha) {
    UseStyles("<style><class name=\"a\" crbg=\"FF0000\" bggdiplus=\"1\" alphabg=\"128\"/></style>");
    PixelCanvas canvas(20, 20);
    TestElement e;
    LoadFromXml(e, "<t class=\"a\"/>");
    e.SetRect(RECT{2, 2, 18, 18});
    e.PaintRegion(canvas.Dc(), nullptr);
    // Premultiplied: red 255 at alpha 128 is stored as 128.
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 2, 2, 18, 18, Argb(128, 128, 0, 0), 1));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 20, 2, kBlank));
}

// A skin with several states gets index 0 for normal, 1 for hover, 2 for pushed and 3 for
// disabled, the highest one that applies winning. The checked bit does not count, so a checked
// element draws image 0. With correctdrawbg="0" this mapping is skipped and the state bits go to
// the skin as they are: hover 1 and checked 4 make 5.
TEST(CZyWindowPaint, SkinStateIndex) {
    UseStyles("<style><class name=\"s\" skin=\"rec\" crbg=\"FF0000\"/></style>");
    const DWORD H = CZyWindow::kStateHover, P = CZyWindow::kStatePushed, C = CZyWindow::kStateChecked,
                D = CZyWindow::kStateDisabled;
    struct Case {
        const char* xml;
        DWORD state;
        int index;
    } cases[] = {
        {"<t class=\"s\"/>", 0, 0},
        {"<t class=\"s\"/>", H, 1},
        {"<t class=\"s\"/>", H | P, 2},
        {"<t class=\"s\"/>", H | P | D, 3},
        {"<t class=\"s\"/>", C, 0},
        {"<t class=\"s\" correctdrawbg=\"0\"/>", H | C, 5},  // the raw state word
        {"<t class=\"s\" correctdrawbg=\"0\"/>", 0, 0},
    };
    for (const Case& c : cases) {
        // New skins per row start with an empty list of draws, so exactly one draw can be expected
        // below.
        Skins skins;
        PixelCanvas canvas(30, 30);
        TestElement e;
        LoadFromXml(e, c.xml);
        e.SetRect(RECT{1, 2, 21, 22});
        e.ModifyState(c.state, 0);
        e.PaintRegion(canvas.Dc(), nullptr);
        // Must stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(1u, skins.multi->draws.size()) << c.xml;
        const SkinDraw& d = skins.multi->draws[0];
        EXPECT_EQ(c.index, d.state) << c.xml << " state " << c.state;
        // The skin gets the element's rectangle as it was set, unscaled and at full opacity.
        EXPECT_EQ(1, d.rect.left);
        EXPECT_EQ(22, d.rect.bottom);
        EXPECT_FALSE(d.dpiScaled);
        EXPECT_EQ(255, d.alpha);
        // Only a lower bound, since how often the skin is asked to load is not part of the rule;
        // it just has to happen.
        EXPECT_GE(skins.multi->ensureLoadedCount, 1);
        // The skin comes before the colour: no colour is painted.
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 30, 30, kBlank)) << c.xml;
    }
}

// Naming a skin is enough to rule out a colour, even when the table has no such skin. Neither the
// red of the style nor the green of the element itself is used as a substitute.
TEST(CZyWindowPaint, UnknownSkinPaintsNothing) {
    Skins skins;
    UseStyles("<style><class name=\"s\" skin=\"missing\" crbg=\"FF0000\"/></style>");
    PixelCanvas canvas(20, 20);
    TestElement e;
    LoadFromXml(e, "<t class=\"s\" crbg=\"00FF00\"/>");
    e.SetRect(RECT{0, 0, 20, 20});
    // The answer is true although no pixel changes: it does not tell whether something was drawn.
    EXPECT_TRUE(e.PaintRegion(canvas.Dc(), nullptr));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 20, 20, kBlank));
    EXPECT_TRUE(skins.multi->draws.empty());
}

// Pixels in the rectangle whose colour channels differ from `background`.
int CountOtherPixels(PixelCanvas& canvas, const RECT& r, DWORD background) {
    int n = 0;
    // The mask drops the alpha byte, so a pixel that differs in alpha alone counts as background.
    // Right and bottom are exclusive, as in the element's rectangle.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((canvas.At(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) ++n;
    return n;
}

TEST(CZyWindowPaint, TextOnlyWhenThereIsText) {
    // Black text on white makes each pixel that is not white a pixel of text. The textmode value
    // is read as hexadecimal: "24" becomes 0x24.
    UseStyles("<style><class name=\"t\" crbg=\"FFFFFF\" crtext=\"000000\" textmode=\"24\"/></style>");
    const RECT r = {0, 0, 80, 24};
    PixelCanvas empty(80, 24);
    TestElement noText;
    LoadFromXml(noText, "<t class=\"t\"/>");
    noText.SetRect(r);
    noText.PaintRegion(empty.Dc(), nullptr);
    EXPECT_EQ(0, CountOtherPixels(empty, r, 0xFFFFFF));

    PixelCanvas text(80, 24);
    TestElement withText;
    LoadFromXml(withText, "<t class=\"t\">Wxy</t>");
    withText.SetRect(r);
    withText.PaintRegion(text.Dc(), nullptr);
    // How many pixels the glyphs cover depends on the installed font, so only their presence is
    // checked.
    EXPECT_GT(CountOtherPixels(text, r, 0xFFFFFF), 0);
    EXPECT_EQ(0x24u, withText.GetTextMode());  // taken from the style at the first paint
}

// Even with alphatxt="255" the text stays at alpha 254 or below. The style has no background, so
// any alpha found on the canvas comes from the text.
TEST(CZyWindowPaint, GdiplusTextAlphaNeverFull) {
    UseStyles("<style><class name=\"g\" crtext=\"0000FF\" gdiplus=\"1\" textmode=\"25\"/></style>");
    PixelCanvas canvas(80, 30);
    TestElement e;
    LoadFromXml(e, "<t class=\"g\" alphatxt=\"255\">WWW</t>");
    e.SetRect(RECT{0, 0, 80, 30});
    e.PaintRegion(canvas.Dc(), nullptr);
    DWORD maxAlpha = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) maxAlpha = std::max<DWORD>(maxAlpha, canvas.At(x, y) >> 24);
    // Without this check an empty canvas would pass the upper limit as well.
    EXPECT_GT(maxAlpha, 0u);
    EXPECT_LE(maxAlpha, 254u);
}

// A state change needs a redraw when the style has a multi-state skin or any hover or push colour
// or font. A single-state or unknown skin gives no reason by itself, but does not cancel one
// either: "single_hov" is true because of its hover colour.
TEST(CZyWindowPaint, NeedsStateRedraw) {
    Skins skins;
    UseStyles("<style><class name=\"multi\" skin=\"rec\"/><class name=\"single\" skin=\"rec1\"/>"
              "<class name=\"gone\" skin=\"missing\"/><class name=\"hov\" crhover=\"010101\"/>"
              "<class name=\"hf\" hoverfont=\"4\"/><class name=\"bgh\" crbghover=\"1\"/><class name=\"p\" crpush=\"1\"/>"
              "<class name=\"pf\" pushfont=\"4\"/><class name=\"bgp\" crbgpush=\"1\"/>"
              "<class name=\"single_hov\" skin=\"rec1\" crhover=\"1\"/><class name=\"plain\" crbg=\"1\"/></style>");
    struct Case {
        const char* style;
        bool redraw;
    } cases[] = {
        {"multi", true}, {"single", false}, {"gone", false}, {"hov", true},          {"hf", true},
        {"bgh", true},   {"p", true},       {"pf", true},    {"bgp", true},          {"single_hov", true},
        {"plain", false},
    };
    for (const Case& c : cases) {
        TestElement e;
        LoadFromXml(e, (std::string("<t class=\"") + c.style + "\"/>").c_str());
        EXPECT_EQ(c.redraw, e.NeedsStateRedraw()) << c.style;
    }
}

// The text colour follows the same order as the background: disabled, pushed, hover, normal.
// Pushed and hovered without crpush gives the hover colour 2, and pushed alone gives the normal
// colour 1.
TEST(CZyWindowPaint, TextDcColoursByState) {
    UseStyles("<style><class name=\"c\" crtext=\"000001\" crhover=\"000002\" crpush=\"000003\" crdisabled=\"000004\" "
              "crbg=\"0000AA\"/><class name=\"nopush\" crtext=\"000001\" crhover=\"000002\"/></style>");
    const DWORD H = CZyWindow::kStateHover, P = CZyWindow::kStatePushed, D = CZyWindow::kStateDisabled;
    struct Case {
        const char* xml;
        DWORD state;
        COLORREF text;
    } cases[] = {
        {"<t class=\"c\"/>", 0, Blue(1)},
        {"<t class=\"c\" crtext=\"000009\"/>", 0, Blue(9)},
        {"<t class=\"c\"/>", H, Blue(2)},
        {"<t class=\"c\"/>", H | P, Blue(3)},
        {"<t class=\"c\"/>", H | P | D, Blue(4)},
        {"<t class=\"nopush\"/>", H | P, Blue(2)},
        {"<t class=\"nopush\"/>", P, Blue(1)},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(10, 10);
        // Marker colours that no style here uses, so the checks at the end prove that the old
        // values came back.
        SetTextColor(canvas.Dc(), RGB(7, 7, 7));
        SetBkColor(canvas.Dc(), RGB(8, 8, 8));
        HGDIOBJ font = GetCurrentObject(canvas.Dc(), OBJ_FONT);
        TestElement e;
        LoadFromXml(e, c.xml);
        e.ModifyState(c.state, 0);
        // PrepareTextDc fills this record and RestoreTextDc needs it, so the two calls must come
        // as a pair on the same device context.
        ZyTextDcState state;
        e.PrepareTextDc(canvas.Dc(), &state);
        EXPECT_EQ(c.text, GetTextColor(canvas.Dc())) << c.xml << " state " << c.state;
        // A font is selected although neither the style nor the element names one.
        EXPECT_NE(font, GetCurrentObject(canvas.Dc(), OBJ_FONT));
        e.RestoreTextDc(canvas.Dc(), state);
        EXPECT_EQ(RGB(7, 7, 7), GetTextColor(canvas.Dc()));
        EXPECT_EQ(RGB(8, 8, 8), GetBkColor(canvas.Dc()));
        EXPECT_EQ(font, GetCurrentObject(canvas.Dc(), OBJ_FONT));
    }
}

// The element's own disabled bit stays clear; the colour comes from asking the parent, found
// through its handle.
TEST(CZyWindowPaint, DisabledAncestorGivesDisabledColour) {
    UseStyles("<style><class name=\"c\" crtext=\"000001\" crdisabled=\"000004\"/></style>");
    FakeContainer parent;
    parent.ModifyState(CZyWindow::kStateDisabled, 0);
    TestElement e;
    e.SetParentHandle(parent.GetHandle());
    LoadFromXml(e, "<t class=\"c\"/>");
    PixelCanvas canvas(10, 10);
    ZyTextDcState state;
    e.PrepareTextDc(canvas.Dc(), &state);
    EXPECT_EQ(Blue(4), GetTextColor(canvas.Dc()));
    e.RestoreTextDc(canvas.Dc(), state);
}

// The element's own font comes first, then the font of its style. With neither, the answer depends
// on the flag: false gives what was handed out before, or null, and true falls back to font 0 of
// the pool and remembers it. The checks on "plain" therefore depend on their order.
TEST(CZyWindowPaint, FontChoice) {
    UseStyles("<style><class name=\"f\" font=\"0200\"/></style>");
    ZyFontPool& pool = ZyFontPool::Instance();
    TestElement own, styled, plain;
    LoadFromXml(own, "<t class=\"f\" font=\"0204\"/>");
    LoadFromXml(styled, "<t class=\"f\"/>");
    LoadFromXml(plain, "<t/>");
    EXPECT_EQ(pool.GetFont(0x0204, false), own.GetFont(false));
    EXPECT_EQ(pool.GetFont(0x0200, false), styled.GetFont(false));
    EXPECT_EQ(nullptr, plain.GetFont(false));  // nothing handed out yet
    EXPECT_EQ(pool.GetFont(0, false), plain.GetFont(true));
    EXPECT_EQ(pool.GetFont(0, false), plain.GetFont(false));  // the last one handed out
}

// Top-aligned text moves up by 3d + 3: with d = 2 that is 9, so 10..30 becomes 1..21.
// Bottom-aligned text moves up by 2d + 2, and with autoFix its bottom edge is also lowered if too
// little height is left. For 10..14 with d = 0 the top becomes 8 and the bottom 12, which is less
// than 8 + 12 + 4 = 24, so the bottom is set to 25.
TEST(CZyWindowPaint, YaHeiLineAdjustment) {
    struct Case {
        RECT in;
        UINT mode;
        bool autoFix;
        int d, h;
        RECT out;
    } cases[] = {
        {{0, 10, 100, 30}, 0x24, true, 0, 12, {0, 10, 100, 30}},  // vertical centre: unchanged
        {{0, 10, 100, 30}, 0x20, true, 0, 12, {0, 7, 100, 27}},   // up by 3d + 3
        {{0, 10, 100, 30}, 0x20, true, 2, 12, {0, 1, 100, 21}},
        {{0, 10, 100, 30}, 0x28, false, 0, 12, {0, 8, 100, 28}},  // bottom: up by 2d + 2
        {{0, 10, 100, 30}, 0x28, true, 0, 12, {0, 8, 100, 28}},   // high enough already
        {{0, 10, 100, 14}, 0x28, true, 0, 12, {0, 8, 100, 25}},   // too low: top + h + 3d + 4 = 24, then old top + 15
        {{0, 10, 100, 14}, 0x28, true, 2, 12, {0, 4, 100, 27}},   // 4 + 22 = 26, then 10 + 17 = 27
    };
    for (const Case& c : cases) {
        // The rectangle is changed in place, so a copy is passed and the input stays available for
        // the failure text.
        RECT r = c.in;
        CZyWindow::AdjustTextRectForFace(&r, c.mode, c.autoFix, c.d, c.h);
        EXPECT_EQ(c.out.top, r.top) << c.mode << " d " << c.d << " bottom " << c.in.bottom;
        EXPECT_EQ(c.out.bottom, r.bottom) << c.mode << " d " << c.d << " bottom " << c.in.bottom;
        EXPECT_EQ(c.out.left, r.left);
        EXPECT_EQ(c.out.right, r.right);
    }
}

}  // namespace
