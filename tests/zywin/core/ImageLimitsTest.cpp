// Image files made here, taken the real way from file to bitmap at a debug DPI: each is
// drawn, or refused before it is decoded with one line naming it and drawn as if absent;
// nothing admitted fails later, and nothing refused is read, logged or tried again at
// every use. A DPI variant of a strip is admitted drawn state by state, each state drawn
// from its own share. A file that cannot be opened for the moment, or memory, a bitmap or a
// copy the system did not give, is logged once and drawn once it can be, also by a skin
// kept meanwhile: asked again at each drawing, once a paint pass.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <tinyxml.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ChildSuite.h"
#include "PixelCanvas.h"
#include "SkinFixtures.h"
#include "support/ImageBytes.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageFile.h"
#include "zywin/core/ZyPaintPass.h"
#include "zywin/core/ZyPngPool.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinFactory.h"
#include "zywin/core/ZySkinPool.h"
#include "zywin/core/ZyWicDecoder.h"

namespace {

using ImageBytes::SolidPng;

const DWORD kVariantColour = kSkinMagenta;
const int kUses = 3;  // each image is asked for and drawn so often, by new skins

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A program folder with the test resource DLL and the DPI settings of `dpi` for `exeBase`,
// factors up to 2 supported.
int RunAtDpi(int dpi, const char* exeBase, const char* filter) {
    ProgramFolder folder({L"zycore_testres.dll"});
    const std::string settings = "[basesetting]\r\ndebug=1\r\ndebugdpi=" + std::to_string(dpi) +
                                 "\r\nsupportprocess=" + exeBase + "\r\nsupportrate=1.0|1.2|1.5|2.0\r\n";
    if (!folder.Write(L"data\\dpiconfig.ini", settings)) return -1;
    return RunSuiteInCopy(folder, Wide(exeBase) + L".exe", filter);
}

// --- in the children ---

// A file of the child's program folder, as the log names it and in full.
struct ChildFile {
    std::string name;
    std::wstring Path() const { return ProgramFolder::BuildFolder() + L"\\" + Wide(name); }
    bool Write(const std::string& bytes) const {
        const std::wstring path = Path();
        SHCreateDirectoryExW(nullptr, path.substr(0, path.find_last_of(L'\\')).c_str(), nullptr);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size();
        CloseHandle(file);
        return ok;
    }
};

// The variant file of the id in the folder of the rate as the settings name it ("1.5").
ChildFile VariantFile(UINT id, const std::string& folder = "1.5") {
    return {"data\\dpiimg\\" + folder + "\\" + Narrow(DpiAwarenessMgr::GetExeBaseName().GetString()) + "\\" +
            std::to_string(id) + "_" + folder + ".png"};
}

// The PNG skin of the resource, made anew as each control's is, drawn DPI-scaled over a
// canvas of width x height.
std::unique_ptr<PixelCanvas> DrawPng(UINT id, int width, int height) {
    std::unique_ptr<PixelCanvas> canvas(new PixelCanvas(width, height, kSkinBack));
    const std::string xml = "<png src=\"" + std::to_string(id) + "\"/>";
    std::unique_ptr<CZySkinBase> skin = MakeSkin(xml.c_str());
    if (skin) skin->DrawEx(canvas->Dc(), 0, 0, width, height, 0, true, 255);
    return canvas;
}

// "" when the canvas shows the resource image of the colour (scaled: its edges blend
// with the canvas) and nothing of the variant.
std::string ResourceDrawn(const CZyBitmap& canvas, DWORD colour) {
    const std::string whole = CheckBlockNear(canvas, 0, 0, 1, 1, colour, 2);
    if (!whole.empty()) return whole;
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x)
            if (CheckBlockNear(canvas, x, y, x + 1, y + 1, kVariantColour, 40).empty())
                return "the variant's colour at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// A variant of each size is drawn at its own size when it is the resource image's size
// at 1.5, either side rounded down or up; otherwise the resource image is drawn.
struct VariantCase {
    UINT id;
    int width, height;   // the variant's
    DWORD resource;      // the resource image's colour
    int drawnW, drawnH;  // the resource image at 1.5
    const char* says;    // its refusal after the file's name; null: the variant is drawn
};

TEST(DISABLED_InChildImageLimits, VariantsOfTheirFactorOnly) {
    WithResourceDll dll;
    ASSERT_TRUE(dll.IsLoaded());
    ASSERT_FLOAT_EQ(1.5f, DpiAwarenessMgr::Instance().GetScale());
    const char kThree[] = " refused: declares %d x %d pixels, not 4 to 5 x 4 to 5 (the 3 x 3 resource image at 1.5)";
    const char kRed[] = " refused: declares %d x %d pixels, not 6 x 3 (the 4 x 2 resource image at 1.5)";
    // 3002: blue 3 x 3, 4.5 x 4.5 at 1.5; 3001: red 4 x 2, 6 x 3.
    const VariantCase cases[] = {
        {3002, 4, 4, kSkinBlue, 4, 4, nullptr}, {3002, 5, 5, kSkinBlue, 4, 4, nullptr},
        {3002, 4, 5, kSkinBlue, 4, 4, nullptr}, {3002, 3, 3, kSkinBlue, 4, 4, kThree},
        {3002, 6, 6, kSkinBlue, 4, 4, kThree},  {3002, 1, 1, kSkinBlue, 4, 4, kThree},
        {3001, 6, 3, kSkinRed, 6, 3, nullptr},  {3001, 8, 4, kSkinRed, 6, 3, kRed},
        {3001, 12, 6, kSkinRed, 6, 3, kRed},    {3001, 1, 1, kSkinRed, 6, 3, kRed},
    };
    for (const VariantCase& c : cases) {
        const std::string label = std::to_string(c.id) + " with " + std::to_string(c.width) + " x " +
                                  std::to_string(c.height);
        const ChildFile file = VariantFile(c.id);
        ASSERT_TRUE(file.Write(SolidPng(c.width, c.height, 255, 0, 255))) << label;
        ZyPngPool::Instance().Clear();  // as a reload of the skins
        const size_t before = CountOwnLogLines(file.name);
        for (int use = 0; use < kUses; ++use) {
            if (!c.says) {
                EXPECT_EQ("", CheckBlock(DrawPng(c.id, c.width, c.height)->Bitmap(), 0, 0, c.width, c.height,
                                         kVariantColour))
                    << label << ": the variant not drawn";
            } else {
                EXPECT_EQ("", ResourceDrawn(DrawPng(c.id, c.drawnW, c.drawnH)->Bitmap(), c.resource))
                    << label << ": the resource image not drawn";
            }
        }
        if (!c.says) {
            EXPECT_EQ(before, CountOwnLogLines(file.name)) << label;
            continue;
        }
        char says[160];
        std::snprintf(says, sizeof(says), c.says, c.width, c.height);
        EXPECT_EQ(before + 1, CountOwnLogLines(file.name)) << label << ": lines naming it";
        EXPECT_EQ(1u, CountOwnLogLines(file.name + says)) << label << ": no line \"" << says << "\"";
    }
}

// Strips as long as a bitmap holds at their scale, and one pixel longer, and squares of
// as many pixels as one image may have at scale 2, and one pixel more each way: PNG
// resources (added by the test to a copy of the resource DLL) drawn DPI-scaled, and skin
// files drawn at their own size.
struct Strip {
    UINT id;
    int width, height;
};
const Strip kStrips[] = {{7201, 4608, 4}, {7202, 4609, 4},     {7203, 9216, 4},    {7204, 9217, 4},
                         {7205, 4, 9217}, {7206, 2048, 2048}, {7207, 2049, 2049}};

// A copy of the resource DLL holding the strips as png resources, as the resource module
// (made once a process for each set of strips).
template <size_t N>
bool UseStripResources(const Strip (&strips)[N]) {
    static HMODULE made[2] = {};
    HMODULE& kept = made[strips[0].id == kStrips[0].id ? 0 : 1];
    if (kept) {
        ZyResManager::Instance().SetResourceModule(kept);
        return true;
    }
    const std::wstring dll = ProgramFolder::BuildFolder() + L"\\strips" + std::to_wstring(strips[0].id) + L".dll";
    if (!CopyFileW((ProgramFolder::BuildFolder() + L"\\zycore_testres.dll").c_str(), dll.c_str(), FALSE)) return false;
    HANDLE update = BeginUpdateResourceW(dll.c_str(), FALSE);
    if (!update) return false;
    for (const Strip& strip : strips) {
        std::string png = SolidPng(strip.width, strip.height, 255, 0, 255);
        if (!UpdateResourceW(update, L"PNG", MAKEINTRESOURCEW(strip.id), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                             &png[0], static_cast<DWORD>(png.size())))
            return false;
    }
    if (!EndUpdateResourceW(update, FALSE)) return false;
    kept = LoadLibraryExW(dll.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ZyResManager::Instance().SetResourceModule(kept);
    return kept != nullptr;
}

// Each strip's skin drawn kUses times, squeezed into 64 x 16: in its colour (but where the
// scaled strip's last pixels blend with the canvas), or nothing with one line saying why.
void ExpectStripsDrawnOrRefused(float scale, const char* const refusals[]) {
    for (size_t i = 0; i < sizeof(kStrips) / sizeof(kStrips[0]); ++i) {
        const Strip& strip = kStrips[i];
        const std::string name = "png resource " + std::to_string(strip.id);
        const size_t before = CountOwnLogLines(name + " ");
        for (int use = 0; use < kUses; ++use) {
            std::unique_ptr<PixelCanvas> canvas = DrawPng(strip.id, 64, 16);
            if (refusals[i]) {
                EXPECT_EQ("", CheckBlock(canvas->Bitmap(), 0, 0, 64, 16, kSkinBack)) << name << ": drawn though refused";
            } else {
                EXPECT_EQ("", CheckBlockNear(canvas->Bitmap(), 0, 0, 60, 12, kVariantColour, 2))
                    << name << " at " << scale << ": not drawn";
            }
        }
        if (!refusals[i]) {
            EXPECT_EQ(before, CountOwnLogLines(name + " ")) << name;
            continue;
        }
        EXPECT_EQ(before + 1, CountOwnLogLines(name + " ")) << name << ": lines naming it";
        EXPECT_EQ(1u, CountOwnLogLines(name + refusals[i])) << name << ": no line \"" << refusals[i] << "\"";
    }
}

TEST(DISABLED_InChildImageLimits, StripsAtScaleTwo) {
    ASSERT_TRUE(UseStripResources(kStrips));
    ASSERT_FLOAT_EQ(2.0f, DpiAwarenessMgr::Instance().GetScale());
    const char* const refusals[] = {
        nullptr,
        " refused: declares 4609 x 4 pixels, drawn at 2.0 as 9218 x 8, more than 9216 on a side (the largest bitmap)",
        " refused: declares 9216 x 4 pixels, drawn at 2.0 as 18432 x 8, more than 9216 on a side",
        " refused: declares 9217 x 4 pixels, drawn at 2.0 as 18434 x 8, more than 9216 on a side",
        " refused: declares 4 x 9217 pixels, drawn at 2.0 as 8 x 18434, more than 9216 on a side",
        nullptr,
        " refused: declares 2049 x 2049 pixels, drawn at 2.0 as 4098 x 4098, more than 16777216 pixels (the bound "
        "of an image)",
    };
    ExpectStripsDrawnOrRefused(2.0f, refusals);
    // A layout's own scale past the largest bitmap: the skin draws nothing that way, said
    // once, and the bitmap is not tried again at every paint.
    std::unique_ptr<CZySkinBase> wide = MakeSkin("<png src=\"7201\" wantimgwidth=\"20000\"/>");
    ASSERT_TRUE(wide);
    PixelCanvas canvas(64, 16, kSkinBack);
    for (int paint = 0; paint < kUses; ++paint) wide->DrawBlended(canvas.Dc(), 0, 0, 64, 16, 0, 1);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 64, 16, kSkinBack));
    EXPECT_EQ(1u, CountOwnLogLines("png resource 7201 not drawn: no bitmap of its 4608 x 4 pixels at"));
}

