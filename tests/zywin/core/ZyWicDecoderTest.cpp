// Image bytes decoded through the imaging component give the very pixels GDI+'s own
// decoding gives, in every format; bytes that do not decode give null, and the pools'
// decoding then an image object that draws nothing. A thread without COM decodes too.
#include <gtest/gtest.h>

#include <objbase.h>

#include <memory>
#include <string>
#include <thread>

#include "ChildSuite.h"
#include "PixelCanvas.h"
#include "support/ImageBytes.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyImageStream.h"
#include "zywin/core/ZyWicDecoder.h"

namespace {

class ZyWicDecoderTest : public testing::Test {
protected:
    void SetUp() override { com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
    void TearDown() override {
        if (com_) CoUninitialize();
    }

    ZyGdiplusToken gdiplus_;
    bool com_ = false;
};

// Every pixel of both images as non-premultiplied ARGB; "" when they are the same.
std::string Difference(Gdiplus::Image* a, Gdiplus::Image* b) {
    if (a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight()) return "sizes differ";
    auto* x = static_cast<Gdiplus::Bitmap*>(a);
    auto* y = static_cast<Gdiplus::Bitmap*>(b);
    for (UINT row = 0; row < a->GetHeight(); ++row) {
        for (UINT column = 0; column < a->GetWidth(); ++column) {
            Gdiplus::Color p, q;
            x->GetPixel(static_cast<INT>(column), static_cast<INT>(row), &p);
            y->GetPixel(static_cast<INT>(column), static_cast<INT>(row), &q);
            if (p.GetValue() != q.GetValue())
                return "pixel " + std::to_string(column) + "," + std::to_string(row) + ": " + std::to_string(p.GetValue()) +
                       " against " + std::to_string(q.GetValue());
        }
    }
    return "";
}

std::unique_ptr<Gdiplus::Image> GdiplusDecode(const std::string& bytes) { return GdiplusDecoded(bytes); }

TEST_F(ZyWicDecoderTest, SamePixelsAsGdiplusForEveryKindOfPng) {
    ASSERT_TRUE(com_);
    // Opaque, half transparent, a strip of colours with alpha, a palette, a nine-grid skin.
    for (const wchar_t* name :
         {L"dll_red.png", L"half_alpha.png", L"strip_rgba.png", L"strip_palette.png", L"skin_nine.png"}) {
        SCOPED_TRACE(std::string(name, name + wcslen(name)));
        const std::string bytes = ReadFixture(name);
        ASSERT_FALSE(bytes.empty());
        std::unique_ptr<Gdiplus::Image> fast(ZyWicDecoder::DecodePng(bytes.data(), bytes.size()));
        std::unique_ptr<Gdiplus::Image> usual = GdiplusDecode(bytes);
        ASSERT_TRUE(fast && usual);
        EXPECT_EQ(Gdiplus::Ok, fast->GetLastStatus());
        EXPECT_EQ("", Difference(fast.get(), usual.get()));
        // What the pools keep is the fast one.
        std::unique_ptr<Gdiplus::Image> pooled(ZyImageStream::DecodeOwned(bytes.data(), bytes.size()));
        ASSERT_TRUE(pooled);
        EXPECT_EQ(static_cast<UINT>(PixelFormat32bppARGB), static_cast<UINT>(pooled->GetPixelFormat()));
    }
}

// The formats other than PNG, which GDI+ decoded before: the same pixels.
TEST_F(ZyWicDecoderTest, SamePixelsAsGdiplusForEveryOtherFormat) {
    ASSERT_TRUE(com_);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"jpeg", ReadFixture(L"grey200.jpg")}, {"bmp", ImageBytes::Bmp()},   {"gif", ImageBytes::Gif()},
                 {"tiff", ImageBytes::Tiff({3}, 2)},     {"icon", ImageBytes::Icon(8, 8)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Gdiplus::Image> usual = GdiplusDecode(c.bytes);
        std::unique_ptr<Gdiplus::Image> pooled(ZyImageStream::DecodeOwned(c.bytes.data(), c.bytes.size()));
        ASSERT_TRUE(usual && pooled);
        EXPECT_EQ("", Difference(pooled.get(), usual.get()));
    }
}

TEST_F(ZyWicDecoderTest, RefusedBytesGiveNullAndThePoolsDecodeAsBefore) {
    ASSERT_TRUE(com_);
    const std::string png = ReadFixture(L"strip_rgba.png");
    const std::string cut = png.substr(0, png.size() / 2);
    struct Case {
        const char* what;
        std::string bytes;
        bool usualHasPixels;
    } cases[] = {
        {"garbage", ReadFixture(L"garbage.png"), false},
        {"jpg", ReadFixture(L"grey200.jpg"), true},
        {"png cut short", cut, false},
        {"signature only", png.substr(0, 8), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ZyWicDecoder::DecodePng(c.bytes.data(), c.bytes.size()));
        std::unique_ptr<Gdiplus::Image> pooled(ZyImageStream::DecodeOwned(c.bytes.data(), c.bytes.size()));
        if (c.bytes.empty()) {
            EXPECT_FALSE(pooled);
            continue;
        }
        ASSERT_TRUE(pooled);
        EXPECT_EQ(c.usualHasPixels, pooled->GetWidth() > 0);
    }
    EXPECT_FALSE(ZyWicDecoder::DecodePng(nullptr, 100));
}

// PNG bytes with the header's width and height replaced.
std::string Declaring(std::string png, UINT width, UINT height) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

// A few bytes may declare a gigabyte of pixels: past the bound neither decoder runs (both
// decode the whole image at once), and the pools get nothing, as for unusable images.
TEST_F(ZyWicDecoderTest, PngDeclaringMorePixelsThanTheBoundIsRefusedUndecoded) {
    ASSERT_TRUE(com_);
    const std::string png = ReadFixture(L"strip_rgba.png");
    ASSERT_GT(png.size(), 24u);
    const struct {
        UINT width, height;
        bool refused;
    } cases[] = {{4, 1, false},           {4096, 4096, false},        {4097, 4096, true},
                 {16384, 16384, true},    {1, 16777217, true},        {65536, 65536, true},
                 {0xFFFFFFFF, 0xFFFFFFFF, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::string bytes = Declaring(png, c.width, c.height);
        UINT width = 0, height = 0;
        ASSERT_TRUE(ZyWicDecoder::DeclaredSize(bytes.data(), bytes.size(), &width, &height));
        EXPECT_TRUE(width == c.width && height == c.height);
        EXPECT_EQ(c.refused, ZyWicDecoder::ExceedsBound(bytes.data(), bytes.size()));
        if (!c.refused) continue;
        EXPECT_FALSE(ZyWicDecoder::DecodePng(bytes.data(), bytes.size()));
        std::unique_ptr<Gdiplus::Image> pooled(ZyImageStream::DecodeOwned(bytes.data(), bytes.size()));
        EXPECT_FALSE(pooled);
        ZyImageStream stream;
        EXPECT_FALSE(stream.Load(bytes.data(), bytes.size()));
    }
    // Bytes without a PNG header declare nothing.
    UINT width = 0, height = 0;
    EXPECT_FALSE(ZyWicDecoder::DeclaredSize(png.data(), 20, &width, &height));
    const std::string jpg = ReadFixture(L"grey200.jpg");
    EXPECT_FALSE(ZyWicDecoder::DeclaredSize(jpg.data(), jpg.size(), &width, &height));
}

TEST_F(ZyWicDecoderTest, ThreadWithoutComDecodesTheUsualWay) {
    const std::string bytes = ReadFixture(L"half_alpha.png");
    bool fastGaveNull = false;
    UINT pooledWidth = 0;
    std::thread worker([&] {
        std::unique_ptr<Gdiplus::Image> fast(ZyWicDecoder::DecodePng(bytes.data(), bytes.size()));
        fastGaveNull = !fast;
        std::unique_ptr<Gdiplus::Image> pooled(ZyImageStream::DecodeOwned(bytes.data(), bytes.size()));
        if (pooled) pooledWidth = pooled->GetWidth();
    });
    worker.join();
    // The factory may already exist from another test: then the thread decodes fast too.
    EXPECT_EQ(4u, pooledWidth);
    static_cast<void>(fastGaveNull);
}

}  // namespace
