// Image files a user can put beside the program, hostile or broken, taken the real way
// from file to bitmap: as the 150 % images of the main window's pictures (the shell's
// own resources, at a debug DPI of 144) and as skin files. Each is refused or falls back
// to the resource image, which is then drawn as if no file were there; each logs one
// line naming its file (relative to the program's folder) with its figure; and the
// process's peak memory stays within kPeakRiseBound of what it held before.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ChildSuite.h"
#include "PixelCanvas.h"
#include "SkinFixtures.h"
#include "support/ImageBytes.h"
#include "support/ProcessMemory.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/ZyPngPool.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinPool.h"

namespace {

using namespace ImageBytes;

const wchar_t kExeBase[] = L"zycore_hostile";
const char kVariantDir[] = "data\\dpiimg\\1.5\\zycore_hostile\\";
// The shell's thirteen pictures of its main window.
const UINT kShellPictures[] = {2002, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012};
// What the process may hold at its peak above its working set before the images are
// asked for: the shell's small pictures, their scaled copies and the files' heads. One
// 4096 x 4096 image decoded is 64 MiB.
const SIZE_T kPeakRiseBound = 48u << 20;

// The grey 16 x 8 JPEG with its frame header declaring another size: the decoder fills
// what the data does not cover.
std::string JpegDeclaring(UINT width, UINT height) {
    std::string jpeg = ReadFixture(L"grey200.jpg");
    const size_t at = jpeg.find("\xFF\xC0") + 5;
    Put16(jpeg, at, height, true);
    Put16(jpeg, at + 2, width, true);
    return jpeg;
}

// One stray zero byte after the start marker, which decoders skip.
std::string StrayByteJpeg() {
    std::string jpeg = JpegDeclaring(6000, 6000);
    jpeg.insert(2, 1, '\0');
    return jpeg;
}

// After the start marker an FF 00 pair (data, not a marker, to the decoder) followed by
// bytes that a reader taking it for a segment's length jumps by, into a comment holding
// a 16 x 16 frame header; the real frame header declares 5000 x 5000.
std::string FakeFrameJpeg() {
    const std::string real = JpegDeclaring(5000, 5000);
    return Bytes({0xFF, 0xD8, 0xFF, 0x00, 0x00, 0x06, 0xFF, 0xFE, 0x00, 0x0D}) +
           Bytes({0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x10, 0x01, 0x11}) + real.substr(2);
}

std::string VariantPath(UINT id) { return kVariantDir + std::to_string(id) + "_1.5.png"; }

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The bytes, then zeros up to `length` in all (a sparse file: nothing more is written).
bool WriteSparse(const ProgramFolder& folder, const std::wstring& name, const std::string& bytes,
                 unsigned long long length) {
    if (!folder.Write(name, bytes)) return false;
    const std::wstring path = folder.File(name);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER end = {};
    end.QuadPart = static_cast<LONGLONG>(length);
    const bool ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

// The program folder: the shell's program (whose resources the child uses) and the
// DPI settings of 144 DPI for the copy's name.
struct HostileFolder {
    ProgramFolder folder{{L"quorvex.exe"}};
    HostileFolder() {
        folder.Write(L"data\\dpiconfig.ini",
                     "[basesetting]\r\ndebug=1\r\ndebugdpi=144\r\nsupportprocess=zycore_hostile\r\n");
        folder.Write(L"zycore_fixtures\\grey200.jpg", ReadFixture(L"grey200.jpg"));
    }
    int Run(const char* filter) { return RunSuiteInCopy(folder, std::wstring(kExeBase) + L".exe", filter); }
};

// --- in the child ---

// The shell's program as the resource module, as the skin DLL would be.
bool UseShellResources() {
    EnsureGdiplus();
    const std::wstring exe = ProgramFolder::BuildFolder() + L"\\quorvex.exe";
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ZyResManager::Instance().SetResourceModule(module);
    return module != nullptr;
}

// "" when the skin of the picture, drawn DPI-scaled, gives what the resource image scaled
// by 1.5 gives (as without any variant file).
std::string DrawsResourceImage(UINT id) {
    Gdiplus::Image* resource = ZyPngPool::Instance().GetPng(id);
    if (!resource || resource->GetWidth() == 0) return "no resource image " + std::to_string(id);
    CZyBitmap scaled;
    if (!scaled.CreateFromImageScaled(1.5f, resource, 0)) return "no scaled copy";
    const int width = scaled.GetWidth(), height = scaled.GetHeight();
    PixelCanvas expected(width, height, kSkinBack), drawn(width, height, kSkinBack);
    AlphaBlendBitmap(expected.Dc(), 0, 0, width, height, scaled, 0, 0, width, height, 255);
    const std::string xml = "<png src=\"" + std::to_string(id) + "\"/>";
    std::unique_ptr<CZySkinBase> skin = MakeSkin(xml.c_str());
    if (!skin) return "no skin";
    skin->DrawEx(drawn.Dc(), 0, 0, width, height, 0, true, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (drawn.At(x, y) != expected.At(x, y))
                return "picture " + std::to_string(id) + " differs at " + std::to_string(x) + "," + std::to_string(y);
    int painted = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) painted += drawn.At(x, y) != kSkinBack;
    return painted ? "" : "picture " + std::to_string(id) + " left blank";
}

// The file's lines in the log: one, holding what it must.
void ExpectOneLine(const std::string& file, const std::string& says) {
    EXPECT_EQ(1u, CountOwnLogLines(file)) << file << ": lines naming it";
    EXPECT_EQ(1u, CountOwnLogLines(file + says)) << file << ": no line saying \"" << says << "\"";
}

// The memory figure reads what the process touches (a check of the measure itself).
void ExpectMeasureWorks() {
    const SIZE_T before = ProcessMemory::WorkingSet();
    std::vector<char> touched(64u << 20, 1);
    EXPECT_GE(ProcessMemory::PeakWorkingSet(), before + (60u << 20)) << "the peak working set is not measured";
}

// Prints the rise of the peak working set since `before` under the run's label and
// holds it to the bound.
void ExpectPeakRiseWithinBound(const char* label, SIZE_T before) {
    const SIZE_T rise = ProcessMemory::PeakWorkingSet() - before;
    printf("%s: peak working set %.1f MiB above the %.1f MiB before\n", label, rise / 1048576.0,
           before / 1048576.0);
    EXPECT_LE(rise, kPeakRiseBound);
}

}  // namespace

// Thirteen sound PNGs of 4096 x 4096, each within the bound of one image, as the 150 %
// images of the thirteen pictures.
TEST(HostileImageFile, FourK_BombsAsDpiImagesAreRefusedAndThePicturesDrawn) {
    HostileFolder hostile;
    const std::string bomb = ZeroPng(4096, 4096);
    ASSERT_LT(bomb.size(), 600u * 1024);
    for (UINT id : kShellPictures) ASSERT_TRUE(hostile.folder.Write(Wide(VariantPath(id)), bomb));
    EXPECT_EQ(0, hostile.Run("DISABLED_InChildHostile.Bombs"));
}

TEST(DISABLED_InChildHostile, Bombs) {
    ASSERT_TRUE(UseShellResources());
    ASSERT_FLOAT_EQ(1.5f, DpiAwarenessMgr::Instance().GetScale());
    const SIZE_T before = ProcessMemory::WorkingSet();
    for (int round = 0; round < 2; ++round)
        for (UINT id : kShellPictures) EXPECT_EQ("", DrawsResourceImage(id));
    ExpectPeakRiseWithinBound("13 bombs as 150 % images", before);
    for (UINT id : kShellPictures) ExpectOneLine(VariantPath(id), " refused: declares 4096 x 4096 pixels, not ");
    ExpectMeasureWorks();
}

// Hostile and broken files, one a picture, as 150 % images; one sound variant beside them.
struct HostileVariant {
    UINT id;
    std::string bytes;
    unsigned long long length;  // 0: the bytes' own
    const char* says;           // what its one log line says after the file's name
};

std::vector<HostileVariant> HostileVariants() {
    std::string truncated = ZeroPng(60, 30);
    truncated.resize(60);
    return {
        {2002, StrayByteJpeg(), 0, " refused: declares 6000 x 6000 pixels"},
        {3001, FakeFrameJpeg(), 0, " refused: declares 5000 x 5000 pixels"},
        {3002, Tiff({5000, 3}, 2), 0, " refused: declares 5000 x 2 pixels"},
        {3003, Emf(20000), 0, " refused: a metafile"},
        {3004, TiledTiff(60, 30, 16384, 16384), 0, " refused: declares tiles of 16384 x 16384, larger than its"},
        {3005, truncated, 0, " does not decode"},
        {3006, std::string(300, 'x'), 0, " does not decode"},
        {3007, std::string(), 0, " does not decode: the file is empty"},
        // Sound images of another size than the picture's at 1.5: one of twice that size,
        // one made for 2.0 (cut as if at 1.5, each icon would show halves of two), and
        // one of 1 x 1 (stretched, a transparent one would leave the picture invisible).
        {3009, ZeroPng(336, 84), 0,
         " refused: declares 336 x 84 pixels, not 168 x 42 (the 112 x 28 resource image at 1.5)"},
        {3012, ZeroPng(160, 32), 0,
         " refused: declares 160 x 32 pixels, not 120 x 24 (the 80 x 16 resource image at 1.5)"},
        {3011, ZeroPng(1, 1), 0, " refused: declares 1 x 1 pixels, not 168 x 42"},
    };
}

TEST(HostileImageFile, HostileAndBrokenDpiImagesAndSkinFilesFallBackToTheResource) {
    HostileFolder hostile;
    for (const HostileVariant& v : HostileVariants())
        ASSERT_TRUE(WriteSparse(hostile.folder, Wide(VariantPath(v.id)), v.bytes, v.length ? v.length : v.bytes.size()));
    // A sound variant of the 112 x 28 picture at 1.5: used as it is.
    ASSERT_TRUE(hostile.folder.Write(Wide(VariantPath(3008)), SolidPng(168, 42, 255, 0, 255)));
    // Skin files in place of a resource image.
    ASSERT_TRUE(hostile.folder.Write(L"skin\\stray.jpg", StrayByteJpeg()));
    ASSERT_TRUE(hostile.folder.Write(L"skin\\fake.jpg", FakeFrameJpeg()));
    ASSERT_TRUE(hostile.folder.Write(L"skin\\frame.emf", Emf(20000)));
    ASSERT_TRUE(hostile.folder.Write(L"skin\\tile.tif", TiledTiff(195, 54, 16384, 16384)));
    ASSERT_TRUE(hostile.folder.Write(L"skin\\empty.png", ""));
    ASSERT_TRUE(hostile.folder.Write(L"skin\\folder.png\\inside.txt", "x"));
    EXPECT_EQ(0, hostile.Run("DISABLED_InChildHostile.Broken*"));
}

TEST(DISABLED_InChildHostile, BrokenDpiImages) {
    ASSERT_TRUE(UseShellResources());
    ASSERT_FLOAT_EQ(1.5f, DpiAwarenessMgr::Instance().GetScale());
    const SIZE_T before = ProcessMemory::WorkingSet();
    for (int round = 0; round < 2; ++round)
        for (const HostileVariant& v : HostileVariants()) EXPECT_EQ("", DrawsResourceImage(v.id)) << v.says;
    ExpectPeakRiseWithinBound("hostile 150 % images", before);
    for (const HostileVariant& v : HostileVariants()) ExpectOneLine(VariantPath(v.id), v.says);
    double factor = 0;
    Gdiplus::Image* sound = ZyPngPool::Instance().GetDpiPng(3008, &factor);
    ASSERT_NE(nullptr, sound) << "a sound variant is used";
    EXPECT_EQ(168u, sound->GetWidth());
    EXPECT_DOUBLE_EQ(1.5, factor);
    std::unique_ptr<CZySkinBase> skin = MakeSkin("<png src=\"3008\"/>");
    ASSERT_TRUE(skin);
    PixelCanvas drawn(168, 42, kSkinBack);
    skin->DrawEx(drawn.Dc(), 0, 0, 168, 42, 0, true, 255);
    EXPECT_EQ("", CheckBlock(drawn.Bitmap(), 0, 0, 168, 42, kSkinMagenta)) << "the variant drawn at its own size";
    EXPECT_EQ(0u, CountOwnLogLines(VariantPath(3008)));
}

TEST(DISABLED_InChildHostile, BrokenSkinFiles) {
    ASSERT_TRUE(UseShellResources());
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"skin\\stray.jpg", " refused: declares 6000 x 6000 pixels"},
        {"skin\\fake.jpg", " refused: declares 5000 x 5000 pixels"},
        {"skin\\frame.emf", " refused: a metafile"},
        {"skin\\tile.tif", " refused: declares tiles of 16384 x 16384, larger than its 195 x 54 image needs"},
        {"skin\\empty.png", " does not decode: the file is empty"},
        {"skin\\folder.png", " does not decode: a folder"},
    };
    Gdiplus::Image* resource = ZyPngPool::Instance().GetPng(3007);
    ASSERT_NE(nullptr, resource);
    const SIZE_T before = ProcessMemory::WorkingSet();
    for (int round = 0; round < 3; ++round) {
        // A reload of the skins clears the pool, which tries the files again.
        if (round == 2) ZySkinPool::Instance().Clear();
        for (const auto& c : cases) {
            const std::string xml = std::string("<skinpng src=\"3007\" file=\"") + c.file + "\"/>";
            std::unique_ptr<CZySkinBase> skin = MakeSkin(xml.c_str());
            ASSERT_TRUE(skin);
            const SIZE size = skin->GetSkinSize();
            EXPECT_EQ(static_cast<LONG>(resource->GetWidth()), size.cx) << c.file << ": not the resource image";
            EXPECT_EQ(static_cast<LONG>(resource->GetHeight()), size.cy) << c.file;
        }
    }
    ExpectPeakRiseWithinBound("hostile skin files", before);
    // One line each for the first two rounds, one more after the reload.
    for (const auto& c : cases) {
        EXPECT_EQ(2u, CountOwnLogLines(c.file)) << c.file << ": once before and once after the reload";
        EXPECT_EQ(2u, CountOwnLogLines(std::string(c.file) + c.says)) << c.file << ": \"" << c.says << "\"";
    }
}