TEST(DISABLED_InChildImageLimits, StripsAtScaleOne) {
    ASSERT_TRUE(UseStripResources(kStrips));
    ASSERT_FLOAT_EQ(1.0f, DpiAwarenessMgr::Instance().GetScale());
    const char* const refusals[] = {
        nullptr,
        nullptr,
        nullptr,
        " refused: declares 9217 x 4 pixels, more than 9216 on a side (the largest bitmap)",
        " refused: declares 4 x 9217 pixels, more than 9216 on a side (the largest bitmap)",
        nullptr,
        nullptr,
    };
    ExpectStripsDrawnOrRefused(1.0f, refusals);
    // The same strips as skin files, drawn at their own size from the skin pool, the
    // resource (none) in place of a refused one.
    for (const Strip& strip : kStrips) {
        const ChildFile file = {"strip" + std::to_string(strip.id) + ".png"};
        ASSERT_TRUE(file.Write(SolidPng(strip.width, strip.height, 255, 0, 255)));
        const bool fits = strip.width <= 9216 && strip.height <= 9216;
        const std::string xml = "<skinpng src=\"9999\" file=\"" + file.name + "\"/>";
        for (int use = 0; use < kUses; ++use) {
            std::unique_ptr<CZySkinBase> skin = MakeSkin(xml.c_str());
            ASSERT_TRUE(skin);
            const SIZE size = skin->GetSkinSize();
            EXPECT_EQ(fits ? strip.width : 0, size.cx) << file.name;
            EXPECT_EQ(fits ? strip.height : 0, size.cy) << file.name;
            PixelCanvas canvas(4, 4, kSkinBack);
            skin->Draw(canvas.Dc(), 0, 0, 4, 4, 0);
            EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 4, 4, fits ? kVariantColour : kSkinBack)) << file.name;
        }
        EXPECT_EQ(fits ? 0u : 1u, CountOwnLogLines(file.name)) << file.name << ": lines naming it";
        if (!fits) {
            EXPECT_EQ(1u, CountOwnLogLines(file.name + " refused: declares " + std::to_string(strip.width) + " x " +
                                           std::to_string(strip.height) + " pixels, more than 9216 on a side"));
        }
    }
}

