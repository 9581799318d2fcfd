// What reaches the decoder is what the first frame needs: images with metadata, frames or
// tails that cost the decoders memory draw their first frame with the process's peak
// memory within a bound in proportion to that frame, or are refused up front with one
// line; ordinary images draw the same pixels as their whole bytes give.
#include <gtest/gtest.h>
#include <wincodec.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ChildSuite.h"
#include "support/ImageBytes.h"
#include "support/ProcessMemory.h"
#include "zywin/core/ZyFirstFrameBytes.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyImageFile.h"
#include "zywin/core/ZyWicDecoder.h"

namespace {

using namespace ImageBytes;

// The process's peak may rise by this many times the first frame's decoded bytes (4 a
// pixel): the bitmap the program keeps and the decoder's own copy of the frame (4 bytes a
// pixel for PNG, 1 for a GIF's colour indices; a 4096 x 4096 GIF frame measured 1.5
// times its decoded bytes).
const unsigned long long kFramesOfMemory = 2;
// And by this much whatever the frame: the bytes handed to the decoder (2.1 MB at most
// here), the codecs' tables and the heap's slack.
const unsigned long long kMemoryConstant = 8ull << 20;

const char kCaseVariable[] = "QV_FIRST_FRAME_CASE";

// One file and what becomes of it.
struct PeakCase {
    const char* name;  // also the file's name
    UINT maxWidth, maxHeight;  // 0: no side limit (as for a skin file)
    UINT width, height;        // the first frame drawn; 0: refused
    const char* says;          // the refused file's one log line, after its name
    UINT colour;               // every pixel of the first frame drawn, as made (ARGB)
};

// The colours the files are made with (CaseBytes): transparent black for the PNGs
// (ZeroPng), the first of the two colours, black, for the GIFs' first frame, grey 200 for
// the JPEG (grey200.jpg, DC only at quantisation 1: exact), the one palette colour 40 40 40
// for the bitmaps, black (zeros, black is zero) for the TIFF strip.
const UINT kTransparent = 0x00000000u, kBlack = 0xFF000000u, kGrey200 = 0xFFC8C8C8u, kGrey40 = 0xFF404040u;

const PeakCase kPeakCases[] = {
    {"ztxt.png", 390, 108, 195, 54, nullptr, kTransparent},
    {"iccp.png", 390, 108, 195, 54, nullptr, kTransparent},
    {"tile.tif", 390, 108, 0, 0, " refused: declares tiles of 16384 x 16384, larger than its 195 x 54 image needs", 0},
    {"frames.gif", 390, 108, 390, 108, nullptr, kBlack},
    {"pixel_bound.gif", 0, 0, 4096, 4096, nullptr, kBlack},
    {"xmp.png", 390, 108, 195, 54, nullptr, kTransparent},
    {"xmp.jpg", 390, 108, 16, 8, nullptr, kGrey200},
    {"animated.gif", 0, 0, 390, 108, nullptr, kBlack},
    {"colours.bmp", 390, 108, 195, 54, nullptr, kGrey40},
    {"rle.bmp", 390, 108, 195, 54, nullptr, kGrey40},
    {"strip.tif", 390, 108, 195, 54, nullptr, kBlack},
    // The imaging component fails the process on a frame without any colour table.
    {"no_table.gif", 0, 0, 0, 0, " refused: has no colour table for its first frame", 0},
};

// 1.5 MiB of XMP-like text, as image editors leave in files.
std::string XmpText() {
    std::string text = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">";
    while (text.size() < 1536 * 1024) text += "<rdf:li>history entry of an edit</rdf:li>\n";
    return text + "</x:xmpmeta>";
}

std::string JpegWithXmp() {
    std::string jpeg = ReadFixture(L"grey200.jpg");
    const std::string text = XmpText();
    std::string segments;
    for (size_t at = 0; at < text.size(); at += 65000) {
        const std::string part = "http://ns.adobe.com/xap/1.0/" + std::string(1, '\0') + text.substr(at, 65000);
        std::string segment = Bytes({0xFF, 0xE1, 0, 0}) + part;
        Put16(segment, 2, static_cast<UINT>(part.size() + 2), true);
        segments += segment;
    }
    jpeg.insert(2, segments);
    return jpeg;
}

// A 195 x 54 bitmap of 8 bits a pixel declaring a billion colours, or compressed (RLE8,
// each row one run and its end) declaring 2 GB of compressed pixels.
std::string LyingBmp(bool compressed) {
    std::string rows;
    for (int y = 0; y < 54; ++y) rows += compressed ? Bytes({195, 1, 0, 0}) : std::string(196, '\x01');
    if (compressed) rows += Bytes({0, 1});
    std::string bmp = "BM" + std::string(52, '\0') + std::string(256 * 4, '\x40') + rows;
    Put32(bmp, 2, static_cast<UINT>(bmp.size()));
    Put32(bmp, 10, 54 + 256 * 4);
    Put32(bmp, 14, 40);
    Put32(bmp, 18, 195);
    Put32(bmp, 22, 54);
    Put16(bmp, 26, 1);
    Put16(bmp, 28, 8);
    Put32(bmp, 30, compressed ? 1 : 0);
    Put32(bmp, 34, compressed ? 0x7FFFFFF0u : 0);
    Put32(bmp, 46, compressed ? 256 : 0x40000000u);
    return bmp;
}

// The one-pixel GIF without its screen's colour table, its frame without one of its own.
std::string GifWithoutTable() {
    std::string gif = Gif();
    gif[10] = 0;
    return gif.erase(13, 6);
}

std::string CaseBytes(const std::string& name) {
    const std::string png = ZeroPng(195, 54);
    // Chunks that inflate to 400 MiB from some 2.5 MB.
    if (name == "ztxt.png") return PngWith(png, PngChunk("zTXt", std::string("Comment\0\0", 9) + ZeroZlib(400u << 20)));
    if (name == "iccp.png") return PngWith(png, PngChunk("iCCP", std::string("icc\0\0", 5) + IccProfileZlib(400u << 20)));
    if (name == "tile.tif") return TiledTiff(195, 54, 16384, 16384);
    if (name == "frames.gif") return AnimatedGif(390, 108, 4849);
    if (name == "pixel_bound.gif") return AnimatedGif(4096, 4096, 24);
    if (name == "xmp.png") return PngWith(png, PngChunk("iTXt", std::string("XML:com.adobe.xmp\0\0\0\0\0", 22) + XmpText()));
    if (name == "xmp.jpg") return JpegWithXmp();
    if (name == "animated.gif") return AnimatedGif(390, 108, 6000);
    if (name == "strip.tif") return StripTiff(195, 54, 1000000);
    if (name == "colours.bmp" || name == "rle.bmp") return LyingBmp(name == "rle.bmp");
    if (name == "no_table.gif") return GifWithoutTable();
    return std::string();
}

const PeakCase* CaseNamed(const char* name) {
    for (const PeakCase& c : kPeakCases)
        if (name && std::string(name) == c.name) return &c;
    return nullptr;
}

// The first frame's pixels as the imaging component gives them for the bytes, asked
// directly (32-bit BGRA); empty when it gives none.
std::vector<UINT> DecoderPixels(const std::string& bytes, UINT* width, UINT* height) {
    std::vector<UINT> pixels;
    IWICImagingFactory* factory = ZyWicDecoder::NewFactory();
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    if (factory && SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                               static_cast<DWORD>(bytes.size()))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(width, height)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom))) {
        pixels.resize(static_cast<size_t>(*width) * *height);
        if (FAILED(converter->CopyPixels(nullptr, *width * 4, static_cast<UINT>(pixels.size() * 4),
                                         reinterpret_cast<BYTE*>(pixels.data()))))
            pixels.clear();
    }
    for (IUnknown* unknown : {static_cast<IUnknown*>(converter), static_cast<IUnknown*>(frame),
                              static_cast<IUnknown*>(decoder), static_cast<IUnknown*>(stream),
                              static_cast<IUnknown*>(factory)})
        if (unknown) unknown->Release();
    return pixels;
}

