#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "PixelCanvas.h"
#include "zywin/core/CZyBitmap.h"

namespace {

const DWORD kRed = Argb(255, 255, 0, 0), kGreen = Argb(255, 0, 255, 0), kBlue = Argb(255, 0, 0, 255);
const DWORD kGrey = Argb(255, 80, 80, 80), kWhite = Argb(255, 255, 255, 255);

TEST(CZyBitmap, CreateDibAndPixelRowOrder) {
    CZyBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateDib(3, 2));
    EXPECT_EQ(3, bitmap.GetWidth());
    EXPECT_EQ(2, bitmap.GetHeight());
    EXPECT_EQ("", CheckBlock(bitmap, 0, 0, 3, 2, 0));  // new pixels are transparent

    // The first pixel in memory is the bottom-left one; (0, 0) is the first of the last row.
    bitmap.GetBits()[0] = kRed;
    bitmap.GetBits()[3] = kBlue;
    EXPECT_EQ(kRed, bitmap.GetPixel(0, 1));
    EXPECT_EQ(kBlue, bitmap.GetPixel(0, 0));

    // GDI drawing at the top lands where GetPixel (x, 0) reads.
    {
        ZyMemDc dc(nullptr, bitmap.GetBitmap());
        RECT top = {0, 0, 3, 1};
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc, &top, green);
        DeleteObject(green);
    }
    EXPECT_EQ(0x00FF00u, bitmap.GetPixel(2, 0) & 0xFFFFFF);
    EXPECT_EQ(kRed, bitmap.GetPixel(0, 1));
}

// A new bitmap is not cleared by hand: it must be transparent however the memory it may
// take over was used, by another bitmap drawn opaque and deleted, or by the same object.
TEST(CZyBitmap, ANewBitmapIsTransparentWhereEarlierOnesWereDrawn) {
    const SIZE sizes[] = {{1, 1}, {13, 7}, {256, 256}, {954, 604}, {1920, 1200}};
    for (int round = 0; round < 3; ++round) {
        {
            std::vector<CZyBitmap> drawn(sizeof(sizes) / sizeof(sizes[0]));
            for (size_t i = 0; i < drawn.size(); ++i) {
                ASSERT_TRUE(drawn[i].CreateDib(sizes[i].cx, sizes[i].cy));
                ZyMemDc dc(nullptr, drawn[i].GetBitmap());
                RECT all = {0, 0, sizes[i].cx, sizes[i].cy};
                FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                GdiFlush();
                std::fill(drawn[i].GetBits(), drawn[i].GetBits() + sizes[i].cx * sizes[i].cy, kWhite);
            }
            // The same object made again at another size and at its own.
            ASSERT_TRUE(drawn[0].CreateDib(sizes[3].cx, sizes[3].cy));
            EXPECT_EQ("", CheckBlock(drawn[0], 0, 0, sizes[3].cx, sizes[3].cy, 0)) << "round " << round;
            ASSERT_TRUE(drawn[4].CreateDib(sizes[4].cx, sizes[4].cy));
            EXPECT_EQ("", CheckBlock(drawn[4], 0, 0, sizes[4].cx, sizes[4].cy, 0)) << "round " << round;
        }
        for (const SIZE& size : sizes) {
            CZyBitmap fresh;
            ASSERT_TRUE(fresh.CreateDib(size.cx, size.cy));
            EXPECT_EQ("", CheckBlock(fresh, 0, 0, size.cx, size.cy, 0)) << size.cx << " x " << size.cy << ", round " << round;
        }
    }
}

TEST(CZyBitmap, PixelAccessOutsideAndEmpty) {
    CZyBitmap bitmap;
    EXPECT_EQ(0u, bitmap.GetPixel(0, 0));
    bitmap.SetPixel(0, 0, kRed);  // no bitmap: ignored
    ASSERT_TRUE(bitmap.CreateDib(2, 2));
    FillBlock(bitmap, 0, 0, 2, 2, kGrey);
    for (POINT p : {POINT{-1, 0}, POINT{0, -1}, POINT{2, 0}, POINT{0, 2}}) {
        bitmap.SetPixel(p.x, p.y, kRed);
        EXPECT_EQ(0u, bitmap.GetPixel(p.x, p.y));
    }
    EXPECT_EQ("", CheckBlock(bitmap, 0, 0, 2, 2, kGrey));

    for (SIZE s : {SIZE{0, 5}, SIZE{5, 0}, SIZE{-1, 3}}) {
        EXPECT_FALSE(bitmap.CreateDib(s.cx, s.cy));
        EXPECT_TRUE(bitmap.IsNull());
        EXPECT_EQ(0, bitmap.GetWidth());
        EXPECT_EQ(0, bitmap.GetHeight());
        EXPECT_EQ(nullptr, bitmap.GetBits());
    }
    PixelCanvas canvas(4, 4, kGrey);
    EXPECT_FALSE(AlphaBlendBitmap(canvas.Dc(), 0, 0, 4, 4, bitmap.GetBitmap(), 0, 0, 4, 4, 255));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 4, 4, kGrey));
}