// A file another program has open for writing cannot be opened meanwhile: one line while
// it stays so, nothing remembered, and the file drawn at its next use once it is closed.
// As a DPI variant (the resource image drawn meanwhile) and as a skin file (its resource).
TEST(DISABLED_InChildImageLimits, FilesHeldOpenForWriting) {
    WithResourceDll dll;
    ASSERT_TRUE(dll.IsLoaded());
    ASSERT_FLOAT_EQ(1.5f, DpiAwarenessMgr::Instance().GetScale());
    const ChildFile variant = VariantFile(3001), skinFile = {"held.png"};
    ASSERT_TRUE(variant.Write(SolidPng(6, 3, 255, 0, 255)));
    ASSERT_TRUE(skinFile.Write(SolidPng(5, 5, 255, 0, 255)));
    const char kHeld[] = " not decoded for now: it cannot be opened now (error 32)";
    const char kSkinXml[] = "<skinpng src=\"3002\" file=\"held.png\"/>";
    for (int round = 0; round < 2; ++round) {
        HANDLE writers[2] = {};
        for (int i = 0; i < 2; ++i) {
            const std::wstring path = (i ? skinFile : variant).Path();
            writers[i] = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, writers[i]);
        }
        for (int use = 0; use < kUses; ++use) {
            EXPECT_EQ("", ResourceDrawn(DrawPng(3001, 6, 3)->Bitmap(), kSkinRed))
                << "round " << round << ": the resource image not drawn while the variant is held";
            std::unique_ptr<CZySkinBase> skin = MakeSkin(kSkinXml);
            ASSERT_TRUE(skin);
            EXPECT_EQ(3, skin->GetSkinSize().cx) << "round " << round << ": not the resource while the file is held";
        }
        EXPECT_EQ(0u, ZyImageFile::UnusableCount()) << "a held file remembered as unusable";
        for (HANDLE writer : writers) CloseHandle(writer);
        // Closed: drawn at the next use.
        EXPECT_EQ("", CheckBlock(DrawPng(3001, 6, 3)->Bitmap(), 0, 0, 6, 3, kVariantColour))
            << "round " << round << ": the variant not drawn once closed";
        std::unique_ptr<CZySkinBase> skin = MakeSkin(kSkinXml);
        ASSERT_TRUE(skin);
        EXPECT_EQ(5, skin->GetSkinSize().cx) << "round " << round << ": the skin file not used once closed";
        // Held again later: one more line each.
        ZyPngPool::Instance().Clear();
        ZySkinPool::Instance().Clear();
        for (const ChildFile* file : {&variant, &skinFile}) {
            EXPECT_EQ(static_cast<size_t>(round) + 1, CountOwnLogLines(file->name)) << file->name;
            EXPECT_EQ(static_cast<size_t>(round) + 1, CountOwnLogLines(file->name + kHeld)) << file->name;
        }
    }
}