// The program's bitmap's pixels (32-bit ARGB, as BGRA in memory).
std::vector<UINT> BitmapPixels(Gdiplus::Image* image) {
    auto* bitmap = static_cast<Gdiplus::Bitmap*>(image);
    const UINT width = image->GetWidth(), height = image->GetHeight();
    std::vector<UINT> pixels(static_cast<size_t>(width) * height);
    Gdiplus::BitmapData data = {};
    data.Width = width;
    data.Height = height;
    data.Stride = static_cast<INT>(width * 4);
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = pixels.data();
    Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppARGB,
                         &data) != Gdiplus::Ok)
        return {};
    bitmap->UnlockBits(&data);
    return pixels;
}

// An icon whose one image is a PNG with a text chunk.
std::string PngIcon(const std::string& png) {
    return Bytes({0, 0, 1, 0, 1, 0, 4, 2, 0, 0, 1, 0, 32, 0}) + Le32(static_cast<UINT>(png.size())) + Le32(22) + png;
}

// Ordinary files of every format, and with what does not change their pixels.
struct Ordinary {
    const char* name;
    std::string bytes;
    bool trimmed;  // something in them is not handed over
};

std::vector<Ordinary> OrdinaryFiles() {
    const std::string red = ReadFixture(L"dll_red.png"), palette = ReadFixture(L"strip_palette.png");
    const std::string text = PngChunk("tEXt", std::string("Comment\0made by hand", 20));
    std::string jpeg = ReadFixture(L"grey200.jpg");
    std::string exif = Bytes({0xFF, 0xE1, 0, 0x10}) + std::string("Exif\0\0MM\0*\0\0\0\0", 14);
    std::string comment = Bytes({0xFF, 0xFE, 0, 7}) + "hello";
    std::string gif = AnimatedGif(20, 10, 3);
    gif.insert(13 + 6, "\x21\xFE\x05hello\x00", 9);
    std::string bmp = ReadFixture(L"skin_frame.bmp");
    return {
        {"red.png", red, false},
        {"palette.png", palette, false},
        {"half_alpha.png", ReadFixture(L"half_alpha.png"), false},
        {"text.png", PngWith(red, text + PngChunk("iCCP", std::string("icc\0\0", 5) + IccProfileZlib(4096))) + "tail", true},
        {"gamma.png", PngWith(red, PngChunk("gAMA", Be32(45455)) + PngChunk("tEXt", std::string("a\0b", 3))), true},
        {"grey.jpg", jpeg, false},
        {"exif.jpg", jpeg.substr(0, 2) + exif + comment + jpeg.substr(2) + "tail", true},
        {"one.gif", Gif(), false},
        {"animated.gif", gif, true},
        {"frame.bmp", bmp, false},
        {"tail.bmp", bmp + std::string(1000, 'x'), true},
        {"two.ico", TwoImageIcon(), true},
        {"png.ico", PngIcon(PngWith(red, text)), true},
        {"strip.tif", Tiff({9}, 4), false},
        {"tiled.tif", TiledTiff(20, 10, 32, 16), false},
        {"tiled512.tif", TiledTiff(20, 10, 512, 512), false},
    };
}

}  // namespace