TEST(CZyBitmap, AlphaBlendBitmapComposesPremultiplied) {
    CZyBitmap source;
    ASSERT_TRUE(source.CreateDib(3, 1));
    source.SetPixel(0, 0, 0);                           // alpha 0: destination stays
    source.SetPixel(1, 0, kBlue);                       // alpha 255: replaces
    source.SetPixel(2, 0, Argb(128, 128, 0, 0));        // half red, premultiplied
    PixelCanvas canvas(3, 1, kWhite);
    ASSERT_TRUE(AlphaBlendBitmap(canvas.Dc(), 0, 0, 3, 1, source.GetBitmap(), 0, 0, 3, 1, 255));
    EXPECT_EQ(kWhite, canvas.At(0, 0));
    EXPECT_EQ(kBlue, canvas.At(1, 0));
    // s + d * (255 - 128) / 255 per channel.
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 2, 0, 3, 1, Argb(255, 255, 127, 127), 1));

    // Constant alpha scales the source as a whole.
    PixelCanvas half(1, 1, kWhite);
    ASSERT_TRUE(AlphaBlendBitmap(half.Dc(), 0, 0, 1, 1, source.GetBitmap(), 1, 0, 1, 1, 128));
    EXPECT_EQ("", CheckBlockNear(half.Bitmap(), 0, 0, 1, 1, Argb(255, 127, 127, 255), 1));
}

TEST(CZyBitmap, AlphaBlendBitmapCutsSourceAndStretches) {
    CZyBitmap source;
    ASSERT_TRUE(source.CreateDib(100, 4));
    FillBlock(source, 0, 0, 90, 4, kGrey);
    FillBlock(source, 90, 0, 95, 4, kRed);
    FillBlock(source, 95, 0, 100, 4, kBlue);

    // Source x 90, width 20: 10 columns stretched over 20.
    PixelCanvas canvas(30, 4, kWhite);
    ASSERT_TRUE(AlphaBlendBitmap(canvas.Dc(), 0, 0, 20, 4, source.GetBitmap(), 90, 0, 20, 4, 255));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 9, 4, kRed));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 11, 0, 20, 4, kBlue));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 20, 0, 30, 4, kWhite));

    // Nothing left of the source: nothing drawn, still a success.
    PixelCanvas untouched(20, 4, kWhite);
    EXPECT_TRUE(AlphaBlendBitmap(untouched.Dc(), 0, 0, 20, 4, source.GetBitmap(), 100, 0, 20, 4, 255));
    EXPECT_TRUE(AlphaBlendBitmap(untouched.Dc(), 0, 0, 20, 4, source.GetBitmap(), 0, 4, 20, 4, 255));
    EXPECT_EQ("", CheckBlock(untouched.Bitmap(), 0, 0, 20, 4, kWhite));
}

// A 30 x 30 source of nine 10 x 10 cells, each its own colour.
DWORD CellColour(int row, int col) { return Argb(255, 20 + 80 * col, 20 + 80 * row, 200); }

void MakeNineCells(CZyBitmap& source) {
    ASSERT_TRUE(source.CreateDib(30, 30));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            FillBlock(source, col * 10, row * 10, col * 10 + 10, row * 10 + 10, CellColour(row, col));
}

TEST(CZyBitmap, NineGridStretchesEdgesAndCentre) {
    CZyBitmap source;
    MakeNineCells(source);
    PixelCanvas canvas(60, 50, kWhite);
    RECT dst = {5, 5, 55, 45}, src = {0, 0, 30, 30};  // 50 x 40
    ASSERT_TRUE(AlphaBlendNineGrid(canvas.Dc(), dst, source.GetBitmap(), src, 10, 10, 10, 10, 255));
    const int xs[4] = {5, 15, 45, 55}, ys[4] = {5, 15, 35, 45};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ("", CheckBlock(canvas.Bitmap(), xs[col], ys[row], xs[col + 1], ys[row + 1], CellColour(row, col)))
                << row << "," << col;
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 60, 5, kWhite));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 55, 0, 60, 50, kWhite));
}