// Strips as png resources of the shell's shapes: a header button's 112 x 28 of four
// states, the menu's 80 x 16 of five, and one of 120 x 20 that two skins draw, one of
// three states and one of five.
const Strip kStateStrips[] = {{7301, 112, 28}, {7302, 80, 16}, {7303, 120, 20}};
const DWORD kStateColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};

DWORD Opaque(DWORD rgb) { return 0xFF000000u | rgb; }

// A variant of a strip at 1.2, asked for by skins of the state widths made before it.
struct StripCase {
    UINT id;
    std::vector<int> stateWidths;  // "subwidth" of each skin; none: one skin without
    int width, height;             // the variant's
    const char* says;              // its refusal after the file's name; null: admitted
};

// The skins of the state widths as a skins document makes them: all loaded, then used.
std::vector<std::unique_ptr<CZySkinBase>> StripSkins(UINT id, const std::vector<int>& stateWidths) {
    std::string xml = "<skins>";
    for (int stateWidth : stateWidths.empty() ? std::vector<int>{0} : stateWidths) {
        xml += "<png src=\"" + std::to_string(id) + "\"" +
               (stateWidth ? " subwidth=\"" + std::to_string(stateWidth) + "\"" : std::string()) + "/>";
    }
    TiXmlDocument document;
    document.Parse((xml + "</skins>").c_str(), nullptr, TIXML_ENCODING_UTF8);
    std::vector<std::unique_ptr<CZySkinBase>> skins;
    for (const TiXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        skins.emplace_back(CreateSkinByTag(e->Value()));
        skins.back()->Load(e);
    }
    for (const auto& skin : skins) skin->EnsureLoaded();
    return skins;
}

