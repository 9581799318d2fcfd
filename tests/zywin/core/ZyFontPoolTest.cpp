/*
 * Checks how a font pool turns a style word into a GDI font, shares fonts between equal styles,
 * chooses a default face and corrects the rectangle text is centred in. The calculations are
 * tested first as plain functions, then through pools that create real fonts and draw on a small
 * canvas. SetDefaultFont comes before the first GetFont on the local pools, since other styles are
 * derived from that default. The process-wide pool is tested in a child process, where its first
 * use can be observed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "ChildSuite.h"
#include "PixelCanvas.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyGdiplusFont.h"

namespace {

// A negative lfHeight asks GDI for a character height instead of a cell height, so a larger font
// has a more negative number throughout these tests.
LOGFONTW Base(int height) {
    LOGFONTW lf = {};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

// The low three bits are italic, underline and bold, and the high byte is a signed size step. The
// step is subtracted from the height before scaling: 0x0604 at factor 1.5 gives (-12 - 6) * 1.5 =
// -27, whereas scaling first would give -24.
TEST(ZyFontPool, StyleWordToLogFont) {
    struct Case {
        WORD style;
        bool scaled;
        float factor;
        LONG height, weight;
        BYTE italic, underline;
    } cases[] = {
        {0x0000, false, 1.0f, -12, 400, 0, 0},
        {0x0001, false, 1.0f, -12, 400, 1, 0},
        {0x0002, false, 1.0f, -12, 400, 0, 1},
        {0x0004, false, 1.0f, -12, 700, 0, 0},
        {0x0007, false, 1.0f, -12, 700, 1, 1},
        {0x0008, false, 1.0f, -12, 400, 0, 0},  // bits 3-7 change nothing
        {0x0604, false, 1.0f, -18, 700, 0, 0},  // size step 6: larger
        {0x0604, true, 1.5f, -27, 700, 0, 0},
        {0xFE00, false, 1.0f, -10, 400, 0, 0},  // size step -2: smaller
        {0x0200, true, 1.2f, -16, 400, 0, 0},   // -16.8 truncated toward zero
        {0x0200, false, 1.2f, -14, 400, 0, 0},  // the factor only counts when scaled
        {0x0000, true, 1.2f, -14, 400, 0, 0},   // -14.4
    };
    for (const Case& c : cases) {
        const LOGFONTW lf = ZyFontPool::MakeLogFont(Base(-12), c.style, c.scaled, c.factor);
        EXPECT_EQ(c.height, lf.lfHeight) << std::hex << c.style << " " << c.scaled;
        EXPECT_EQ(c.weight, lf.lfWeight) << std::hex << c.style;
        EXPECT_EQ(c.italic, lf.lfItalic) << std::hex << c.style;
        EXPECT_EQ(c.underline, lf.lfUnderline) << std::hex << c.style;
    }
}

// The key keeps the style bits in 0xFF07 and puts the scaled flag in the top bit, so 0x02FC
// becomes 0x0204. A bit that starts to affect the font must also enter the key, or two different
// looks would share one font.
TEST(ZyFontPool, CacheKey) {
    EXPECT_EQ(0x00000000u, ZyFontPool::CacheKey(0, false));
    EXPECT_EQ(0x80000000u, ZyFontPool::CacheKey(0, true));
    EXPECT_EQ(0x0000FE07u, ZyFontPool::CacheKey(0xFE07, false));
    EXPECT_EQ(0x8000FE07u, ZyFontPool::CacheKey(0xFE07, true));
    // Bits that do not change the font share the key: a skin's style words cannot make
    // the pool hold a font per value.
    EXPECT_EQ(0x00000204u, ZyFontPool::CacheKey(0x02FC, false));
    EXPECT_EQ(0x8000FF07u, ZyFontPool::CacheKey(0xFFFF, true));
}

TEST(ZyFontPool, StyleWordsOfOneLookShareOneFont) {
    ZyFontPool pool;
    pool.SetDefaultFont(L"Tahoma", -12);
    // Counted after the default is set, so that a font made for it is not mistaken for the bold
    // one.
    const size_t before = pool.FontCount();
    HFONT bold = pool.GetFont(0x0004, false);
    ASSERT_NE(nullptr, bold);
    // Steps of 8 keep the low three bits at 4 while bits 3 to 7 take all 32 combinations, up to
    // 0xFC.
    for (WORD style = 0x0004; style < 0x0100; style += 8) EXPECT_EQ(bold, pool.GetFont(style, false)) << style;
    EXPECT_EQ(before + 1, pool.FontCount());
}

// The probe stands in for the registry and matches whole value names, including the "(TrueType)"
// suffix. Names are tried in a fixed order, with the YaHei ones before the SimSun ones and the
// Chinese spelling first within both families. If none is found, the answer is 宋体, as for a
// machine with Arial alone.
TEST(ZyFontPool, FaceChoiceByProbe) {
    struct Case {
        std::set<std::wstring> installed;
        const wchar_t* face;
    } cases[] = {
        {{}, L"宋体"},
        {{L"SimSun & NSimSun (TrueType)"}, L"SimSun"},
        {{L"SimSun & NSimSun (TrueType)", L"宋体 & 新宋体 (TrueType)"}, L"宋体"},
        {{L"Microsoft YaHei & Microsoft YaHei UI (TrueType)", L"宋体 & 新宋体 (TrueType)"}, L"Microsoft YaHei"},
        {{L"Microsoft YaHei (TrueType) & Microsoft YaHei UI (TrueType)"}, L"Microsoft YaHei"},
        {{L"Microsoft YaHei (TrueType)", L"SimSun & NSimSun (TrueType)"}, L"Microsoft YaHei"},
        {{L"微软雅黑 (TrueType)", L"Microsoft YaHei (TrueType)"}, L"微软雅黑"},
        {{L"Arial (TrueType)"}, L"宋体"},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> asked;
        auto probe = [&](const wchar_t* name) {
            asked.push_back(name);
            return c.installed.count(name) != 0;
        };
        EXPECT_EQ(CString(c.face), ZyFontPool::ChooseFace(probe));
        if (c.installed.empty()) {  // every name asked, in order
            // Stops here on a wrong count, since asked[4] is read below.
            ASSERT_EQ(6u, asked.size());
            EXPECT_EQ(L"微软雅黑 (TrueType)", asked.front());
            EXPECT_EQ(L"宋体 & 新宋体 (TrueType)", asked[4]);
        }
    }
    EXPECT_TRUE(ZyFontPool::IsYaHei(L"微软雅黑"));
    EXPECT_TRUE(ZyFontPool::IsYaHei(L"Microsoft YaHei"));
    // The comparison is exact and case-sensitive, so the related UI face does not get YaHei
    // treatment.
    EXPECT_FALSE(ZyFontPool::IsYaHei(L"Microsoft YaHei UI"));
    EXPECT_FALSE(ZyFontPool::IsYaHei(L"microsoft yahei"));
}

// With d = 3 * delta, the top is raised by 3 + d and the height becomes at least d + 12 + 4, where
// 12 is the size of the default font. For delta 2 the top is 20 - 9 = 11 and the bottom 11 + 22 =
// 33. A taller rectangle keeps its height.
TEST(ZyFontPool, CenterRect) {
    struct Case {
        RECT rect;
        bool yaHei;
        int delta;
        RECT expected;
    } cases[] = {
        {{0, 20, 100, 30}, false, 5, {0, 20, 100, 30}},  // other faces: unchanged
        {{0, 20, 100, 30}, true, 0, {0, 17, 100, 33}},   // raised by 3, height made 16
        {{0, 20, 100, 60}, true, 0, {0, 17, 100, 57}},   // tall enough: only raised
        {{0, 20, 100, 30}, true, 2, {0, 11, 100, 33}},   // d = 6: raised by 9, height 6 + 12 + 4
        {{0, 20, 100, 30}, true, -1, {0, 20, 100, 33}},  // d = -3: moved down 0, height 13
    };
    for (const Case& c : cases) {
        const RECT r = ZyFontPool::CenterRect(c.rect, c.yaHei, c.delta, -12);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top) << c.delta;
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom) << c.delta;
    }
}

// The structure stays all zero if GetObjectW fails, for instance on a deleted handle.
LOGFONTW LogFontOf(HFONT font) {
    LOGFONTW lf = {};
    GetObjectW(font, sizeof(lf), &lf);
    return lf;
}

TEST(ZyFontPool, DefaultFontAndCache) {
    ZyFontPool pool;
    pool.SetDefaultFont(L"SimSun", -12);
    HFONT normal = pool.GetFont(0, false);
    ASSERT_NE(nullptr, normal);
    LOGFONTW lf = LogFontOf(normal);
    EXPECT_EQ(-12, lf.lfHeight);
    EXPECT_STREQ(L"SimSun", lf.lfFaceName);
    EXPECT_EQ(ANTIALIASED_QUALITY, lf.lfQuality);
    EXPECT_FALSE(pool.IsYaHeiFace());

    EXPECT_EQ(normal, pool.GetFont(0, false));
    // At factor 1.0 both fonts have the same height, yet the scaled flag alone gives them separate
    // handles.
    HFONT scaled = pool.GetFont(0, true);  // made on its own under key 0x80000000
    EXPECT_NE(normal, scaled);
    EXPECT_EQ(scaled, pool.GetFont(0, true));
    HFONT other = pool.GetFont(8, false);  // bits 3-7 change nothing: the same key and font
    EXPECT_EQ(normal, other);
    const LOGFONTW otherLf = LogFontOf(other);
    EXPECT_EQ(0, memcmp(&lf, &otherLf, sizeof(lf)));
    EXPECT_EQ(700, LogFontOf(pool.GetFont(0x0604, false)).lfWeight);
    EXPECT_EQ(-18, LogFontOf(pool.GetFont(0x0604, false)).lfHeight);

    // The delta is how much larger the font is than the default: 14 - 12 = 2 for size step 2.
    EXPECT_EQ(2, pool.GetHeightDelta(pool.GetFont(0x0200, false), false));
    EXPECT_EQ(0, pool.GetHeightDelta(normal, true));  // factor 1.0 in this process

    // A new default replaces key 0 and deletes the font it held.
    pool.SetDefaultFont(L"Microsoft YaHei", -14);
    EXPECT_TRUE(pool.IsYaHeiFace());
    HFONT yaHei = pool.GetFont(0, false);
    EXPECT_NE(normal, yaHei);
    // Handles obtained for key 0 before SetDefaultFont are dead afterwards, so callers must fetch
    // the font again instead of keeping it.
    EXPECT_EQ(0u, GetObjectType(normal));
    EXPECT_EQ(-14, LogFontOf(yaHei).lfHeight);
    EXPECT_EQ(CLEARTYPE_QUALITY, LogFontOf(yaHei).lfQuality);
    EXPECT_EQ(-14, pool.GetDefaultLogFont().lfHeight);

    pool.SetDefaultFont(L"A face name longer than thirty-one characters", -12);
    // LOGFONTW holds 32 characters including the terminator, so a longer face name is cut to 31.
    EXPECT_EQ(31, pool.GetFace().GetLength());
}

// The bounds of the pixels that differ from white.
RECT Inked(PixelCanvas& canvas, int width, int height) {
    // Starts inside out, so a blank canvas returns left greater than right and the caller can tell
    // that nothing was drawn. Right and bottom are exclusive, as usual for a RECT.
    RECT r = {width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((canvas.At(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

// For YaHei the expected area is 27 to 43 vertically, and for SimSun it stays 30 to 40. The ink
// must lie within that area, which catches text drawn in the uncorrected place.
TEST(ZyFontPool, DrawTextCenterDrawsInTheCorrectedRectangle) {
    const RECT rect = {20, 30, 80, 40};  // 10 high
    for (const wchar_t* face : {L"SimSun", L"Microsoft YaHei"}) {
        ZyFontPool pool;
        pool.SetDefaultFont(face, -12);
        PixelCanvas canvas(100, 60, Argb(255, 255, 255, 255));
        HGDIOBJ old = SelectObject(canvas.Dc(), pool.GetFont(0, false));
        SetBkMode(canvas.Dc(), TRANSPARENT);
        pool.DrawTextCenter(canvas.Dc(), L"HHHH", -1, rect);
        // Puts the old font back before the pool goes away, because a font must not be deleted
        // while a device context has it selected.
        SelectObject(canvas.Dc(), old);
        const RECT bounds = ZyFontPool::CenterRect(rect, pool.IsYaHeiFace(), 0, -12);
        const RECT ink = Inked(canvas, 100, 60);
        ASSERT_LT(ink.left, ink.right) << "nothing drawn";
        EXPECT_GE(ink.left, bounds.left);
        EXPECT_LE(ink.right, bounds.right);
        EXPECT_GE(ink.top, bounds.top);
        EXPECT_LE(ink.bottom, bounds.bottom);
        EXPECT_LT(ink.left - bounds.left, 30);  // centred: ink on both halves
        EXPECT_GT(ink.right - bounds.left, 30);
    }
}

TEST(ZyFontPool, GdiplusFontFromGdiFont) {
    ZyFontPool pool;
    pool.SetDefaultFont(L"SimSun", -12);
    PixelCanvas canvas(4, 4);
    ZyGdiplusFont font(canvas.Dc(), pool.GetFont(4, false));
    ASSERT_TRUE(font.IsValid());
    EXPECT_EQ(0, font.GetStatus());
    EXPECT_EQ(Gdiplus::FontStyleBold, font.Get()->GetStyle() & Gdiplus::FontStyleBold);
    font.Release();
    EXPECT_FALSE(font.IsValid());

    // A null font must be reported through the status instead of yielding some usable substitute.
    ZyGdiplusFont none(canvas.Dc(), nullptr);
    EXPECT_FALSE(none.IsValid());
    EXPECT_NE(0, none.GetStatus());
}

// The shared pool is set up once per process, and other tests here may already have touched it.
// The DISABLED_ prefix keeps the inner test out of a normal run, and the child's exit code 0 means
// it passed.
TEST(ZyFontPool, ProcessPool) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildFontPool.*")); }

TEST(DISABLED_InChildFontPool, FirstUseChoosesFaceAndDefault) {
    ZyFontPool& pool = ZyFontPool::Instance();
    EXPECT_EQ(&pool, &ZyFontPool::Instance());
    // The expected face is worked out from this machine's registry, because the installed fonts
    // differ between machines.
    EXPECT_EQ(ZyFontPool::ChooseFace(ZyFontPool::RegistryHasFont), pool.GetFace());
    EXPECT_EQ(-12, pool.GetHeight());
    LOGFONTW lf = LogFontOf(pool.GetFont(0, false));
    EXPECT_EQ(-12, lf.lfHeight);
    EXPECT_EQ(pool.GetFace(), CString(lf.lfFaceName));
}

}  // namespace