TEST(CZyBitmap, NineGridSkipsCellsThatVanish) {
    CZyBitmap source;
    MakeNineCells(source);
    // Width 15 < left + right: the middle column goes, the corners keep their natural
    // size (the right one drawn last, over the left's overlap); height 20 leaves no middle row.
    PixelCanvas canvas(20, 25, kWhite);
    RECT dst = {0, 0, 15, 20}, src = {0, 0, 30, 30};
    AlphaBlendNineGrid(canvas.Dc(), dst, source.GetBitmap(), src, 10, 10, 10, 10, 255);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 5, 10, CellColour(0, 0)));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 5, 0, 15, 10, CellColour(0, 2)));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 10, 5, 20, CellColour(2, 0)));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 5, 10, 15, 20, CellColour(2, 2)));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 15, 0, 20, 25, kWhite));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 20, 20, 25, kWhite));

    // A source whose margins leave no middle: only the corners are drawn.
    PixelCanvas wide(40, 20, kWhite);
    RECT dst2 = {0, 0, 40, 20}, src2 = {0, 0, 20, 20};
    AlphaBlendNineGrid(wide.Dc(), dst2, source.GetBitmap(), src2, 10, 10, 10, 10, 255);
    EXPECT_EQ("", CheckBlock(wide.Bitmap(), 10, 0, 30, 20, kWhite));
    EXPECT_EQ("", CheckBlock(wide.Bitmap(), 0, 0, 10, 10, CellColour(0, 0)));
    EXPECT_EQ("", CheckBlock(wide.Bitmap(), 30, 10, 40, 20, CellColour(1, 1)));
}

TEST(CZyBitmap, CopyFromReproducesPixels) {
    CZyBitmap source;
    ASSERT_TRUE(source.CreateDib(4, 3));
    FillBlock(source, 0, 0, 2, 3, kRed);
    FillBlock(source, 2, 0, 4, 1, Argb(64, 0, 64, 0));
    CZyBitmap copy;
    ASSERT_TRUE(copy.CreateDib(4, 3));
    copy.CopyFrom(4, 3, source.GetBitmap(), 4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(source.GetPixel(x, y), copy.GetPixel(x, y)) << x << "," << y;
}

TEST(CZyBitmap, ClearRegion) {
    CZyBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateDib(8, 6));
    FillBlock(bitmap, 0, 0, 8, 6, kGreen);
    const HBITMAP handle = bitmap.GetBitmap();

    bitmap.ClearRegion(nullptr);
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    bitmap.ClearRegion(empty);
    DeleteObject(empty);
    EXPECT_EQ("", CheckBlock(bitmap, 0, 0, 8, 6, kGreen));

    HRGN region = CreateRectRgn(2, 1, 5, 3);
    HRGN outside = CreateRectRgn(6, 4, 20, 20);  // partly past the bitmap
    CombineRgn(region, region, outside, RGN_OR);
    bitmap.ClearRegion(region);
    DeleteObject(region);
    DeleteObject(outside);
    EXPECT_EQ("", CheckBlock(bitmap, 2, 1, 5, 3, 0));
    EXPECT_EQ("", CheckBlock(bitmap, 6, 4, 8, 6, 0));
    EXPECT_EQ("", CheckBlock(bitmap, 0, 0, 8, 1, kGreen));
    EXPECT_EQ("", CheckBlock(bitmap, 0, 1, 2, 4, kGreen));
    EXPECT_EQ("", CheckBlock(bitmap, 5, 1, 8, 3, kGreen));
    EXPECT_EQ("", CheckBlock(bitmap, 0, 3, 6, 6, kGreen));
    EXPECT_EQ(handle, bitmap.GetBitmap());
}

TEST(CZyBitmap, BlitToCopiesWholeBitmap) {
    CZyBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateDib(3, 2));
    FillBlock(bitmap, 0, 0, 3, 2, Argb(0, 10, 20, 30));  // plain copy, alpha not used
    PixelCanvas canvas(5, 4, kWhite);
    ASSERT_TRUE(bitmap.BlitTo(canvas.Dc()));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 3, 2, Argb(0, 10, 20, 30)));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 3, 0, 5, 4, kWhite));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 2, 3, 4, kWhite));
}

TEST(CZyBitmap, CreateFromImageKeepsPremultipliedAlpha) {
    std::unique_ptr<Gdiplus::Bitmap> image(
        MakeStripImage({0xFFFF0000, 0x800000FF, 0x00000000}, 4, 3));
    CZyBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromImage(image.get()));
    EXPECT_EQ(12, bitmap.GetWidth());
    EXPECT_EQ(3, bitmap.GetHeight());
    EXPECT_EQ("", CheckBlock(bitmap, 0, 0, 4, 3, kRed));
    EXPECT_EQ("", CheckBlockNear(bitmap, 4, 0, 8, 3, Argb(128, 0, 0, 128), 1));
    EXPECT_EQ("", CheckBlock(bitmap, 8, 0, 12, 3, 0));

    CZyBitmap none;
    EXPECT_FALSE(none.CreateFromImage(nullptr));
    EXPECT_TRUE(bitmap.CreateFromImage(nullptr));  // keeps, and reports, the bitmap it has
}