// A variant is admitted as the whole image at the rate (each side rounded down or up) or,
// for an image the skins draw as a strip, as the strip drawn state by state: each state
// its width at the rate rounded down or up, all alike. The first skin draws each state
// from its own share of the variant. Anything else is refused once, saying what fits.
TEST(DISABLED_InChildImageLimits, StripVariantsStateByState) {
    ASSERT_TRUE(UseStripResources(kStateStrips));
    ASSERT_FLOAT_EQ(1.2f, DpiAwarenessMgr::Instance().GetScale());
    const char kButton[] = " refused: declares %d x %d pixels, not 132 or 134 to 136 x 33 to 34 (the 112 x 28 resource "
                           "image at 1.2, a strip of 4 states)";
    const char kWhole[] = " refused: declares %d x %d pixels, not 134 to 135 x 33 to 34 (the 112 x 28 resource image "
                          "at 1.2)";
    const char kIcons[] = " refused: declares %d x %d pixels, not 95 to 96 or 100 x 19 to 20 (the 80 x 16 resource "
                          "image at 1.2, a strip of 5 states)";
    const char kTwo[] = " refused: declares %d x %d pixels, not 140 or 144 to 145 x 24 (the 120 x 20 resource image at "
                        "1.2, strips of 3 or 5 states)";
    const StripCase cases[] = {
        {7301, {28}, 136, 34, nullptr}, {7301, {28}, 132, 34, nullptr}, {7301, {28}, 134, 33, nullptr},
        {7301, {28}, 135, 34, nullptr}, {7301, {28}, 133, 34, kButton}, {7301, {28}, 137, 34, kButton},
        {7301, {28}, 136, 35, kButton},
        // Not a strip: no skin cuts it, or one whose state width leaves columns over.
        {7301, {}, 136, 34, kWhole}, {7301, {30}, 132, 34, kWhole},
        {7302, {16}, 95, 19, nullptr}, {7302, {16}, 100, 20, nullptr}, {7302, {16}, 96, 19, nullptr},
        {7302, {16}, 97, 19, kIcons}, {7302, {16}, 120, 24, kIcons},
        // One image, two skins: a variant fitting either is admitted.
        {7303, {24, 40}, 140, 24, nullptr}, {7303, {24, 40}, 145, 24, nullptr}, {7303, {40, 24}, 144, 24, nullptr},
        {7303, {40, 24}, 141, 24, kTwo},
    };
    for (const StripCase& c : cases) {
        std::string label =
            std::to_string(c.id) + " with " + std::to_string(c.width) + " x " + std::to_string(c.height);
        for (int w : c.stateWidths) label += " subwidth " + std::to_string(w);
        const Strip* strip = nullptr;
        for (const Strip& s : kStateStrips)
            if (s.id == c.id) strip = &s;
        ASSERT_TRUE(strip);
        const int states =
            c.stateWidths.empty() || strip->width % c.stateWidths[0] ? 1 : strip->width / c.stateWidths[0];
        std::vector<DWORD> colours(kStateColours, kStateColours + states);
        const ChildFile file = VariantFile(c.id, "1.2");
        ASSERT_TRUE(file.Write(ImageBytes::StripePng(c.width, c.height, colours))) << label;
        ZyPngPool::Instance().Clear();  // as a reload of the skins, which are then made anew
        const size_t before = CountOwnLogLines(file.name);
        const std::vector<std::unique_ptr<CZySkinBase>> skins = StripSkins(c.id, c.stateWidths);
        Gdiplus::Image* variant = ZyPngPool::Instance().GetDpiPng(c.id);
        if (c.says) {
            EXPECT_EQ(nullptr, variant) << label << ": admitted";
            char says[200];
            std::snprintf(says, sizeof(says), c.says, c.width, c.height);
            EXPECT_EQ(before + 1, CountOwnLogLines(file.name)) << label << ": lines naming it";
            EXPECT_EQ(1u, CountOwnLogLines(file.name + says)) << label << ": no line \"" << says << "\"";
            continue;
        }
        ASSERT_NE(nullptr, variant) << label << ": refused";
        EXPECT_EQ(static_cast<UINT>(c.width), variant->GetWidth()) << label;
        EXPECT_EQ(before, CountOwnLogLines(file.name)) << label;
        // Each state from its own share, drawn at the share's size (or a pixel less).
        const int share = c.width / states;
        for (int state = 0; state < states; ++state) {
            PixelCanvas canvas(share + 2, c.height + 2, kSkinBack);
            skins[0]->DrawEx(canvas.Dc(), 0, 0, share, c.height, state, true, 255);
            EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, share, c.height, Opaque(kStateColours[state])))
                << label << " state " << state;
            EXPECT_EQ("", CheckBlock(canvas.Bitmap(), share, 0, share + 2, c.height + 2, kSkinBack)) << label;
        }
    }
}

