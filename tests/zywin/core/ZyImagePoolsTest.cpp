#include <gtest/gtest.h>

#include "ChildSuite.h"
#include "PixelCanvas.h"
#include "zywin/core/ZyBmpPool.h"
#include "zywin/core/ZyImagePixelBudget.h"
#include "zywin/core/ZyJpgPool.h"
#include "zywin/core/ZyPngPool.h"
#include "zywin/core/ZySkinPool.h"

namespace {

const DWORD kRed = Argb(255, 255, 0, 0), kGreen = Argb(255, 0, 255, 0), kYellow = Argb(255, 255, 255, 0);
const DWORD kFrames[] = {Argb(255, 255, 0, 0), Argb(255, 0, 255, 0), Argb(255, 0, 0, 255), Argb(255, 255, 255, 0),
                         Argb(255, 0, 255, 255)};

// The pools in a program folder of their own: the resource DLL and skin files beside it.
TEST(ZyImagePools, InChild) {
    ProgramFolder folder({L"zycore_testres.dll"});
    ASSERT_TRUE(folder.Write(L"skins\\red.png", ReadFixture(L"dll_red.png")));
    ASSERT_TRUE(folder.Write(L"skins\\green.png", ReadFixture(L"own_green.png")));
    ASSERT_TRUE(folder.Write(L"skins\\garbage.png", ReadFixture(L"garbage.png")));
    ASSERT_TRUE(folder.Write(L"skins\\past_bound.png", ReadFixture(L"past_bound.png")));
    ASSERT_TRUE(folder.Write(L"zycore_fixtures\\strip_palette.png", ReadFixture(L"strip_palette.png")));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zycore_pools.exe", "DISABLED_InChildPools.*"));
}

// The image drawn into a fresh bitmap at its natural size.
std::unique_ptr<CZyBitmap> Pixels(Gdiplus::Image* image) {
    std::unique_ptr<CZyBitmap> bitmap(new CZyBitmap);
    bitmap->CreateFromImage(image);
    return bitmap;
}

TEST(DISABLED_InChildPools, PngSameObjectAndMissesNotCached) {
    ZyPngPool& pool = ZyPngPool::Instance();
    Gdiplus::Image* own = pool.GetPng(3001);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(own, pool.GetPng(3001));
    EXPECT_EQ("", CheckBlock(*Pixels(own), 0, 0, 4, 2, kGreen));

    EXPECT_EQ(nullptr, pool.GetPng(3002));  // only in the DLL, not loaded yet
    WithResourceDll dll;
    ASSERT_TRUE(dll.IsLoaded());
    Gdiplus::Image* dllOnly = pool.GetPng(3002);
    ASSERT_NE(nullptr, dllOnly);  // the miss was not remembered
    EXPECT_EQ(3u, dllOnly->GetWidth());

    EXPECT_EQ(own, pool.GetPng(3001));  // kept until the pool is cleared
    pool.Clear();
    Gdiplus::Image* red = pool.GetPng(3001);
    ASSERT_NE(nullptr, red);
    EXPECT_EQ("", CheckBlock(*Pixels(red), 0, 0, 4, 2, kRed));
    EXPECT_EQ(nullptr, pool.GetDpiPng(3001));  // factor 1.0: no DPI variant
}

TEST(DISABLED_InChildPools, GarbageGivesImageThatDrawsNothing) {
    for (Gdiplus::Image* image : {ZyPngPool::Instance().GetPng(3012), ZyJpgPool::Instance().GetJpg(4002)}) {
        ASSERT_NE(nullptr, image);
        EXPECT_NE(Gdiplus::Ok, image->GetLastStatus());
        EXPECT_EQ(0u, image->GetWidth());
        PixelCanvas canvas(8, 8, kYellow);
        {
            Gdiplus::Graphics graphics(canvas.Dc());
            graphics.DrawImage(image, 0, 0, 8, 8);
        }
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 8, 8, kYellow));
        CZyBitmap bitmap;
        EXPECT_FALSE(bitmap.CreateFromImage(image));
    }
    EXPECT_EQ(ZyPngPool::Instance().GetPng(3012), ZyPngPool::Instance().GetPng(3012));
    // The skin pool gives no bitmap, and remembers so as it remembers a refusal.
    const char line[] = "png resource 3012 does not decode";
    const size_t before = CountOwnLogLines(line);
    for (int i = 0; i < 3; ++i) {
        CZyBitmap bitmap;
        EXPECT_FALSE(ZySkinPool::Instance().GetSkinBitmap(3012, L"", bitmap, L"png"));
    }
    EXPECT_EQ(before + 1, CountOwnLogLines(line)) << "decoded again at each request";
}