// The pixels drawn are those of the whole bytes' first frame, and bytes handed over once
// are handed over whole the next time.
TEST(ZyFirstFrameBytes, OrdinaryFilesDrawTheSamePixelsAsTheirWholeBytes) {
    ZyGdiplusToken gdiplus;
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    for (const Ordinary& file : OrdinaryFiles()) {
        SCOPED_TRACE(file.name);
        ASSERT_FALSE(file.bytes.empty());
        const ZyFirstFrameBytes first(file.bytes.data(), file.bytes.size());
        ASSERT_FALSE(first.Refused()) << std::string(first.Refusal().begin(), first.Refusal().end());
        EXPECT_EQ(file.trimmed, first.Size() < file.bytes.size());
        const std::string handed = first.All();
        EXPECT_TRUE(ZyFirstFrameBytes(handed.data(), handed.size()).Whole()) << "not handed over whole again";
        UINT width = 0, height = 0;
        const std::vector<UINT> expected = DecoderPixels(file.bytes, &width, &height);
        ASSERT_FALSE(expected.empty()) << "the decoder reads none of the whole bytes";
        ZyWicDecoder::Result result;
        std::unique_ptr<Gdiplus::Image> image(
            ZyWicDecoder::Decode(file.bytes.data(), file.bytes.size(), ZyImageLimits(), &result));
        ASSERT_TRUE(image) << std::string(result.reason.begin(), result.reason.end());
        EXPECT_EQ(width, image->GetWidth());
        EXPECT_EQ(height, image->GetHeight());
        EXPECT_TRUE(expected == BitmapPixels(image.get())) << "other pixels";
    }
    CoUninitialize();
}