// At 1.5 with the resource DLL loaded, the 6 x 3 variant of resource 3001 written in the
// variant's colour.
::testing::AssertionResult WriteVariantAt15(const WithResourceDll& dll, const ChildFile& variant) {
    if (!dll.IsLoaded()) return ::testing::AssertionFailure() << "the resource DLL did not load";
    const float scale = DpiAwarenessMgr::Instance().GetScale();
    if (scale != 1.5f) return ::testing::AssertionFailure() << "the scale is " << scale << ", not 1.5";
    if (!variant.Write(SolidPng(6, 3, 255, 0, 255))) return ::testing::AssertionFailure() << "the variant not written";
    return ::testing::AssertionSuccess();
}

// Memory for a file's bytes refused by the system while `g_noMemory`, each asking counted.
bool g_noMemory = false;
int g_allocations = 0;
HGLOBAL WINAPI CountingAllocator(UINT flags, SIZE_T bytes) {
    ++g_allocations;
    if (!g_noMemory) return GlobalAlloc(flags, bytes);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

// `count` DPI-scaled drawings of the skin; the file's memory asked meanwhile.
int AllocationsDrawing(CZySkinBase& skin, int count) {
    const int before = g_allocations;
    PixelCanvas canvas(8, 8, kSkinBack);
    for (int i = 0; i < count; ++i) skin.DrawEx(canvas.Dc(), 0, 0, 6, 3, 0, true, 255);
    return g_allocations - before;
}

// A variant held open without sharing by another program when its skin is first drawn:
// the skin, kept, draws the resource image and asks for the file again at each later
// drawing, once a paint pass (every drawing outside one), without another log line; the
// drawing after its release draws the variant. What the drawings ask is counted where the
// variant's memory is refused: each drawing outside a pass, one drawing of a pass.
TEST(DISABLED_InChildImageLimits, AHeldVariantIsAskedAgainOncePerPaintPass) {
    WithResourceDll dll;
    const ChildFile variant = VariantFile(3001);
    ASSERT_TRUE(WriteVariantAt15(dll, variant));
    HANDLE holder = CreateFileW(variant.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    std::unique_ptr<CZySkinBase> skin = MakeSkin("<png src=\"3001\"/>");
    ASSERT_TRUE(skin);
    for (int use = 0; use < kUses; ++use) {
        PixelCanvas canvas(6, 3, kSkinBack);
        skin->DrawEx(canvas.Dc(), 0, 0, 6, 3, 0, true, 255);
        EXPECT_EQ("", ResourceDrawn(canvas.Bitmap(), kSkinRed)) << "use " << use;
    }
    const char kHeld[] = " not decoded for now: it cannot be opened now (error 32)";
    {
        ZyPaintPass::Scope pass;
        PixelCanvas before(6, 3, kSkinBack), after(6, 3, kSkinBack);
        skin->DrawEx(before.Dc(), 0, 0, 6, 3, 0, true, 255);
        CloseHandle(holder);
        // Released within the pass: the pass asked already.
        skin->DrawEx(after.Dc(), 0, 0, 6, 3, 0, true, 255);
        EXPECT_EQ("", ResourceDrawn(after.Bitmap(), kSkinRed)) << "asked twice in one pass";
    }
    {
        ZyPaintPass::Scope pass;
        PixelCanvas canvas(6, 3, kSkinBack);
        skin->DrawEx(canvas.Dc(), 0, 0, 6, 3, 0, true, 255);
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 6, 3, kVariantColour))
            << "not drawn at the pass after its release";
    }
    EXPECT_EQ(1u, CountOwnLogLines(variant.name));
    EXPECT_EQ(1u, CountOwnLogLines(variant.name + kHeld));

    ZyPngPool::Instance().Clear();
    ZyImageFile::SetAllocator(CountingAllocator);
    g_noMemory = true;
    std::unique_ptr<CZySkinBase> starved = MakeSkin("<png src=\"3001\"/>");
    ASSERT_TRUE(starved);
    const int kDrawings = 50;
    EXPECT_EQ(kDrawings, AllocationsDrawing(*starved, kDrawings)) << "outside a pass";
    for (int pass = 0; pass < 3; ++pass) {
        ZyPaintPass::Scope scope;
        EXPECT_EQ(1, AllocationsDrawing(*starved, kDrawings)) << "in pass " << pass;
    }
    g_noMemory = false;
    ZyImageFile::SetAllocator(nullptr);
    EXPECT_EQ(1u, CountOwnLogLines(variant.name + " not decoded for now: no memory for its "));
}