// The copy of a 32-bit image's pixels must give exactly what drawing the image at its size
// onto the cleared DIB gives (what CreateFromImage, and CreateFromImageScaled at factor 1
// with its high-quality interpolation, did for every image before), for every alpha with
// colour values across their range: premultiplying rounds the same way, and no pixel is
// blended with its neighbours or the edge (the strip is two pixels high: all are at an
// edge). The colours go in strips of 32 alphas, each within the longest side a bitmap may have.
TEST(CZyBitmap, CopiesAtTheImagesOwnSizeGiveWhatDrawingItGives) {
    using Make = std::function<bool(CZyBitmap&, Gdiplus::Image*)>;
    const struct {
        const char* what;
        Make make;
        Gdiplus::InterpolationMode drawnWith;
    } cases[] = {
        {"natural copy", [](CZyBitmap& b, Gdiplus::Image* i) { return b.CreateFromImage(i); },
         Gdiplus::InterpolationModeDefault},
        {"scaled by 1", [](CZyBitmap& b, Gdiplus::Image* i) { return b.CreateFromImageScaled(1.0f, i, 0); },
         Gdiplus::InterpolationModeHighQuality},
        {"scaled by 1 in frames", [](CZyBitmap& b, Gdiplus::Image* i) { return b.CreateFromImageScaled(1.0f, i, 43); },
         Gdiplus::InterpolationModeHighQuality},
    };
    for (const auto& c : cases) {
        for (int firstAlpha = 0; firstAlpha < 256; firstAlpha += 32) {
            std::vector<DWORD> colours;
            for (int a = firstAlpha; a < firstAlpha + 32; ++a)
                for (int v = 0; v < 256; v += 3) colours.push_back(Argb(a, v, 255 - v, (a * 7 + v) & 255));
            std::unique_ptr<Gdiplus::Bitmap> image(MakeStripImage(colours, 1, 2));
            const int w = static_cast<int>(image->GetWidth()), h = static_cast<int>(image->GetHeight());
            ASSERT_LE(w, static_cast<int>(CZyBitmap::kMaxSide));
            CZyBitmap copied;
            ASSERT_TRUE(c.make(copied, image.get())) << c.what;
            CZyBitmap drawn;
            ASSERT_TRUE(drawn.CreateDib(w, h));
            {
                ZyMemDc mem(nullptr, drawn.GetBitmap());
                Gdiplus::Graphics graphics(mem);
                graphics.SetPageUnit(Gdiplus::UnitPixel);
                graphics.SetInterpolationMode(c.drawnWith);
                graphics.DrawImage(image.get(), Gdiplus::Rect(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
            }
            GdiFlush();
            ASSERT_EQ(w, copied.GetWidth()) << c.what;
            ASSERT_EQ(h, copied.GetHeight()) << c.what;
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (copied.GetPixel(x, y) != drawn.GetPixel(x, y) && differing++ < 5)
                        ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " of source " << std::hex
                                      << colours[x] << ": copied " << copied.GetPixel(x, y) << ", drawn "
                                      << drawn.GetPixel(x, y);
            EXPECT_EQ(0, differing) << c.what << ", alphas from " << firstAlpha;
        }
    }
}

TEST(CZyBitmap, ScaledCopyScalesEachFrame) {
    const std::vector<DWORD> colours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF};
    std::unique_ptr<Gdiplus::Bitmap> strip(MakeStripImage(colours, 10, 8));  // 50 x 8

    CZyBitmap scaled;
    ASSERT_TRUE(scaled.CreateFromImageScaled(1.25f, strip.get(), 10));
    EXPECT_EQ(65, scaled.GetWidth());  // 62 rounded up to a multiple of 5 frames
    EXPECT_EQ(10, scaled.GetHeight());
    for (int k = 0; k < 5; ++k) {
        const DWORD c = colours[k];
        // Each frame is 13 wide; its inside is its own colour only.
        EXPECT_EQ("", CheckBlock(scaled, k * 13 + 2, 2, k * 13 + 11, 8, c)) << "frame " << k;
    }

    CZyBitmap natural;
    ASSERT_TRUE(natural.CreateFromImageScaled(1.0f, strip.get(), 10));
    EXPECT_EQ(50, natural.GetWidth());
    EXPECT_EQ(8, natural.GetHeight());
    for (int k = 0; k < 5; ++k) EXPECT_EQ("", CheckBlock(natural, k * 10 + 1, 1, k * 10 + 9, 7, colours[k]));

    // No frame width: the whole image scaled once, width not rounded.
    CZyBitmap whole;
    ASSERT_TRUE(whole.CreateFromImageScaled(1.25f, strip.get(), 0));
    EXPECT_EQ(62, whole.GetWidth());
    EXPECT_FALSE(whole.CreateFromImageScaled(0.0f, strip.get(), 10));
}

}  // namespace