TEST(DISABLED_InChildPools, Jpg) {
    ZyJpgPool& pool = ZyJpgPool::Instance();
    Gdiplus::Image* grey = pool.GetJpg(4001);
    ASSERT_NE(nullptr, grey);
    EXPECT_EQ(grey, pool.GetJpg(4001));
    EXPECT_EQ(16u, grey->GetWidth());
    EXPECT_EQ(8u, grey->GetHeight());
    EXPECT_EQ("", CheckBlockNear(*Pixels(grey), 0, 0, 16, 8, Argb(255, 200, 200, 200), 1));
    EXPECT_EQ(nullptr, pool.GetJpg(9999));
    EXPECT_EQ(nullptr, pool.GetJpg(3001));  // a png id is no jpg
}

TEST(DISABLED_InChildPools, Bitmaps) {
    ZyBmpPool& pool = ZyBmpPool::Instance();
    HBITMAP own = pool.GetBitmap(200);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(own, pool.GetBitmap(200));
    EXPECT_EQ(nullptr, pool.GetBitmap(9999));
    pool.Clear();
    EXPECT_EQ(0u, GetObjectType(own));  // deleted by the pool
    EXPECT_NE(nullptr, pool.GetBitmap(200));
}

TEST(DISABLED_InChildPools, SkinBitmapsKeyedByFileOrResource) {
    ZySkinPool& pool = ZySkinPool::Instance();
    EXPECT_EQ(CString((ProgramFolder::BuildFolder() + L"\\").c_str()), pool.GetBaseDir());

    CZyBitmap red, green, resource, fromFile, fallback, garbage;
    // Two skins naming different files get their own images, whatever their ids.
    ASSERT_TRUE(pool.GetSkinBitmap(0, L"skins\\red.png", red, L"png"));
    ASSERT_TRUE(pool.GetSkinBitmap(0, L"skins\\green.png", green, L"png"));
    EXPECT_EQ("", CheckBlock(red, 0, 0, 4, 2, kRed));
    EXPECT_EQ("", CheckBlock(green, 0, 0, 4, 2, kGreen));
    // The resource of an id and a file given with that id are told apart too.
    ASSERT_TRUE(pool.GetSkinBitmap(3001, L"", resource, L"png"));
    ASSERT_TRUE(pool.GetSkinBitmap(3001, L"skins\\RED.png", fromFile, L"png"));
    EXPECT_EQ("", CheckBlock(resource, 0, 0, 4, 2, kGreen));
    EXPECT_EQ("", CheckBlock(fromFile, 0, 0, 4, 2, kRed));
    // A missing file or one that does not decode falls back to the resource.
    ASSERT_TRUE(pool.GetSkinBitmap(3003, L"skins\\missing.png", fallback, L"png"));
    ASSERT_TRUE(pool.GetSkinBitmap(3003, L"skins\\garbage.png", garbage, L"png"));
    EXPECT_EQ(2, fallback.GetWidth());
    EXPECT_EQ("", CheckBlock(fallback, 0, 0, 2, 2, kYellow));
    EXPECT_EQ("", CheckBlock(garbage, 0, 0, 2, 2, kYellow));

    // Each caller has its own copy.
    red.SetPixel(0, 0, 0);
    CZyBitmap again;
    ASSERT_TRUE(pool.GetSkinBitmap(0, L"skins\\red.png", again, L"png"));
    EXPECT_EQ("", CheckBlock(again, 0, 0, 4, 2, kRed));

    CZyBitmap none, kept;
    EXPECT_FALSE(pool.GetSkinBitmap(9999, L"", none, L"png"));
    EXPECT_FALSE(pool.GetSkinBitmap(3012, L"", none, L"png"));  // garbage resource
    EXPECT_TRUE(none.IsNull());
    ASSERT_TRUE(kept.CreateDib(1, 1));
    EXPECT_TRUE(pool.GetSkinBitmap(9999, L"", kept, L"png"));  // the caller's bitmap still exists
    EXPECT_EQ(1, kept.GetWidth());

    pool.Clear();
    CZyBitmap afterClear;
    ASSERT_TRUE(pool.GetSkinBitmap(0, L"skins\\green.png", afterClear, L"png"));
    EXPECT_EQ("", CheckBlock(afterClear, 0, 0, 4, 2, kGreen));
}