// A skin file held open without sharing when its skin is first used: the skin, kept,
// stands on its resource, asks for the file again at its next use (once a paint pass)
// and takes the file's picture once it is released; one log line.
TEST(DISABLED_InChildImageLimits, AKeptSkinTakesItsFileOnceReleased) {
    WithResourceDll dll;
    ASSERT_TRUE(dll.IsLoaded());
    const ChildFile file = {"kept.png"};
    ASSERT_TRUE(file.Write(SolidPng(5, 5, 255, 0, 255)));
    HANDLE holder = CreateFileW(file.Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    std::unique_ptr<CZySkinBase> skin = MakeSkin("<skinpng src=\"3002\" file=\"kept.png\"/>");
    ASSERT_TRUE(skin);
    for (int use = 0; use < kUses; ++use) {
        EXPECT_TRUE(skin->EnsureLoaded());
        EXPECT_EQ(3, skin->GetSkinSize().cx) << "use " << use << ": not the resource while the file is held";
    }
    {
        ZyPaintPass::Scope pass;
        skin->EnsureLoaded();
        CloseHandle(holder);
        skin->EnsureLoaded();
        EXPECT_EQ(3, skin->GetSkinSize().cx) << "asked twice in one pass";
    }
    skin->EnsureLoaded();
    EXPECT_EQ(5, skin->GetSkinSize().cx) << "the file not taken once released";
    PixelCanvas canvas(5, 5, kSkinBack);
    skin->Draw(canvas.Dc(), 0, 0, 5, 5, 0);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 5, 5, kVariantColour));
    EXPECT_EQ(1u, CountOwnLogLines(file.name));
    EXPECT_EQ(1u, CountOwnLogLines(file.name + " not decoded for now: it cannot be opened now (error 32)"));
}

