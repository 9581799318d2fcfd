// Every format the pools hand to the decoders is bounded by the size its header declares:
// a few bytes of JPEG, GIF, BMP, ICO or TIFF may declare a gigabyte of pixels, as PNG may.
// Sound images of each format still decode; declaring one pixel past the bound, they are
// refused undecoded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ChildSuite.h"
#include "support/ImageBytes.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyImageHeader.h"
#include "zywin/core/ZyImageStream.h"
#include "zywin/core/ZyWicDecoder.h"

namespace {

using namespace ImageBytes;

// The red 4 x 2 PNG as the one image of an icon whose directory entry says 4 x 2.
std::string Ico() {
    const std::string png = ReadFixture(L"dll_red.png");
    std::string bytes = Bytes({0, 0, 1, 0, 1, 0, 4, 2, 0, 0, 1, 0, 32, 0}) + std::string(8, '\0');
    Put32(bytes, 14, static_cast<UINT>(png.size()));
    Put32(bytes, 18, 22);
    return bytes + png;
}

// Where a JPEG's first frame header keeps its height and width (big-endian).
size_t JpegSizeAt(const std::string& jpeg) { return jpeg.find("\xFF\xC0") + 5; }

struct Format {
    const char* name;
    std::string bytes;
    UINT width, height;
    std::function<void(std::string&, UINT, UINT)> declare;
};

std::vector<Format> Formats() {
    const std::string jpeg = ReadFixture(L"grey200.jpg");
    const size_t jpegAt = JpegSizeAt(jpeg);
    return {
        {"PNG", ReadFixture(L"dll_red.png"), 4, 2,
         [](std::string& b, UINT w, UINT h) {
             for (int i = 0; i < 4; ++i) {
                 b[16 + i] = static_cast<char>(w >> (24 - 8 * i));
                 b[20 + i] = static_cast<char>(h >> (24 - 8 * i));
             }
         }},
        {"JPEG", jpeg, 16, 8,
         [jpegAt](std::string& b, UINT w, UINT h) {
             Put16(b, jpegAt, h, true);
             Put16(b, jpegAt + 2, w, true);
         }},
        {"GIF frame", Gif(), 1, 1,
         [](std::string& b, UINT w, UINT h) {
             Put16(b, 32, w);
             Put16(b, 34, h);
         }},
        {"BMP", Bmp(), 2, 2,
         [](std::string& b, UINT w, UINT h) {
             Put32(b, 18, w);
             Put32(b, 22, h);
         }},
        {"BMP top-down", Bmp(), 2, 2,
         [](std::string& b, UINT w, UINT h) {
             Put32(b, 18, w);
             Put32(b, 22, static_cast<UINT>(-static_cast<int>(h)));
         }},
        {"ICO's own PNG", Ico(), 4, 2,
         [](std::string& b, UINT w, UINT h) {
             for (int i = 0; i < 4; ++i) {
                 b[22 + 16 + i] = static_cast<char>(w >> (24 - 8 * i));
                 b[22 + 20 + i] = static_cast<char>(h >> (24 - 8 * i));
             }
         }},
        {"TIFF", Tiff({3}, 2), 3, 2,
         [](std::string& b, UINT w, UINT h) {
             Put32(b, 10 + 8, w);
             Put32(b, 10 + 12 + 8, h);
         }},
    };
}

class ZyImageHeaderTest : public testing::Test {
protected:
    ZyGdiplusToken gdiplus_;
};

TEST_F(ZyImageHeaderTest, SoundImagesOfEveryFormatDeclareTheirSizeAndDecode) {
    for (const Format& f : Formats()) {
        SCOPED_TRACE(f.name);
        ASSERT_FALSE(f.bytes.empty());
        UINT width = 0, height = 0;
        ASSERT_TRUE(ZyImageHeader::DeclaredSize(f.bytes.data(), f.bytes.size(), &width, &height));
        EXPECT_EQ(f.width, width);
        EXPECT_EQ(f.height, height);
        EXPECT_FALSE(ZyImageHeader::ExceedsBound(f.bytes.data(), f.bytes.size()));
        bool refused = true;
        std::unique_ptr<Gdiplus::Image> image(ZyImageStream::DecodeOwned(f.bytes.data(), f.bytes.size(), &refused));
        ASSERT_TRUE(image);
        EXPECT_FALSE(refused);
        EXPECT_EQ(f.width, image->GetWidth());
        EXPECT_EQ(f.height, image->GetHeight());
    }
}

// Past the bound the decoders never see the bytes: the pools get nothing and remember the
// refusal. At the bound the header alone refuses nothing.
TEST_F(ZyImageHeaderTest, EveryFormatDeclaringMorePixelsThanTheBoundIsRefusedUndecoded) {
    for (const Format& f : Formats()) {
        SCOPED_TRACE(f.name);
        std::string atBound = f.bytes, past = f.bytes;
        f.declare(atBound, 4096, 4096);
        f.declare(past, 4097, 4096);
        EXPECT_FALSE(ZyImageHeader::ExceedsBound(atBound.data(), atBound.size()));
        UINT width = 0, height = 0;
        ASSERT_TRUE(ZyImageHeader::DeclaredSize(past.data(), past.size(), &width, &height));
        EXPECT_TRUE(width == 4097 && height == 4096) << width << " x " << height;
        EXPECT_TRUE(ZyImageHeader::ExceedsBound(past.data(), past.size()));
        bool refused = false;
        std::unique_ptr<Gdiplus::Image> pooled(ZyImageStream::DecodeOwned(past.data(), past.size(), &refused));
        EXPECT_EQ(nullptr, pooled.get()) << "decoded although past the bound";
        EXPECT_TRUE(refused);
        ZyImageStream stream;
        EXPECT_FALSE(stream.Load(past.data(), past.size()));
    }
}

// The largest image an animation or an icon holds counts, and a header's extreme values
// are read whole.
TEST_F(ZyImageHeaderTest, LargestFrameOrImageAndExtremeSizesCount) {
    std::string gif = Gif();
    Put16(gif, 28, 65000);  // a 1 x 1 frame far off a 1 x 1 screen
    std::string bmp = Bmp();
    Put32(bmp, 22, 0x80000000u);  // the most negative height
    std::string icoDirectoryOnly = Ico();
    icoDirectoryOnly.resize(22);  // the image's bytes missing: its directory entry counts
    const struct {
        const char* what;
        std::string bytes;
        UINT width, height;
    } cases[] = {
        {"GIF frame far off its screen", gif, 65001, 1},
        {"BMP of the most negative height", bmp, 2, 0x80000000u},
        {"icon directory only", icoDirectoryOnly, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UINT width = 0, height = 0;
        ASSERT_TRUE(ZyImageHeader::DeclaredSize(c.bytes.data(), c.bytes.size(), &width, &height));
        EXPECT_EQ(c.width, width);
        EXPECT_EQ(c.height, height);
    }
    // Not images of these formats, or cut short before their size.
    for (const std::string& none : {std::string("GIF89a"), std::string("BM"), ReadFixture(L"garbage.png"),
                                    std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), std::string()}) {
        UINT width = 0, height = 0;
        EXPECT_FALSE(ZyImageHeader::DeclaredSize(none.data(), none.size(), &width, &height)) << none.size();
    }
}

}  // namespace