// A palette strip: frames scaled one by one must not come out empty.
// A skin file decoded past the bound (a sound 4097 x 4097 PNG) counts as absent: the
// resource is used. It is read, refused and logged once however often it is asked for,
// and once more after the pool is cleared (a reload of the skins tries files again).
TEST(DISABLED_InChildPools, SkinFilePastTheDecodedBoundIsRefusedOnce) {
    const char refusedLine[] = "skins\\past_bound.png refused: declares 4097 x 4097 pixels";
    const size_t before = CountOwnLogLines(refusedLine);
    for (int i = 0; i < 20; ++i) {
        CZyBitmap bitmap;
        ASSERT_TRUE(ZySkinPool::Instance().GetSkinBitmap(3003, L"skins\\past_bound.png", bitmap, L"png"));
        ASSERT_EQ(2, bitmap.GetWidth()) << "the resource's image";
        if (i == 0) ZySkinPool::Instance().Clear();
    }
    EXPECT_EQ(before + 2, CountOwnLogLines(refusedLine));
}

// GDI+'s own decoding keeps the palette (the pools' decoder gives 32-bit pixels): both
// are scaled frame by frame.
TEST(DISABLED_InChildPools, PaletteStripScaledPerFrame) {
    std::unique_ptr<Gdiplus::Image> palette = GdiplusDecoded(ReadFixture(L"strip_palette.png"));
    ASSERT_TRUE(palette);
    EXPECT_EQ(PixelFormat8bppIndexed, palette->GetPixelFormat());
    for (Gdiplus::Image* strip : {palette.get(), ZyPngPool::Instance().GetPng(3011)}) {
        ASSERT_NE(nullptr, strip);
        CZyBitmap scaled;
        ASSERT_TRUE(scaled.CreateFromImageScaled(1.25f, strip, 10));
        EXPECT_EQ(65, scaled.GetWidth());
        EXPECT_EQ(10, scaled.GetHeight());
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ("", CheckBlock(scaled, k * 13 + 2, 2, k * 13 + 11, 8, kFrames[k])) << "frame " << k;
    }

    CZyBitmap natural;
    ASSERT_TRUE(ZySkinPool::Instance().GetSkinBitmap(3011, L"", natural, L"png"));
    for (int k = 0; k < 5; ++k) EXPECT_EQ("", CheckBlock(natural, k * 10, 0, k * 10 + 10, 8, kFrames[k])) << k;

    CZyBitmap rgba;
    ASSERT_TRUE(rgba.CreateFromImageScaled(1.25f, ZyPngPool::Instance().GetPng(3010), 10));
    for (int k = 0; k < 5; ++k) EXPECT_EQ("", CheckBlock(rgba, k * 13 + 2, 2, k * 13 + 11, 8, kFrames[k])) << k;
}

}  // namespace

// The pools together hold no more pixels than their budget: an image past what is left is
// refused (one line naming it, remembered until the pools are cleared), and what the pools
// keep is charged until they clear.
TEST(ZyImagePixelBudget, ThePoolsTogetherStayWithinIt) {
    ProgramFolder folder;
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zycore_budget.exe", "DISABLED_InChildBudget.*"));
}

TEST(DISABLED_InChildBudget, ImagesPastWhatIsLeftAreRefused) {
    EnsureGdiplus();
    ZyImagePixelBudget& budget = ZyImagePixelBudget::Instance();
    ASSERT_EQ(0u, budget.Held());
    ASSERT_TRUE(budget.Charge(ZyImagePixelBudget::kMaxPooledPixels - 7));  // as if the pools held all but 7
    const char line[] = "png resource 3001 refused: declares 4 x 2 pixels, more than 7 pixels (what is left";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nullptr, ZyPngPool::Instance().GetPng(3001)) << "8 pixels, 7 left";
    EXPECT_EQ(1u, CountOwnLogLines(line));
    // A bitmap resource, which the system decodes, is refused by its header before that.
    const char bitmapLine[] =
        "bitmap resource 200 refused: declares 12 x 4 pixels, more than 7 pixels (what is left";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nullptr, ZyBmpPool::Instance().GetBitmap(200)) << "48 pixels, 7 left";
    EXPECT_EQ(1u, CountOwnLogLines(bitmapLine));
    EXPECT_FALSE(budget.Charge(8));
    budget.Refund(ZyImagePixelBudget::kMaxPooledPixels - 7);
    ZyPngPool::Instance().Clear();
    ASSERT_NE(nullptr, ZyPngPool::Instance().GetPng(3001));
    CZyBitmap bitmap;
    ASSERT_TRUE(ZySkinPool::Instance().GetSkinBitmap(3003, L"", bitmap, L"png"));
    EXPECT_EQ(8u + 4u, budget.Held()) << "the 4 x 2 image and the 2 x 2 bitmap";
    ZyBmpPool::Instance().Clear();
    ASSERT_NE(nullptr, ZyBmpPool::Instance().GetBitmap(200)) << "tried again once its pool was cleared";
    EXPECT_EQ(8u + 4u + 48u, budget.Held());
    ZyPngPool::Instance().Clear();
    ZySkinPool::Instance().Clear();
    ZyBmpPool::Instance().Clear();
    EXPECT_EQ(0u, budget.Held());
}