// What is handed over of each format, by the bytes.
TEST(ZyFirstFrameBytes, HandsOverOnlyWhatTheFirstFrameNeeds) {
    const std::string red = ReadFixture(L"dll_red.png");
    const std::string png = PngWith(red, PngChunk("zTXt", std::string("a\0\0", 3) + ZeroZlib(1000)) +
                                             PngChunk("tRNS", Bytes({0, 0, 0, 0, 0, 0})));
    const std::string handedPng = ZyFirstFrameBytes(png.data(), png.size()).All();
    EXPECT_EQ(std::string::npos, handedPng.find("zTXt"));
    EXPECT_NE(std::string::npos, handedPng.find("tRNS"));
    EXPECT_EQ(red.size() + 18, handedPng.size());

    const std::string gif = AnimatedGif(20, 10, 3);
    const std::string handedGif = ZyFirstFrameBytes(gif.data(), gif.size()).All();
    // The screen and its colours, then the first of three frames of one size (after the
    // loop's extension, which goes), then the trailer.
    const size_t frame = (gif.size() - 38 - 1) / 3;
    EXPECT_EQ(gif.substr(0, 19) + gif.substr(38, frame) + ";", handedGif);

    const std::string icon = TwoImageIcon();
    const std::string handedIcon = ZyFirstFrameBytes(icon.data(), icon.size()).All();
    EXPECT_EQ(Bytes({0, 0, 1, 0, 1, 0, 8, 8}), handedIcon.substr(0, 8));
    EXPECT_EQ(icon.substr(38, Icon(8, 8).size() - 22), handedIcon.substr(22));

    // A frame with a colour table of its own, or the screen's, is handed over; one with neither is not.
    std::string local = GifWithoutTable();
    local[30] = static_cast<char>(0x80);  // the frame's flags: a table of two colours
    local.insert(31, Bytes({0, 0, 0, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(ZyFirstFrameBytes(local.data(), local.size()).Refused());
    const std::string sound = Gif(), bare = GifWithoutTable();
    EXPECT_FALSE(ZyFirstFrameBytes(sound.data(), sound.size()).Refused());
    EXPECT_TRUE(ZyFirstFrameBytes(bare.data(), bare.size()).Refused());

    const std::string tiff = TiledTiff(195, 54, 16384, 16384);
    EXPECT_TRUE(ZyFirstFrameBytes(tiff.data(), tiff.size()).Refused());
    // A tile at a writer's fixed size, or the image's sides rounded up to 16, is no excess.
    for (const std::string& tiled :
         {TiledTiff(20, 10, 256, 256), TiledTiff(20, 10, 512, 512), TiledTiff(600, 20, 608, 512)})
        EXPECT_FALSE(ZyFirstFrameBytes(tiled.data(), tiled.size()).Refused());
    const std::string wide = TiledTiff(600, 20, 624, 16);
    EXPECT_TRUE(ZyFirstFrameBytes(wide.data(), wide.size()).Refused());
}

// Each file in a child of its own, so the peak is its own.
TEST(ZyFirstFrameBytes, ImagesWithCostlyExcessDrawTheirFirstFrameWithinTheMemoryBound) {
    for (const PeakCase& c : kPeakCases) {
        ProgramFolder folder;
        ASSERT_TRUE(folder.Write(L"zycore_fixtures\\grey200.jpg", ReadFixture(L"grey200.jpg")));
        const std::string name = c.name;
        ASSERT_TRUE(folder.Write(std::wstring(name.begin(), name.end()), CaseBytes(name))) << name;
        SetEnvironmentVariableA(kCaseVariable, c.name);
        EXPECT_EQ(0, RunSuiteInCopy(folder, L"zycore_firstframe.exe", "DISABLED_InChildFirstFrame.Peak")) << c.name;
        SetEnvironmentVariableA(kCaseVariable, nullptr);
    }
}

TEST(DISABLED_InChildFirstFrame, Peak) {
    const PeakCase* c = CaseNamed(std::getenv(kCaseVariable));
    ASSERT_NE(nullptr, c);
    ZyGdiplusToken gdiplus;
    // The decoders' libraries loaded as the program's start loads them.
    const std::string tiny = ZeroPng(2, 2);
    delete ZyWicDecoder::Decode(tiny.data(), tiny.size(), ZyImageLimits(), nullptr);
    ZyImageLimits limits;
    limits.maxWidth = c->maxWidth;
    limits.maxHeight = c->maxHeight;
    limits.sidesBound = L"the variant's size";
    const std::string name = c->name;
    const std::wstring path = ProgramFolder::BuildFolder() + L"\\" + std::wstring(name.begin(), name.end());
    ASSERT_TRUE(ProcessMemory::ResetPeak());
    const SIZE_T before = ProcessMemory::WorkingSet();
    std::unique_ptr<Gdiplus::Image> image(ZyImageFile::Decode(path.c_str(), limits));
    const unsigned long long rise = ProcessMemory::PeakWorkingSet() - before;
    const unsigned long long frameBytes = 4ull * c->width * c->height;
    const unsigned long long bound = kFramesOfMemory * frameBytes + kMemoryConstant;
    printf("%s: peak working set %.1f MiB above the %.1f MiB before; bound %.1f MiB\n", c->name, rise / 1048576.0,
           before / 1048576.0, bound / 1048576.0);
    EXPECT_LE(rise, bound) << c->name;
    if (!c->width) {
        EXPECT_FALSE(image);
        EXPECT_EQ(1u, CountOwnLogLines(c->name));
        EXPECT_EQ(1u, CountOwnLogLines(std::string(c->name) + c->says));
        return;
    }
    ASSERT_TRUE(image) << c->name << ": not drawn";
    EXPECT_EQ(c->width, image->GetWidth());
    EXPECT_EQ(c->height, image->GetHeight());
    // The first frame, every pixel of the colour the file was made with.
    const std::vector<UINT> pixels = BitmapPixels(image.get());
    ASSERT_EQ(static_cast<size_t>(c->width) * c->height, pixels.size()) << c->name << ": the pixels cannot be read";
    size_t other = 0, first = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != c->colour && other++ == 0) first = i;
    char where[96] = "";
    if (other)
        snprintf(where, sizeof(where), "; the first at %zu,%zu is %08X, not %08X", first % c->width, first / c->width,
                 pixels[first], c->colour);
    EXPECT_EQ(0u, other) << c->name << ": pixels of another colour" << where;
}