// What the system gives no memory for while refused, each asking counted: DIB sections of
// 6 x 3 and the pixels of decoded 3 x 3 images.
bool g_refuseSections = false, g_refusePixels = false;
int g_asked = 0;
HBITMAP WINAPI RefusingMaker(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
    if (info->bmiHeader.biWidth == 6 && info->bmiHeader.biHeight == 3) {
        ++g_asked;
        if (g_refuseSections) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    return CreateDIBSection(dc, info, usage, bits, section, offset);
}
Gdiplus::Image* RefusingPixels(UINT width, UINT height) {
    if (width == 3 && height == 3 && (++g_asked, g_refusePixels)) return nullptr;
    return new Gdiplus::Bitmap(static_cast<INT>(width), static_cast<INT>(height), PixelFormat32bppARGB);
}

void DrawScaled(CZySkinBase& skin, HDC dc) { skin.DrawEx(dc, 0, 0, 6, 3, 0, true, 255); }
void DrawFile(CZySkinBase& skin, HDC dc) { skin.Draw(dc, 0, 0, 6, 3, 0); }

// A skin whose picture the system gives no memory for a while, kept, as the element of a
// window that paints it is.
struct RefusedCase {
    const char* what;
    const char* xml;
    const char* file;   // a 6 x 3 picture in the variant's colour below the program, or none
    bool pooledBefore;  // another skin of the file took it before: only the copy is refused
    bool pixels;        // the decoded image's pixels refused, else the bitmap's section
    const char* says;   // the one line
    void (*draw)(CZySkinBase& skin, HDC dc);
    DWORD colour;  // drawn at (2, 1) once given, where a picture scaled has no edge
};

// Twenty paint passes without it: the skin draws something else, each pass asks once (two
// elements draw it), a file is decoded once, one line is logged; the pass after the system
// gives it again draws the picture, and it is not made again after. As skins are made
// anew after a reload of the skins, each case starts with the pools cleared.
TEST(DISABLED_InChildImageLimits, SkinsWhoseMemoryIsRefusedForTwentyPasses) {
    WithResourceDll dll;
    ASSERT_TRUE(WriteVariantAt15(dll, VariantFile(3001)));
    const RefusedCase cases[] = {
        {"png skin, the variant's bitmap", "<png src=\"3001\"/>", nullptr, false, false,
         "image png resource 3001 not drawn for now: no bitmap of its 6 x 3 pixels at 1", DrawScaled, kVariantColour},
        {"png skin, the resource's pixels", "<png src=\"3002\"/>", nullptr, false, true,
         "image png resource 3002 not decoded for now: no memory for 3 x 3 pixels", DrawScaled, kSkinBlue},
        {"file skin, the file's bitmap", "<skinpng src=\"3002\" file=\"refused.png\"/>", "refused.png", false,
         false, "image refused.png not drawn for now: no bitmap of its 6 x 3 pixels", DrawFile, kVariantColour},
        {"file skin, the copy of the pooled bitmap", "<skinpng src=\"3002\" file=\"copied.png\"/>", "copied.png",
         true, false, "image copied.png not drawn for now: no copy of its 6 x 3 pixels", DrawFile, kVariantColour},
        {"file skin, the resource's pixels", "<skinpng src=\"3002\"/>", nullptr, false, true,
         "image png resource 3002 not decoded for now: no memory for 3 x 3 pixels", DrawFile, kSkinBlue},
    };
    CZyBitmap::SetSectionMaker(RefusingMaker);
    ZyWicDecoder::SetBitmapMaker(RefusingPixels);
    ZyImageFile::SetAllocator(CountingAllocator);
    for (const RefusedCase& c : cases) {
        if (c.file) {
            ASSERT_TRUE((ChildFile{c.file}.Write(SolidPng(6, 3, 255, 0, 255)))) << c.what;
        }
        ZyPngPool::Instance().Clear();
        ZySkinPool::Instance().Clear();
        const size_t said = CountOwnLogLines(c.says);
        const int decodedBefore = g_allocations;
        std::unique_ptr<CZySkinBase> before = c.pooledBefore ? MakeSkin(c.xml) : nullptr;
        (c.pixels ? g_refusePixels : g_refuseSections) = true;
        std::unique_ptr<CZySkinBase> skin = MakeSkin(c.xml);
        ASSERT_TRUE(skin) << c.what;
        for (int pass = 0; pass <= 20; ++pass) {
            if (pass == 20) g_refusePixels = g_refuseSections = false;
            ZyPaintPass::Scope scope;
            const int asked = g_asked;
            for (int element = 0; element < 2; ++element) {
                PixelCanvas canvas(8, 8, kSkinBack);
                skin->EnsureLoaded();
                c.draw(*skin, canvas.Dc());
                const std::string drawn = CheckBlock(canvas.Bitmap(), 2, 1, 3, 2, c.colour);
                if (pass < 20) {
                    EXPECT_NE("", drawn) << c.what << ": drawn without its memory in pass " << pass;
                } else {
                    EXPECT_EQ("", drawn) << c.what << ": not drawn once given, element " << element;
                }
            }
            if (pass < 20) {
                EXPECT_EQ(asked + 1, g_asked) << c.what << ": memory asked in pass " << pass;
            }
        }
        const int made = g_asked;
        {
            ZyPaintPass::Scope scope;
            skin->EnsureLoaded();
            PixelCanvas canvas(8, 8, kSkinBack);
            c.draw(*skin, canvas.Dc());
        }
        EXPECT_EQ(made, g_asked) << c.what << ": made again once made";
        EXPECT_LE(g_allocations - decodedBefore, 1) << c.what << ": decoded again";
        EXPECT_EQ(said + 1, CountOwnLogLines(c.says)) << c.what << ": lines \"" << c.says << "\"";
    }
    ZyImageFile::SetAllocator(nullptr);
    ZyWicDecoder::SetBitmapMaker(nullptr);
    CZyBitmap::SetSectionMaker(nullptr);
}

}  // namespace

TEST(ImageLimits, VariantsOfAnotherSizeThanTheirFactorsAreRefusedOnce) {
    EXPECT_EQ(0, RunAtDpi(144, "zycore_variants", "DISABLED_InChildImageLimits.VariantsOfTheirFactorOnly"));
}

TEST(ImageLimits, StripsAreDrawnOrRefusedUpFrontAtScaleOneAndTwo) {
    EXPECT_EQ(0, RunAtDpi(96, "zycore_strips", "DISABLED_InChildImageLimits.StripsAtScaleOne"));
    EXPECT_EQ(0, RunAtDpi(192, "zycore_strips", "DISABLED_InChildImageLimits.StripsAtScaleTwo"));
}

TEST(ImageLimits, AFileHeldOpenForWritingIsTriedAgainOnceClosed) {
    EXPECT_EQ(0, RunAtDpi(144, "zycore_held", "DISABLED_InChildImageLimits.FilesHeldOpenForWriting"));
}

TEST(ImageLimits, StripVariantsAreAdmittedDrawnStateByState) {
    EXPECT_EQ(0, RunAtDpi(120, "zycore_stripvariants", "DISABLED_InChildImageLimits.StripVariantsStateByState"));
}

TEST(ImageLimits, WhatFailedForNowIsAskedAgainOncePerPaintPass) {
    EXPECT_EQ(0, RunAtDpi(144, "zycore_fornow", "DISABLED_InChildImageLimits.AHeldVariantIsAskedAgainOncePerPaintPass:"
                           "DISABLED_InChildImageLimits.SkinsWhoseMemoryIsRefusedForTwentyPasses:"
                           "DISABLED_InChildImageLimits.AKeptSkinTakesItsFileOnceReleased"));
}
