/*
 * Checks pixel by pixel how CZyImage and AlphaDrawBitmap copy, stretch, key out and blend bitmaps.
 * The tests build a source of flat colour blocks, draw it on a PixelCanvas with a known
 * background, then compare rectangles of the canvas, where an empty string means a match. Draw
 * calls take a position with a width and height, while the checks take left, top and exclusive
 * right and bottom edges, so a 10 x 4 draw at (2, 1) is checked as 2, 1, 12, 5. Areas beside the
 * target are checked too, so a draw that spills over fails.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PixelCanvas.h"
#include "zywin/core/CZyImage.h"

namespace {

const DWORD kWhite = Argb(255, 255, 255, 255), kGrey = Argb(255, 80, 80, 80);

// A bitmap of `colours.size()` vertical blocks of `blockWidth` x `height`, as a 32-bit
// DIB section (0xAARRGGBB values), a 24-bit DIB section or a 32-bit device-dependent bitmap.
enum class Kind { Dib32, Dib24, Ddb32 };

// The caller owns the returned handle; the tests hand it to Bitmap.
HBITMAP MakeBlocks(Kind kind, const std::vector<DWORD>& colours, int blockWidth, int height) {
    const int width = blockWidth * static_cast<int>(colours.size());
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);  // top-down
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = colours[x / blockWidth];
    // CreateBitmap reads rows top first, and 32-bit rows need no padding, so the buffer fits as it
    // is.
    if (kind == Kind::Ddb32) return CreateBitmap(width, height, 1, 32, pixels.data());
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, for the section and again for the SetDIBits
    // source, so both agree with the buffer.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = kind == Kind::Dib24 ? 24 : 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The header now describes the buffer instead of the section. Left at 24 for Dib24, SetDIBits
    // would read the 4-byte pixels as packed 3-byte ones; with 32 it converts them.
    bmi.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    SetDIBits(screen, bitmap, 0, height, pixels.data(), &bmi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Frees the handle at scope end, also when a failed ASSERT leaves the test early.
struct Bitmap {
    explicit Bitmap(HBITMAP h) : handle(h) {}
    ~Bitmap() { DeleteObject(handle); }
    HBITMAP handle;
};

// Ten blocks of 20 x 6, block k grey level 20 * k + 10.
std::vector<DWORD> Levels() {
    std::vector<DWORD> c;
    for (int k = 0; k < 10; ++k) c.push_back(Argb(255, 20 * k + 10, 20 * k + 10, 20 * k + 10));
    return c;
}

TEST(CZyImage, DrawMovesSourceByIndex) {
    Bitmap strip(MakeBlocks(Kind::Dib32, Levels(), 20, 6));
    CZyImage image;
    image.SetBitmap(strip.handle);
    image.SetSubImageWidth(20);
    int w = 0, h = 0;
    // The size is that of the whole strip, even with a sub-image width set.
    ASSERT_TRUE(image.GetImageSize(w, h));
    EXPECT_EQ(200, w);
    EXPECT_EQ(6, h);

    // Index 3 moves source x from 5 to 65, inside block 3 (60 to 79). Index -1 adds no offset, so
    // it gives the same block as index 0.
    struct Case {
        int index;
        DWORD expected;  // block at source x 5 + index * 20
    } cases[] = {{3, Levels()[3]}, {-1, Levels()[0]}, {0, Levels()[0]}, {7, Levels()[7]}};
    for (const Case& c : cases) {
        PixelCanvas canvas(20, 8, kWhite);
        ASSERT_TRUE(image.Draw(canvas.Dc(), 2, 1, 10, 4, 5, 1, c.index));
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 2, 1, 12, 5, c.expected)) << c.index;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 12, 0, 20, 8, kWhite)) << c.index;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 5, 20, 8, kWhite)) << c.index;
    }

    PixelCanvas stretched(40, 12, kWhite);
    // Index 4 moves the source to columns 80 to 99. The whole canvas is checked, so a column taken
    // from a neighbouring block would show.
    ASSERT_TRUE(image.StretchDraw(stretched.Dc(), 0, 0, 40, 12, 0, 0, 20, 6, 4));
    EXPECT_EQ("", CheckBlock(stretched.Bitmap(), 0, 0, 40, 12, Levels()[4]));
}

TEST(CZyImage, DrawSubImage) {
    Bitmap strip(MakeBlocks(Kind::Dib32, Levels(), 20, 6));
    CZyImage image;
    image.SetBitmap(strip.handle);

    PixelCanvas canvas(220, 8, kWhite);
    // An index of 0 or more needs a sub-image width; without one the call fails and draws nothing.
    // Index -1 below works without it.
    EXPECT_FALSE(image.DrawSubImage(canvas.Dc(), 0, 0, 2));  // no sub-image width
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 220, 8, kWhite));
    ASSERT_TRUE(image.DrawSubImage(canvas.Dc(), 10, 1, -1));  // the whole bitmap
    for (int k = 0; k < 10; ++k) EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 10 + 20 * k, 1, 30 + 20 * k, 7, Levels()[k]));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 210, 0, 220, 8, kWhite));

    image.SetSubImageWidth(20);
    PixelCanvas one(30, 8, kWhite);
    ASSERT_TRUE(image.DrawSubImage(one.Dc(), 5, 0, 6));
    EXPECT_EQ("", CheckBlock(one.Bitmap(), 5, 0, 25, 6, Levels()[6]));
    EXPECT_EQ("", CheckBlock(one.Bitmap(), 25, 0, 30, 8, kWhite));

    CZyImage empty;
    EXPECT_FALSE(empty.DrawSubImage(one.Dc(), 0, 0, -1));
    EXPECT_FALSE(empty.Draw(one.Dc(), 0, 0, 5, 5, 0, 0, -1));
}

TEST(CZyImage, KeyColourLeavesDestination) {
    const DWORD magenta = Argb(0, 255, 0, 255), red = Argb(0, 200, 0, 0);
    Bitmap strip(MakeBlocks(Kind::Dib32, {magenta, red, magenta}, 4, 4));  // 12 x 4
    CZyImage image;
    image.SetBitmap(strip.handle);
    image.SetMode(CZyImage::ModeKeyColor);
    // The test sets no key colour itself. COLORREF keeps red in the low byte and the pixel values
    // keep it in the high one, but magenta reads the same both ways.
    EXPECT_EQ(RGB(255, 0, 255), image.GetKeyColor());

    PixelCanvas canvas(16, 6, kGrey);
    ASSERT_TRUE(image.Draw(canvas.Dc(), 2, 1, 12, 4, 0, 0, -1));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 2, 1, 6, 5, kGrey));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 10, 1, 14, 5, kGrey));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 6, 1, 10, 5, red));

    // Stretched: the red middle third doubles in width.
    PixelCanvas wide(24, 4, kGrey);
    // The exact checks also demand hard edges: a stretch that mixed magenta into red would leave
    // pixels that no longer match the key.
    ASSERT_TRUE(image.StretchDraw(wide.Dc(), 0, 0, 24, 4, 0, 0, 12, 4, -1));
    EXPECT_EQ("", CheckBlockRgb(wide.Bitmap(), 0, 0, 8, 4, kGrey));
    EXPECT_EQ("", CheckBlockRgb(wide.Bitmap(), 8, 0, 16, 4, red));
    EXPECT_EQ("", CheckBlockRgb(wide.Bitmap(), 16, 0, 24, 4, kGrey));
}

TEST(CZyImage, AlphaDrawBitmapFormula) {
    const DWORD d = Argb(255, 200, 100, 50);
    // The half colour's green (255) exceeds its alpha (128), so source colours are straight, not
    // premultiplied. The transparent one is not black, so adding it by mistake would show.
    const DWORD transparent = Argb(0, 10, 10, 10), opaque = Argb(255, 10, 20, 30), half = Argb(128, 0, 255, 100);
    for (Kind kind : {Kind::Dib32, Kind::Ddb32}) {
        Bitmap source(MakeBlocks(kind, {transparent, opaque, half}, 2, 3));
        PixelCanvas canvas(8, 3, d);
        // The 2-pixel blocks land at x 1, 3 and 5; columns 0 and 7 lie outside the draw. The mixed
        // colour works out as 99, 177, 75, rounded down.
        ASSERT_TRUE(AlphaDrawBitmap(canvas.Dc(), 1, 0, 6, 3, source.handle, 0));
        EXPECT_EQ(d, canvas.At(0, 0));
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 1, 0, 3, 3, d));
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 3, 0, 5, 3, opaque));
        // (d * 127 + s * 128) / 255 per channel, integer division.
        const DWORD mixed = Argb(255, (200 * 127 + 0 * 128) / 255, (100 * 127 + 255 * 128) / 255,
                                 (50 * 127 + 100 * 128) / 255);
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 5, 0, 7, 3, mixed));
        EXPECT_EQ(d, canvas.At(7, 1));
    }

    Bitmap rgb(MakeBlocks(Kind::Dib24, {opaque}, 2, 2));
    PixelCanvas canvas(2, 2, d);
    // A 24-bit bitmap has no alpha channel, so the call is refused and the canvas stays as it was.
    EXPECT_FALSE(AlphaDrawBitmap(canvas.Dc(), 0, 0, 2, 2, rgb.handle, 0));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 2, 2, d));
}

TEST(CZyImage, AlphaDrawBitmapMatchesRowsFromTheBottom) {
    const DWORD top = Argb(255, 255, 0, 0), bottom = Argb(255, 0, 0, 255);
    CZyBitmap source;
    ASSERT_TRUE(source.CreateDib(4, 4));
    FillBlock(source, 0, 0, 4, 2, top);
    FillBlock(source, 0, 2, 4, 4, bottom);

    // A destination taller than the bitmap: its top rows stay.
    PixelCanvas tall(4, 6, kGrey);
    // Rows pair up from the bottom: 6 - 4 = 2 rows stay grey and source row 0 lands on row 2.
    ASSERT_TRUE(AlphaDrawBitmap(tall.Dc(), 0, 0, 4, 6, source.GetBitmap(), 0));
    EXPECT_EQ("", CheckBlock(tall.Bitmap(), 0, 0, 4, 2, kGrey));
    EXPECT_EQ("", CheckBlock(tall.Bitmap(), 0, 2, 4, 4, top));
    EXPECT_EQ("", CheckBlock(tall.Bitmap(), 0, 4, 4, 6, bottom));

    // A shorter one gets the bitmap's bottom rows; columns past the bitmap are skipped.
    PixelCanvas shorter(8, 2, kGrey);
    // Starting at source column 2 leaves 4 - 2 = 2 columns, so only two of the six asked for are
    // drawn.
    ASSERT_TRUE(AlphaDrawBitmap(shorter.Dc(), 0, 0, 6, 2, source.GetBitmap(), 2));
    EXPECT_EQ("", CheckBlock(shorter.Bitmap(), 0, 0, 2, 2, bottom));
    EXPECT_EQ("", CheckBlock(shorter.Bitmap(), 2, 0, 8, 2, kGrey));
}

// Alpha images blend in Draw and StretchDraw too, as DrawSubImage does, so bars and
// frames built from an alpha strip show.
TEST(CZyImage, AlphaModeDrawAndStretchDrawBlend) {
    const DWORD clear = Argb(0, 0, 0, 0), blue = Argb(255, 0, 0, 255), half = Argb(128, 255, 0, 0);
    Bitmap strip(MakeBlocks(Kind::Dib32, {clear, blue, half, blue}, 5, 4));  // 20 x 4
    CZyImage image;
    image.SetBitmap(strip.handle);
    image.SetSubImageWidth(10);
    image.SetMode(CZyImage::ModeAlpha);

    PixelCanvas canvas(14, 6, kWhite);
    ASSERT_TRUE(image.Draw(canvas.Dc(), 2, 1, 10, 4, 0, 0, 1));  // sub-image 1: half red, blue
    // Green and blue are (255 * 127 + 0 * 128) / 255 = 127; red stays 255.
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 2, 1, 7, 5, Argb(255, 255, 127, 127)));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 7, 1, 12, 5, blue));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 14, 1, kWhite));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 12, 0, 14, 6, kWhite));

    PixelCanvas stretched(20, 4, kWhite);
    ASSERT_TRUE(image.StretchDraw(stretched.Dc(), 0, 0, 20, 4, 0, 0, 10, 4, 0));  // clear, blue
    EXPECT_EQ("", CheckBlock(stretched.Bitmap(), 0, 0, 10, 4, kWhite));
    EXPECT_EQ("", CheckBlock(stretched.Bitmap(), 10, 0, 20, 4, blue));

    // Onto a transparent 32-bit buffer the result is premultiplied with the source's coverage.
    PixelCanvas buffer(5, 4, 0);
    ASSERT_TRUE(image.Draw(buffer.Dc(), 0, 0, 5, 4, 0, 0, 1));
    // Red is 255 * 128 / 255 = 128, equal to the alpha.
    EXPECT_EQ("", CheckBlock(buffer.Bitmap(), 0, 0, 5, 4, Argb(128, 128, 0, 0)));

    Bitmap rgb(MakeBlocks(Kind::Dib24, {blue}, 4, 4));
    image.SetBitmap(rgb.handle);
    PixelCanvas none(4, 4, kWhite);
    // Alpha mode, set before this bitmap, still applies: without an alpha channel both draws fail
    // rather than fall back to a plain copy.
    EXPECT_FALSE(image.Draw(none.Dc(), 0, 0, 4, 4, 0, 0, -1));
    EXPECT_FALSE(image.StretchDraw(none.Dc(), 0, 0, 4, 4, 0, 0, 2, 2, -1));
    EXPECT_EQ("", CheckBlock(none.Bitmap(), 0, 0, 4, 4, kWhite));
}

}  // namespace
