/*
 * Checks the picture, icon and tab elements: the result codes of their attributes, the source and
 * destination rectangles they hand to a skin, and the pixels they leave on a canvas. Skin-based
 * tests call UsePictureSkin first and read the recorded draws; file, memory and icon tests paint
 * onto a PixelCanvas and compare blocks of it, where an empty string means a match. Pictures and
 * icons are generated at run time, and image or icon addresses are passed as decimal text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ChildSuite.h"
#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyHIcon.h"
#include "zywin/controls/CZyIconWnd.h"
#include "zywin/controls/CZyImageBg.h"
#include "zywin/controls/CZyImageEx.h"
#include "zywin/controls/CZyImageRotale.h"
#include "zywin/controls/CZyImageScroll.h"
#include "zywin/controls/CZyMemoryImage.h"
#include "zywin/controls/CZyStorageImage.h"
#include "zywin/controls/CZyStorageImageEx.h"
#include "zywin/controls/CZyTab.h"
#include "zywin/controls/CZyTabCtrl.h"
#include "zywin/controls/ZyBuiltinControls.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyTagFactory.h"

namespace {

// Records the two draws the picture controls use that the shared test skin does not.
class PictureSkin : public ControlTestSkin {
public:
    explicit PictureSkin(SIZE size) : ControlTestSkin(size) {}
    // Both overrides only note their arguments and draw nothing, so tests can compare exact
    // rectangles.
    void TileRect(HDC, const RECT& rect) override { tiles.push_back(rect); }
    void AlphaBlendRect(HDC, const RECT& destination, const RECT& source, BYTE alpha) override {
        blends.push_back({destination, source, alpha});
    }
    struct Blend {
        RECT destination;
        RECT source;
        BYTE alpha;
    };
    std::vector<RECT> tiles;
    std::vector<Blend> blends;
};

// The table is emptied first, so that "pic" cannot still name the skin of an earlier test. The
// returned pointer serves to read the records.
PictureSkin* UsePictureSkin(SIZE size) {
    ZySkinTable::Instance().Clear();
    PictureSkin* skin = new PictureSkin(size);
    ZySkinTable::Instance().AddSkin("pic", skin);
    return skin;
}

void Paint(CZyWindow& element, PixelCanvas& canvas) {
    element.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
}

// The odd starting size shows up in the result if an element leaves the measure message
// unanswered.
SIZE Measure(CZyWindow& element) {
    SIZE size = {123, 456};
    element.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
    return size;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

// A 24-bit BMP of vertical stripes, each `stripe` wide, colours 0xRRGGBB.
std::wstring WriteStripeBmp(const wchar_t* name, const std::vector<DWORD>& colours, int stripe, int height) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring path = std::wstring(dir) + name;
    const int width = stripe * static_cast<int>(colours.size());
    // BMP rows are padded to a multiple of 4 bytes: 350 pixels take 1050 bytes, rounded up to
    // 1052.
    const int row = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    // A positive height means the rows are stored bottom-up. All rows are alike here, so the order
    // makes no difference to the picture.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(row * height);
    std::vector<BYTE> pixels(static_cast<size_t>(row * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const DWORD c = colours[static_cast<size_t>(x / stripe)];
            BYTE* p = &pixels[static_cast<size_t>(y * row + x * 3)];
            // 24-bit BMP pixels are stored blue, green, red, the reverse of how 0xRRGGBB reads.
            p[0] = static_cast<BYTE>(c);
            p[1] = static_cast<BYTE>(c >> 8);
            p[2] = static_cast<BYTE>(c >> 16);
        }
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return path;
    fwrite(&file, sizeof(file), 1, f);
    fwrite(&info, sizeof(info), 1, f);
    fwrite(pixels.data(), 1, pixels.size(), f);
    fclose(f);
    return path;
}

// Seven different colours, so a picture cut at the wrong column cannot pass for the right one.
const std::vector<DWORD> kSevenStripes = {0x000010, 0x002000, 0x300000, 0x404040, 0x500050, 0x006060, 0x707000};

std::string Utf8(const std::wstring& text) { return std::string(CStringA(CString(text.c_str())).GetString()); }

// An icon of one solid colour (0xRRGGBB), fully opaque.
HICON MakeSolidIcon(DWORD rgb, int size) {
    HDC screen = GetDC(nullptr);
    // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and would yield
    // a monochrome one.
    HBITMAP colour = CreateCompatibleBitmap(screen, size, size);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, colour);
    HBRUSH brush = CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    RECT all = {0, 0, size, size};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // The bitmap must be out of the DC before the DC is deleted and before the icon is built from
    // it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    PatBlt(maskDc, 0, 0, size, size, BLACKNESS);  // black mask: the colour shows
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals are still ours to delete. The
    // caller destroys the icon or hands it to an owner.
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

// GetIconInfo fails on a destroyed handle, which serves as the test for life. On success it
// creates new bitmaps that the caller has to delete, or each check would leak two GDI objects.
bool IconAlive(HICON icon) {
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return false;
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

// Every attribute with its result code; a name the class lacks fails.
const AttributeCase kAttributeCases[] = {
    {"memimage", "mempointer", "0", 0},   {"storageimage", "filepath", "a.png", 0},
    {"storageimage", "subwidth", "5", 0}, {"storageimage", "sub", "1", 0},
    {"storageimageex", "filepath", "a", 0}, {"storageimageex", "alpha", "50", 1},
    {"storageimage", "alpha", "50", E_FAIL}, {"imgbg", "skin", "a", 0},
    {"imgbg", "fill", "1", 1},            {"imgbg", "cx", "1", 1},
    {"imgbg", "cy", "1", 1},              {"imgbg", "hpos", "1", E_FAIL},
    {"scrollimg", "skin", "a", 0},        {"scrollimg", "hscroll", "1", 1},
    {"scrollimg", "vscroll", "1", 1},     {"scrollimg", "hpos", "1", 1},
    {"scrollimg", "vpos", "1", 1},        {"scrollimg", "cx", "1", 1},
    {"scrollimg", "cy", "1", 1},          {"imgex", "alpha", "9", 1},
    {"imgex", "sub", "1", 1},             {"imgex", "skin", "a", 1},
    {"imgex", "angle", "9", E_FAIL},      {"imgrotale", "angle", "9", 1},
    {"imgrotale", "sub", "1", 1},         {"imgrotale", "skin", "a", 1},
    {"icon", "src", "1", 1},              {"icon", "oem", "1", 1},
    {"icon", "size", "1", 1},             {"hicon", "handle", "0", 0},
    {"hicon", "autodel", "0", 1},         {"tabctrl", "cursel", "1", 1},
    {"tabctrl", "tabwidth", "1", 0},      {"tabctrl", "tabheight", "1", 0},
    {"tabctrl", "tabpos", "1", 1},        {"tabctrl", "tabspacing", "1", 1},
    {"tabctrl", "vertfont", "1", 1},      {"tabctrl", "tabskin", "a", 0},
    {"tabctrl", "frameskin", "a", 0},     {"tabctrl", "iconskin", "a", 0},
    {"tabctrl", "splitterskin", "a", 0},  {"tabctrl", "framepos", "1", 1},
    {"tabctrl", "icon-x", "1", 0},        {"tabctrl", "icon-y", "1", 0},
    {"tabctrl", "text-x", "1", 0},        {"tabctrl", "text-y", "1", 0},
    {"tabctrl", "tabtext", "FF0000", 1},  {"tabctrl", "Selfont", "4", 1},
    {"tabctrl", "selfont", "4", E_FAIL},  {"tabctrl", "tabalign", "left", 0},
    {"tabctrl", "tabalign", "right", E_FAIL}, {"tab", "title", "x", 1},
    {"tab", "hide", "1", 1},              {"tab", "onlydrawchild", "1", 1},
};

CZyWindow* MakeByTag(const std::string& tag) {
    // Pages are made by their tab control only.
    if (tag == "tab") return new CZyTab;
    return ZyTagFactory::Instance().Create(tag.c_str(), nullptr);
}

TEST(PictureControls, TagsAndAttributeResults) {
    // The tags have to be registered before the first lookup through the factory.
    ZyBuiltinControls::Register();
    const char* const kTags[] = {"memimage", "storageimage", "storageimageex", "imgbg", "scrollimg",
                                 "imgex",    "imgrotale",    "icon",           "hicon", "tabctrl"};
    for (const char* tag : kTags) {
        std::unique_ptr<CZyWindow> made(MakeByTag(tag));
        ASSERT_NE(nullptr, made) << tag;
        EXPECT_STREQ(tag, made->GetClassName());
        // Appending a letter shows that the class name is compared whole and not as a prefix.
        EXPECT_FALSE(made->IsClass((std::string(tag) + "x").c_str()));
        EXPECT_EQ(E_FAIL, made->SetAttribute("no_such_attribute", "1", FALSE)) << tag;
        EXPECT_EQ(1, made->SetAttribute("id", "5", FALSE)) << tag;  // the element's own first
    }
    EXPECT_EQ(nullptr, ZyTagFactory::Instance().Create("tab", nullptr));
    // Each row gets a new element, so no attribute influences a later row. Names are
    // case-sensitive, as Selfont and selfont show, and E_FAIL also answers a known name with a
    // value it does not accept, as in tabalign=right.
    for (const AttributeCase& c : kAttributeCases) {
        std::unique_ptr<CZyWindow> made(MakeByTag(c.tag));
        ASSERT_NE(nullptr, made) << c.tag;
        EXPECT_EQ(c.result, made->SetAttribute(c.name, c.value, FALSE)) << c.tag << " " << c.name << "=" << c.value;
    }
}

TEST(PictureControls, TiledBackgroundOnlyWithFillAndMeasuresAsGiven) {
    PictureSkin* skin = UsePictureSkin(SIZE{8, 8});
    PixelCanvas canvas(60, 60);
    CZyImageBg bg;
    ASSERT_EQ(1, LoadFromXml(bg, "<imgbg skin=\"pic\"/>"));
    EXPECT_EQ(0, Measure(bg).cx);  // no "cx", "cy": 0 by 0 whatever the element says
    EXPECT_EQ(0, Measure(bg).cy);
    bg.SetRect(RECT{2, 3, 40, 30});
    Paint(bg, canvas);
    EXPECT_TRUE(skin->tiles.empty());  // "fill" 0 draws nothing

    bg.SetAttribute("fill", "1", FALSE);
    bg.SetAttribute("cx", "30", FALSE);
    bg.SetAttribute("cy", "12", FALSE);
    // The tiling covers the whole element rectangle, while cx and cy affect only the measured
    // size.
    Paint(bg, canvas);
    ASSERT_EQ(1u, skin->tiles.size());
    EXPECT_TRUE(SameRect(RECT{2, 3, 40, 30}, skin->tiles[0]));
    EXPECT_EQ(30, Measure(bg).cx);
    EXPECT_EQ(12, Measure(bg).cy);
}

TEST(PictureControls, ScrolledWindowOntoTheSkin) {
    PictureSkin* skin = UsePictureSkin(SIZE{100, 300});
    PixelCanvas canvas(60, 80);
    CZyImageScroll scroll;
    ASSERT_EQ(1, LoadFromXml(scroll, "<scrollimg skin=\"pic\" cx=\"40\" cy=\"50\"/>"));
    scroll.SetRect(RECT{10, 10, 50, 60});
    struct Case {
        const char* name;
        const char* value;
        RECT source;
    };
    const Case kCases[] = {
        {"hpos", "0", RECT{0, 0, 0, 0}},             // no direction: empty source
        {"vscroll", "1", RECT{0, 250, 40, 300}},      // vpos 0: the bottom h pixels
        {"vpos", "30", RECT{0, 220, 40, 270}},        // counted up from the bottom
        {"hscroll", "1", RECT{0, 0, 40, 50}},         // horizontal wins
        {"hpos", "7", RECT{7, 0, 47, 50}},
    };
    // The rows act on one element and build on each other, so their order matters. The source is
    // 40 by 50, the size of the element. With vscroll its top is 300 - 50 - vpos: 250 for 0 and
    // 220 for 30. When hscroll is added, vscroll and vpos remain set but no longer count, and hpos
    // becomes the left edge.
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        scroll.SetAttribute(c.name, c.value, FALSE);
        Paint(scroll, canvas);
        ASSERT_FALSE(skin->draws.empty());
        EXPECT_EQ("rect", skin->draws.back().kind);
        EXPECT_TRUE(SameRect(RECT{10, 10, 50, 60}, skin->draws.back().rect));
        EXPECT_TRUE(SameRect(c.source, skin->draws.back().source));
    }
    EXPECT_EQ(40, Measure(scroll).cx);
    EXPECT_EQ(50, Measure(scroll).cy);
}

TEST(PictureControls, SubImageBlendedAndRotatedTakeTheirColumn) {
    PictureSkin* skin = UsePictureSkin(SIZE{20, 10});
    PixelCanvas canvas(60, 60);
    CZyImageEx ex;
    ASSERT_EQ(1, LoadFromXml(ex, "<imgex skin=\"pic\" sub=\"2\" alpha=\"90\"/>"));
    ex.SetRect(RECT{5, 5, 25, 15});
    Paint(ex, canvas);
    ASSERT_EQ(1u, skin->blends.size());
    // Sub-images lie side by side, each as wide as the 20-pixel element: number 2 starts at 2 * 20
    // = 40.
    EXPECT_TRUE(SameRect(RECT{40, 0, 60, 10}, skin->blends[0].source));
    EXPECT_TRUE(SameRect(RECT{5, 5, 25, 15}, skin->blends[0].destination));
    EXPECT_EQ(90, skin->blends[0].alpha);
    ex.SetAttribute("alpha", "300", FALSE);  // held to the byte, not wrapped
    Paint(ex, canvas);
    EXPECT_EQ(255, skin->blends.back().alpha);
    ex.SetAttribute("alpha", "-5", FALSE);
    Paint(ex, canvas);
    EXPECT_EQ(0, skin->blends.back().alpha);
    EXPECT_EQ(20, Measure(ex).cx);  // the skin's size, unscaled
    EXPECT_EQ(10, Measure(ex).cy);

    CZyImageRotale rot;
    ASSERT_EQ(1, LoadFromXml(rot, "<imgrotale skin=\"pic\" sub=\"1\"/>"));
    rot.SetRect(RECT{0, 0, 20, 10});
    Paint(rot, canvas);
    // The unturned picture goes through the ordinary draw and not the blend, so this count starts
    // at zero despite the paints above.
    ASSERT_EQ(1u, skin->draws.size());
    EXPECT_EQ("rect", skin->draws[0].kind);
    EXPECT_TRUE(SameRect(RECT{20, 0, 40, 10}, skin->draws[0].source));
    // Turning needs a PNG skin: any other kind draws nothing.
    rot.SetAttribute("angle", "90", FALSE);
    // The test skin is not a PNG skin, so the count must stay at one.
    Paint(rot, canvas);
    EXPECT_EQ(1u, skin->draws.size());

    // A missing skin draws nothing.
    ex.SetAttribute("skin", "missing", FALSE);
    Paint(ex, canvas);
    // The three blends are those for alpha 90, 300 and -5.
    EXPECT_EQ(3u, skin->blends.size());
}

TEST(PictureControls, MemoryImageOnlyFromTheProgram) {
    EnsureGdiplus();
    // The bitmap stays owned here and the element only learns its address. Being declared first,
    // it is destroyed after the element.
    std::unique_ptr<Gdiplus::Bitmap> image(MakeStripImage({0xFFFF0000, 0xFF0000FF}, 10, 10));
    const std::string address = std::to_string(reinterpret_cast<UINT_PTR>(image.get()));
    CZyMemoryImage mem;
    // An address in a layout is refused; the program sets it at run time.
    ASSERT_EQ(1, LoadFromXml(mem, ("<memimage mempointer=\"" + address + "\"/>").c_str()));
    EXPECT_EQ(nullptr, mem.GetImage());
    PixelCanvas canvas(60, 30, Argb(255, 255, 255, 255));
    mem.SetRect(RECT{0, 0, 40, 20});
    Paint(mem, canvas);
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 60, 30, Argb(255, 255, 255, 255)));

    EXPECT_EQ(0, mem.SetAttribute("mempointer", address.c_str(), FALSE));
    EXPECT_EQ(image.get(), mem.GetImage());
    Paint(mem, canvas);  // 20 by 10 stretched to 40 by 20: each stripe 20 wide
    // The blocks keep 2 pixels clear of the seam at x = 20, where stretching may mix the two
    // colours.
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 2, 2, 18, 18, Argb(255, 255, 0, 0)));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 22, 2, 38, 18, Argb(255, 0, 0, 255)));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 41, 0, 60, 30, Argb(255, 255, 255, 255)));
}

TEST(PictureControls, FileImageWholeOrOneColumn) {
    EnsureGdiplus();
    const std::wstring path = WriteStripeBmp(L"qv_storage_350.bmp", kSevenStripes, 50, 10);
    PixelCanvas canvas(120, 20);
    CZyStorageImage img;
    // The column count is 350 / 100 = 3, with the last 50 pixels left over, and the number wraps
    // round: 4 % 3 = 1, so x runs from 100 to 200.
    ASSERT_EQ(1, LoadFromXml(img, ("<storageimage filepath=\"" + Utf8(path) + "\" subwidth=\"100\" sub=\"4\"/>").c_str()));
    img.SetRect(RECT{0, 0, 100, 10});
    Paint(img, canvas);
    // n = 3 columns; sub 4 draws column 1 (x = 100): stripes 2 and 3.
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 2, 0, 48, 10, 0x300000));
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 52, 0, 98, 10, 0x404040));

    // subwidth 200: n = 1, the whole image (350 wide, shown at 1:1 here).
    PixelCanvas whole(360, 20);
    // 350 / 200 leaves one column, and in that case the full width is drawn, not just the first
    // 200 pixels.
    img.SetAttribute("subwidth", "200", FALSE);
    img.SetRect(RECT{0, 0, 350, 10});
    Paint(img, whole);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ("", CheckBlockRgb(whole.Bitmap(), k * 50 + 2, 0, k * 50 + 48, 10, kSevenStripes[static_cast<size_t>(k)]))
            << k;

    // A file that is not there, or not an image, draws nothing.
    PixelCanvas none(40, 20, Argb(255, 1, 2, 3));
    // The same element is pointed at a bad path after two good paints, so a picture kept from
    // before would show on the new canvas.
    img.SetAttribute("filepath", "Z:\\no\\such\\file.bmp", FALSE);
    img.SetRect(RECT{0, 0, 40, 20});
    Paint(img, none);
    EXPECT_EQ("", CheckBlock(none.Bitmap(), 0, 0, 40, 20, Argb(255, 1, 2, 3)));
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring garbage = std::wstring(dir) + L"qv_storage_garbage.png";
    if (FILE* f = _wfopen(garbage.c_str(), L"wb")) {
        // The name ends in .png but the content is plain text, so opening the file works and
        // decoding it has to fail.
        fputs("not an image at all", f);
        fclose(f);
    }
    img.SetAttribute("filepath", Utf8(garbage).c_str(), FALSE);
    Paint(img, none);
    EXPECT_EQ("", CheckBlock(none.Bitmap(), 0, 0, 40, 20, Argb(255, 1, 2, 3)));
    DeleteFileW(garbage.c_str());
    DeleteFileW(path.c_str());
}

// A file decoded past the bound (a sound 4097 x 4097 PNG) draws nothing, and the file is
// read, refused and logged once, though each paint loads the file anew.
TEST(PictureControls, FilePastTheDecodedBoundIsRefusedOnce) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"past_bound.png", ReadFixture(L"past_bound.png")));
    // The child test runs in a copy of the test program placed in its own folder beside the image,
    // with 0 as the result when it passes. That gives it a log of its own to count lines in.
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zyctrl_storagebound.exe", "DISABLED_InChildStorageBound.*"));
}

// The DISABLED_ prefix keeps this out of ordinary runs; it depends on the image and the folder
// that the test above prepares.
TEST(DISABLED_InChildStorageBound, TwentyPaintsOneRefusal) {
    EnsureGdiplus();
    const std::wstring path = ProgramFolder::BuildFolder() + L"\\past_bound.png";
    CZyStorageImage img;
    ASSERT_EQ(1, LoadFromXml(img, ("<storageimage filepath=\"" + Utf8(path) + "\"/>").c_str()));
    img.SetRect(RECT{0, 0, 40, 20});
    PixelCanvas canvas(40, 20, Argb(255, 1, 2, 3));
    for (int i = 0; i < 20; ++i) Paint(img, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 40, 20, Argb(255, 1, 2, 3)));
    // Twenty paints must leave one line, so the refusal has to be remembered between loads.
    EXPECT_EQ(1u, CountOwnLogLines("past_bound.png refused: declares 4097 x 4097 pixels"));
}

TEST(PictureControls, FileImageAtAnOpacity) {
    EnsureGdiplus();
    const std::wstring path = WriteStripeBmp(L"qv_storage_red.bmp", {0xFF0000}, 20, 10);
    CZyStorageImageEx img;
    ASSERT_EQ(1, LoadFromXml(img, ("<storageimageex filepath=\"" + Utf8(path) + "\"/>").c_str()));
    img.SetRect(RECT{0, 0, 20, 10});
    PixelCanvas opaque(20, 10, Argb(255, 255, 255, 255));
    Paint(img, opaque);  // default 255: opaque stays opaque
    EXPECT_EQ("", CheckBlockNear(opaque.Bitmap(), 0, 0, 20, 10, Argb(255, 255, 0, 0), 2));

    // The value is a percentage: half red over white leaves green and blue at about 128. Read as a
    // byte, 50 would leave them near 205, far outside the tolerance.
    EXPECT_EQ(1, img.SetAttribute("alpha", "50", FALSE));
    PixelCanvas half(20, 10, Argb(255, 255, 255, 255));
    Paint(img, half);
    EXPECT_EQ("", CheckBlockNear(half.Bitmap(), 0, 0, 20, 10, Argb(255, 255, 128, 128), 3));
    DeleteFileW(path.c_str());
}

TEST(PictureControls, IconReloadsWhenItsSourceChanges) {
    CZyIconWnd icon;
    // With oem set, src picks one of the system's stock icons, so the test program needs no
    // resource for it.
    ASSERT_EQ(1, LoadFromXml(icon, "<icon oem=\"1\" src=\"32512\" size=\"32\"/>"));
    const HICON first = icon.GetIcon();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(32, Measure(icon).cx);  // "size", not the element's measure
    EXPECT_EQ(32, Measure(icon).cy);
    PixelCanvas canvas(40, 40, Argb(255, 1, 2, 3));
    icon.SetRect(RECT{0, 0, 32, 32});
    Paint(icon, canvas);
    EXPECT_EQ(first, icon.GetIcon());
    // A non-empty result means at least one pixel differs from the background, which is enough
    // since the look of a system icon is not fixed.
    EXPECT_NE("", CheckBlock(canvas.Bitmap(), 0, 0, 32, 32, Argb(255, 1, 2, 3)));  // something drawn
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 32, 0, 40, 40, Argb(255, 1, 2, 3)));

    icon.SetAttribute("src", "32513", FALSE);
    // Setting src leaves the old icon in place; the exchange happens during the next paint.
    EXPECT_EQ(first, icon.GetIcon());  // not before the paint
    Paint(icon, canvas);
    EXPECT_NE(nullptr, icon.GetIcon());
    EXPECT_NE(first, icon.GetIcon());

    // An id the program's resources lack: no icon, nothing drawn.
    CZyIconWnd missing;
    ASSERT_EQ(1, LoadFromXml(missing, "<icon src=\"31999\"/>"));
    EXPECT_EQ(nullptr, missing.GetIcon());
    PixelCanvas blank(20, 20, Argb(255, 1, 2, 3));
    missing.SetRect(RECT{0, 0, 16, 16});
    Paint(missing, blank);
    EXPECT_EQ("", CheckBlock(blank.Bitmap(), 0, 0, 20, 20, Argb(255, 1, 2, 3)));
}

TEST(PictureControls, IconHandleOwnedOnlyWithAutodel) {
    const HICON red = MakeSolidIcon(0xFF0000, 16);
    const HICON blue = MakeSolidIcon(0x0000FF, 16);
    ASSERT_NE(nullptr, red);
    const std::string redText = std::to_string(reinterpret_cast<UINT_PTR>(red));
    {
        // The inner block ends the control's life before the handles are tested. Without autodel
        // neither replacing red by blue nor destroying the control may touch the icons, and the
        // second block needs both alive.
        CZyHIcon hicon;
        // Handles in a layout are refused.
        ASSERT_EQ(1, LoadFromXml(hicon, ("<hicon handle=\"" + redText + "\"/>").c_str()));
        EXPECT_EQ(nullptr, hicon.GetIcon());
        EXPECT_EQ(0, hicon.SetAttribute("handle", redText.c_str(), FALSE));
        PixelCanvas canvas(30, 30);
        hicon.SetRect(RECT{4, 4, 20, 20});
        Paint(hicon, canvas);
        EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 4, 4, 20, 20, 0xFF0000));
        EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 20, 0, 30, 30, 0));
        EXPECT_EQ(0, hicon.SetAttribute("handle", std::to_string(reinterpret_cast<UINT_PTR>(blue)).c_str(), FALSE));
    }
    EXPECT_TRUE(IconAlive(red));  // "autodel" 0: never destroyed
    EXPECT_TRUE(IconAlive(blue));
    {
        CZyHIcon hicon;
        // Ownership is switched on before any handle is set, so both icons pass to the control.
        EXPECT_EQ(1, hicon.SetAttribute("autodel", "1", FALSE));
        hicon.SetAttribute("handle", redText.c_str(), FALSE);
        hicon.SetAttribute("handle", std::to_string(reinterpret_cast<UINT_PTR>(blue)).c_str(), FALSE);
        EXPECT_FALSE(IconAlive(red));  // the second handle destroyed the first
        EXPECT_TRUE(IconAlive(blue));
    }
    // With this both icons are destroyed, and the test has none left to clean up.
    EXPECT_FALSE(IconAlive(blue));  // and the owned one goes with the control
}

TEST(PictureControls, OwnedIconSetAgainStaysAlive) {
    const HICON red = MakeSolidIcon(0xFF0000, 16);
    ASSERT_NE(nullptr, red);
    const std::string redText = std::to_string(reinterpret_cast<UINT_PTR>(red));
    {
        CZyHIcon hicon;
        hicon.SetAttribute("autodel", "1", FALSE);
        hicon.SetAttribute("handle", redText.c_str(), FALSE);
        // Setting the same handle again must not run the destroy-the-previous step, or the control
        // would keep a dead icon.
        hicon.SetAttribute("handle", redText.c_str(), FALSE);
        EXPECT_TRUE(IconAlive(red));
        // Equal handles alone prove little, since a destroyed icon's handle keeps its value; the
        // life check and the painted block show that it still works.
        EXPECT_EQ(red, hicon.GetIcon());
        PixelCanvas canvas(30, 30);
        hicon.SetRect(RECT{4, 4, 20, 20});
        Paint(hicon, canvas);
        EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 4, 4, 20, 20, 0xFF0000));
    }
    EXPECT_FALSE(IconAlive(red));  // destroyed once, with the control
}

}  // namespace
