/*
 * Tests the wrapping text control with clickable links and its GDI+ variant, which also draws
 * images. Markup is loaded, a paint into a memory canvas lays the links out, and only then do
 * their rectangles exist for mouse messages. A click is sent as WM_NOTIFY, to the owner window by
 * the plain control and to the dialog by the extended one, and RecordClicks stores it in a global
 * list that each test starts empty. Settings fixed for a whole process, such as scale and default
 * face, are tested in child runs through suites whose names begin with DISABLED_.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ChildSuite.h"
#include "ContainerFixtures.h"
#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyDialogViewImplEx.h"
#include "zywin/controls/CZyRichText.h"
#include "zywin/controls/CZyRichTextEx.h"
#include "zywin/controls/ZyLinkClickNotify.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/ZyFontPool.h"

using containers_test::PlaceAt;

namespace {

// A copy of the notice together with the window that received it, since owner and dialog share one
// procedure and only the receiver tells them apart.
struct LinkClick {
    HWND receiver;
    WPARAM wParam;
    HWND from;
    UINT_PTR idFrom;
    int linkId;
    std::string tag;
};

std::vector<LinkClick> g_clicks;
// When set, the receiver of a click gives the control new content or deletes it.
CZyRichText* g_replaceOnClick = nullptr;
CZyRichText* g_deleteOnClick = nullptr;

// Serves both the owner and the container. Each WM_NOTIFY is answered with 0, but only link clicks
// with a real control id are stored.
LRESULT CALLBACK RecordClicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto* n = reinterpret_cast<const ZyLinkClickNotify*>(lParam);
        // Not redraw requests, nor the dialog view's own element notices (idFrom -1).
        if (n->hdr.code != ZyLinkClickNotify::kCode || n->hdr.idFrom == static_cast<UINT_PTR>(-1)) return 0;
        // Stored before the control is changed, and with the tag copied into a string, because the
        // notice and its tag may belong to the control deleted below.
        g_clicks.push_back(LinkClick{window, wParam, n->hdr.hwndFrom, n->hdr.idFrom, n->linkId, n->tag ? n->tag : ""});
        if (g_replaceOnClick) g_replaceOnClick->LoadMarkup("<a id=\"8\">new</a>");
        if (g_deleteOnClick) delete g_deleteOnClick;
        // Both are one-shot: resetting them here keeps a second click from deleting the same
        // control again.
        g_replaceOnClick = g_deleteOnClick = nullptr;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The alpha byte is 0, and comparisons mask it out, as GDI drawing need not keep it.
const DWORD kWhite = Argb(0, 255, 255, 255);

// Pixels of the band [top, bottom) that are not white: where text was drawn.
int InkIn(PixelCanvas& canvas, int left, int top, int right, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((canvas.At(x, y) & 0xFFFFFF) != (kWhite & 0xFFFFFF)) ++ink;
    return ink;
}

// Width of the text in the default font of the controls.
int TextWidth(const wchar_t* text) {
    HDC screen = GetDC(nullptr);
    // Font 0 from the pool is what a control without its own font setting uses, so widths computed
    // here match its wrapping. The old font goes back before the device context is released.
    HGDIOBJ old = SelectObject(screen, ZyFontPool::Instance().GetFont(0, false));
    SIZE size = {0, 0};
    GetTextExtentPoint32W(screen, text, lstrlenW(text), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A dialog-like pair: the container window (control id 42) inside an owner window;
// both record link clicks. A control is placed in the container at (0, 0, width, 100).
class RichTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_clicks.clear();
        UseStyles("<style><class name=\"links\" crtext=\"0000FF\" crhover=\"FF0000\"/></style>");
        owner_ = MakeTestWindow(L"RichTextOwner", RecordClicks, nullptr, 0, 400, 200);
        // Created as a child of the owner with control id 42, the id that notices for the plain
        // control must carry.
        container_ = MakeTestWindow(L"RichTextOwner", RecordClicks, owner_, 42, 400, 200);
    }
    // Destroying the owner takes the container, its child, with it.
    void TearDown() override { DestroyWindow(owner_); }

    template <class T>
    std::unique_ptr<T> Make(const char* markup, int width) {
        std::unique_ptr<T> control(new T);
        // Container and place are set before the markup. Nothing is laid out yet: tests must call
        // Paint before they read Links.
        control->SetContainerHwnd(container_);
        PlaceAt(*control, RECT{0, 0, width, 100});
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(control->LoadMarkup(markup));
        return control;
    }

    static void Paint(CZyWindow& control, PixelCanvas& canvas) {
        // Starts each paint from white, so ink counts and pixel comparisons see this paint alone.
        FillBlock(canvas.Bitmap(), 0, 0, 400, 100, kWhite);
        SetTextColor(canvas.Dc(), RGB(0, 0, 0));
        control.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    }

    static void Click(CZyWindow& control, POINT down, POINT up) {
        // The press acts on the link found by the last move, so a move has to come first. The move
        // to the release point lets the control notice that the pointer has left the pressed link.
        control.SendElementMessage(WM_MOUSEMOVE, 0, PointParam(down.x, down.y));
        control.SendElementMessage(WM_LBUTTONDOWN, 0, PointParam(down.x, down.y));
        control.SendElementMessage(WM_MOUSEMOVE, 0, PointParam(up.x, up.y));
        control.SendElementMessage(WM_LBUTTONUP, 0, PointParam(up.x, up.y));
    }

    HWND owner_ = nullptr;
    HWND container_ = nullptr;
};

TEST_F(RichTextTest, LongTextWrapsOntoTheNextLineAndShortTextDoesNot) {
    PixelCanvas canvas(400, 100);
    auto shortText = Make<CZyRichText>("Hi", 300);
    Paint(*shortText, canvas);
    // Lines are 20 pixels high, so rows 0 to 19 are the first line and ink from row 20 on would
    // mean a wrap.
    EXPECT_GT(InkIn(canvas, 0, 0, 300, 20), 0);
    EXPECT_EQ(0, InkIn(canvas, 0, 20, 400, 100));

    auto longText = Make<CZyRichText>("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 60);
    Paint(*longText, canvas);
    EXPECT_GT(InkIn(canvas, 0, 20, 60, 40), 0);
    // Nothing is drawn right of the control.
    EXPECT_EQ(0, InkIn(canvas, 60, 0, 400, 100));
}

// A width of 1 is less than any character needs and a width of 0 leaves no room at all. The main
// check is that Paint returns, so the flow must move forward even where nothing fits.
TEST_F(RichTextTest, TooNarrowControlStillEndsItsPaint) {
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichText>("WWW<a id=\"1\">WWW</a><o offset=\"ffff\"/>x", 1);
    Paint(*control, canvas);
    EXPECT_TRUE(control->LinksLaidOut());
    auto empty = Make<CZyRichText>("abc", 0);
    Paint(*empty, canvas);
}

TEST_F(RichTextTest, LinkThatDoesNotFitMovesWholeAndKeepsItsPlaceOnLaterPaints) {
    PixelCanvas canvas(400, 100);
    // The text before the link fits on the line, the link after it does not.
    const int width = TextWidth(L"WWWW") * 3 / 2;
    ASSERT_GT(width, 0);
    auto control = Make<CZyRichText>("WWWW<a id=\"3\">WWWW</a> after", width);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    const RECT first = control->Links()[0].rect;
    EXPECT_EQ(0, first.left);
    EXPECT_EQ(20, first.top);

    // Copies all 400 x 100 pixels, because the next Paint overwrites the canvas. The first paint
    // finds the link positions while later ones already have them, and both must give the same
    // picture.
    std::vector<DWORD> before(canvas.Bitmap().GetBits(), canvas.Bitmap().GetBits() + 400 * 100);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    EXPECT_TRUE(EqualRect(&first, &control->Links()[0].rect));
    std::vector<DWORD> after(canvas.Bitmap().GetBits(), canvas.Bitmap().GetBits() + 400 * 100);
    EXPECT_TRUE(before == after) << "a later paint places the text differently";
}

TEST_F(RichTextTest, ClickOnTheHoveredLinkReportsItsIdToTheDialogsParent) {
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichText>("go <a id=\"5\">one</a> and <a id=\"6\">two</a>", 300);
    control->SetAttribute("linkclass", "links", FALSE);
    Paint(*control, canvas);
    ASSERT_EQ(2u, control->Links().size());
    const POINT one = Centre(control->Links()[0].rect), two = Centre(control->Links()[1].rect);

    control->SendElementMessage(WM_MOUSEMOVE, 0, PointParam(one.x, one.y));
    // The hover is an index into Links, not the link's id: 0 here is the link with id 5, and -1
    // means none.
    EXPECT_EQ(0, control->HoveredLink());
    Click(*control, one, one);
    ASSERT_EQ(1u, g_clicks.size());
    // Read only until the next click, as a further entry may move the vector's storage.
    const LinkClick& c = g_clicks[0];
    // The plain control addresses the parent of its container, while the sender fields name the
    // container itself with its id 42.
    EXPECT_EQ(owner_, c.receiver);
    EXPECT_EQ(container_, c.from);
    EXPECT_EQ(42u, c.idFrom);
    EXPECT_EQ(42u, c.wParam);
    EXPECT_EQ(5, c.linkId);
    EXPECT_EQ("richtext", c.tag);

    // Pressed on one link, released on another: nothing.
    Click(*control, one, two);
    EXPECT_EQ(1u, g_clicks.size());
    Click(*control, two, two);
    ASSERT_EQ(2u, g_clicks.size());
    EXPECT_EQ(6, g_clicks[1].linkId);

    // Off every link the hover is forgotten; leaving forgets it too.
    control->SendElementMessage(WM_MOUSEMOVE, 0, PointParam(one.x, 90));
    EXPECT_EQ(-1, control->HoveredLink());
    control->SendElementMessage(WM_MOUSEMOVE, 0, PointParam(two.x, two.y));
    control->SendElementMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(-1, control->HoveredLink());
    // Sent without a move first. The point lies on the link, but with the hover forgotten the
    // press starts no click.
    control->SendElementMessage(WM_LBUTTONDOWN, 0, PointParam(two.x, two.y));
    control->SendElementMessage(WM_LBUTTONUP, 0, PointParam(two.x, two.y));
    EXPECT_EQ(2u, g_clicks.size());
}

TEST_F(RichTextTest, ReceiverMayReplaceOrDeleteTheControlDuringTheNotice) {
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichText>("<a id=\"5\">one</a>", 300);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    const POINT one = Centre(control->Links()[0].rect);
    // The new content arrives from inside the button-up message, so the control must not use its
    // old links after sending.
    g_replaceOnClick = control.get();
    Click(*control, one, one);
    ASSERT_EQ(1u, g_clicks.size());
    // The new link is not listed before the paint that gives it a rectangle.
    EXPECT_TRUE(control->Links().empty());
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    EXPECT_EQ(8, control->Links()[0].id);

    std::unique_ptr<CZyRichTextEx> ex = Make<CZyRichTextEx>("<a id=\"6\">two</a>", 300);
    Paint(*ex, canvas);
    ASSERT_EQ(1u, ex->Links().size());
    const POINT two = Centre(ex->Links()[0].rect);
    ex->SendElementMessage(WM_MOUSEMOVE, 0, PointParam(two.x, two.y));
    ex->SendElementMessage(WM_LBUTTONDOWN, 0, PointParam(two.x, two.y));
    // Ownership is given up before the button-up, or the unique_ptr would delete the control a
    // second time. The deletion goes through a CZyRichText pointer, so it relies on a virtual
    // destructor.
    g_deleteOnClick = ex.release();
    // A second copy, because the receiver resets the global; after the next message it must not be
    // used.
    CZyRichText* gone = g_deleteOnClick;
    gone->SendElementMessage(WM_LBUTTONUP, 0, PointParam(two.x, two.y));
    ASSERT_EQ(2u, g_clicks.size());
    EXPECT_EQ(6, g_clicks[1].linkId);
    // A null pointer shows that the receiver got as far as the deletion.
    EXPECT_EQ(nullptr, g_deleteOnClick);
}

TEST_F(RichTextTest, HoveredLinkIsDrawnInTheHoverColour) {
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichText>("<a id=\"1\">WWWW</a>", 300);
    control->SetAttribute("linkclass", "links", FALSE);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    // Compares exact colours on the first line, so edge pixels blended with the white ground are
    // not counted.
    auto count = [&](DWORD rgb) {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 300; ++x)
                if ((canvas.At(x, y) & 0xFFFFFF) == rgb) ++n;
        return n;
    };
    EXPECT_GT(count(0x0000FF), 0);  // style "crtext": blue
    EXPECT_EQ(0, count(0xFF0000));
    const POINT at = Centre(control->Links()[0].rect);
    control->SendElementMessage(WM_MOUSEMOVE, 0, PointParam(at.x, at.y));
    // The move changes just the state; the colour shows with the next paint.
    Paint(*control, canvas);
    EXPECT_GT(count(0xFF0000), 0);  // style "crhover": red
}

TEST_F(RichTextTest, PlacingAgainEmptiesTheLinksUntilTheNextPaint) {
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichText>("<a id=\"1\">link</a>", 300);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    const POINT at = Centre(control->Links()[0].rect);
    control->SendElementMessage(WM_MOUSEMOVE, 0, PointParam(at.x, at.y));
    // Link rectangles are in container coordinates, so after a move from 0 to 40 the old ones
    // would catch clicks in the wrong place. The hover index goes too, since the list it points
    // into is emptied.
    PlaceAt(*control, RECT{0, 40, 300, 100});
    EXPECT_TRUE(control->Links().empty());
    EXPECT_FALSE(control->LinksLaidOut());
    EXPECT_EQ(-1, control->HoveredLink());
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    EXPECT_EQ(40, control->Links()[0].rect.top);
}

TEST_F(RichTextTest, NewContentForgetsTheLinksOfTheOld) {
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichText>("<a id=\"1\">link</a>", 300);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    // Markup that fails to parse still replaces what was there: the control is left empty and does
    // not fall back to the old text.
    EXPECT_FALSE(control->LoadMarkup("<a id=\"2\">unclosed"));
    EXPECT_TRUE(control->Links().empty());
    Paint(*control, canvas);
    EXPECT_TRUE(control->Links().empty());
    EXPECT_EQ(0, InkIn(canvas, 0, 0, 400, 100));
}

TEST_F(RichTextTest, CentredTextModeCentresASingleLine) {
    UseStyles("<style><class name=\"centred\" textmode=\"1\"/></style>");
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichText>("<a id=\"1\">WW</a>", 300);
    control->SetAttribute("class", "centred", FALSE);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    const RECT r = control->Links()[0].rect;
    EXPECT_GT(r.left, 50);
    EXPECT_LT(r.right, 250);
    // Compares the gap on the left with the gap on the right; halving an odd remainder and
    // rounding may make them differ slightly.
    EXPECT_LE(std::abs((r.left - 0) - (300 - r.right)), 2);
}

TEST_F(RichTextTest, CentredTextNeverStartsLeftOfTheBox) {
    // The spacing after the only link ends the centring probe past the right edge.
    UseStyles("<style><class name=\"wide\" textmode=\"1\" spacing=\"50\"/></style>");
    PixelCanvas canvas(400, 100);
    // With w for the text's width the box is w + 10, but the probe ends at w + 50. Half the
    // difference would be a start of -20, so the start has to be held at 0.
    auto control = Make<CZyRichText>("<a id=\"1\">WWWW</a>", TextWidth(L"WWWW") + 10);
    control->SetAttribute("class", "wide", FALSE);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    EXPECT_EQ(0, control->Links()[0].rect.left);
}

TEST_F(RichTextTest, ExtendedControlDrawsWithGdiplusAndReportsToTheDialogItself) {
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichTextEx>("go <a id=\"9\">there</a>", 300);
    Paint(*control, canvas);
    EXPECT_GT(InkIn(canvas, 0, 0, 300, 20), 0);
    ASSERT_EQ(1u, control->Links().size());
    const POINT at = Centre(control->Links()[0].rect);
    Click(*control, at, at);
    ASSERT_EQ(1u, g_clicks.size());
    // Unlike the plain control, this one notifies its container and not the container's parent,
    // and its tag tells the two apart.
    EXPECT_EQ(container_, g_clicks[0].receiver);
    EXPECT_EQ(9, g_clicks[0].linkId);
    EXPECT_EQ("richtextex", g_clicks[0].tag);
}

// A 24-bit BMP of one colour in the temporary folder; its narrow path.
std::string WriteBmp(const char* name, int width, int height, COLORREF color) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + name;
    // BMP rows are padded to a multiple of 4 bytes: 30 pixels take 90 bytes and become 92, while
    // 20 pixels take 60 and stay so.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // The pixels follow directly after the two headers, 14 + 40 = 54 bytes into the file.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    std::string row(static_cast<size_t>(stride), '\0');
    for (int x = 0; x < width; ++x) {
        // A 24-bit BMP stores blue first, then green, then red. Bytes past the last pixel stay
        // zero as padding.
        row[static_cast<size_t>(x * 3)] = static_cast<char>(GetBValue(color));
        row[static_cast<size_t>(x * 3 + 1)] = static_cast<char>(GetGValue(color));
        row[static_cast<size_t>(x * 3 + 2)] = static_cast<char>(GetRValue(color));
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return path;
    std::fwrite(&file, sizeof(file), 1, out);
    std::fwrite(&info, sizeof(info), 1, out);
    // All rows are the same, so the bottom-up order of the format makes no difference.
    for (int y = 0; y < height; ++y) std::fwrite(row.data(), 1, row.size(), out);
    std::fclose(out);
    return path;
}

TEST_F(RichTextTest, ExtendedControlDrawsImagesOnTheLine) {
    const std::string path = WriteBmp("qv_richtext_image.bmp", 30, 10, RGB(255, 0, 0));
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichTextEx>(("<img src=\"" + path + "\"/><a id=\"1\">x</a>").c_str(), 300);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    // The image takes its own width of 30 pixels on the line, and the link begins right after it.
    EXPECT_EQ(30, control->Links()[0].rect.left);
    // The tested block stays 2 pixels inside the image, so smoothing at its edges does not matter.
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 2, 2, 28, 8, Argb(0, 255, 0, 0)));
    // An image taller than a line is fitted to the line's height.
    const std::string tall = WriteBmp("qv_richtext_tall.bmp", 20, 40, RGB(0, 0, 255));
    auto fitted = Make<CZyRichTextEx>(("<img src=\"" + tall + "\"/><a id=\"1\">x</a>").c_str(), 300);
    Paint(*fitted, canvas);
    ASSERT_EQ(1u, fitted->Links().size());
    // The height goes from 40 to 20, and the width is halved with it from 20 to 10.
    EXPECT_EQ(10, fitted->Links()[0].rect.left);
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 1, 2, 9, 18, Argb(0, 0, 0, 255)));
    DeleteFileA(path.c_str());
    DeleteFileA(tall.c_str());
}

// DPI settings are read once per process: a copy of the program whose folder gives the
// scale 1.5 runs these.
TEST(RichTextDpi, ImagesScaleWithAScaledControl) {
    // A debug DPI of 144 against the usual 96 gives 1.5. The name under supportprocess matches the
    // copy's file name without its extension.
    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"data\\dpiconfig.ini",
                             "[basesetting]\r\ndebug=1\r\ndebugdpi=144\r\nsupportprocess=zyctrl_richdpi\r\n"));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zyctrl_richdpi.exe", "DISABLED_InChildRichTextDpi.*"));
}

// Adds nothing to the fixture. Its name keeps the tests out of a normal run and lets the parent
// test pick them by filter.
class DISABLED_InChildRichTextDpi : public RichTextTest {};

TEST_F(DISABLED_InChildRichTextDpi, ImageIsDrawnAndAdvancedAtTheScaledSize) {
    ASSERT_FLOAT_EQ(1.5f, DpiAwarenessMgr::Instance().GetScale());
    const std::string path = WriteBmp("qv_richtext_dpi.bmp", 30, 10, RGB(255, 0, 0));
    PixelCanvas canvas(400, 100);
    auto scaled = Make<CZyRichTextEx>(("<img src=\"" + path + "\"/><a id=\"1\">x</a>").c_str(), 300);
    // Set before the paint, as that is when the image is measured and drawn.
    scaled->SetDpiScaled(true);
    Paint(*scaled, canvas);
    ASSERT_EQ(1u, scaled->Links().size());
    // 30 x 1.5 = 45 for the width and 10 x 1.5 = 15 for the height, so the block below ends at 43
    // and 13.
    EXPECT_EQ(45, scaled->Links()[0].rect.left);
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 2, 2, 43, 13, Argb(0, 255, 0, 0)));
    // Not scaled: the image's own size.
    auto plain = Make<CZyRichTextEx>(("<img src=\"" + path + "\"/><a id=\"1\">x</a>").c_str(), 300);
    Paint(*plain, canvas);
    ASSERT_EQ(1u, plain->Links().size());
    EXPECT_EQ(30, plain->Links()[0].rect.left);
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 2, 2, 28, 8, Argb(0, 255, 0, 0)));
    // Row 12 is inside a picture 15 pixels high but below one of 10, and column 29 is still left
    // of the link.
    EXPECT_NE(0xFF0000u, canvas.At(29, 12) & 0xFFFFFF) << "nothing below the unscaled image";
    DeleteFileA(path.c_str());
}

TEST_F(RichTextTest, ExtendedControlSkipsImagesThatCannotBeLoaded) {
    PixelCanvas canvas(400, 100);
    // One source cannot be opened and the other image has no source at all. Neither takes any
    // width, so the link stays at 0.
    auto control = Make<CZyRichTextEx>("<img src=\"no such file.png\"/><img/><a id=\"1\">x</a>", 300);
    Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    EXPECT_EQ(0, control->Links()[0].rect.left);
}

// An image the markup names that decodes past the bound (a sound 4097 x 4097 PNG) is
// skipped like a missing one; the file is read, refused and logged once over many paints.
TEST(RichTextBound, ImagePastTheDecodedBoundIsSkipped) {
    ProgramFolder folder;
    // Written into the copy's folder, where the child looks for it.
    ASSERT_TRUE(folder.Write(L"past_bound.png", ReadFixture(L"past_bound.png")));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zyctrl_richbound.exe", "DISABLED_InChildRichTextBound.*"));
}

class DISABLED_InChildRichTextBound : public RichTextTest {};

TEST_F(DISABLED_InChildRichTextBound, TwentyPaintsOneRefusal) {
    const std::wstring path = ProgramFolder::BuildFolder() + L"\\past_bound.png";
    // Markup is narrow text, so the wide path is converted first.
    const std::string markup = "<img src=\"" + std::string(CStringA(CString(path.c_str())).GetString()) +
                               "\"/><a id=\"1\">x</a>";
    PixelCanvas canvas(400, 100);
    auto control = Make<CZyRichTextEx>(markup.c_str(), 300);
    // Each paint goes over the image again. The single log line expected below shows that the
    // refusal is remembered and the file is not tried anew.
    for (int i = 0; i < 20; ++i) Paint(*control, canvas);
    ASSERT_EQ(1u, control->Links().size());
    EXPECT_EQ(0, control->Links()[0].rect.left) << "no room made for the image";
    EXPECT_EQ(1u, CountOwnLogLines("past_bound.png refused: declares 4097 x 4097 pixels"));
}

TEST_F(RichTextTest, AttributesAndLoadFromTheLayoutElement) {
    CZyRichText control;
    EXPECT_EQ(1, control.SetAttribute("defaultfont", "104", TRUE));
    // The value is read as hexadecimal: "104" becomes 0x104, not 104.
    EXPECT_EQ(0x104, control.GetDefaultFont());
    EXPECT_EQ(1, control.SetAttribute("linkclass", "links", TRUE));
    EXPECT_EQ(RGB(0, 0, 255), control.GetLinkStyle().crText);
    EXPECT_EQ(1, control.SetAttribute("linkclass", "no such style", TRUE));
    // An unknown style is accepted with the same return value as a known one, but the colour of
    // the former style does not linger.
    EXPECT_EQ(CLR_INVALID, control.GetLinkStyle().crText);
    EXPECT_EQ(1, control.SetAttribute("forcecursor", "1", TRUE));
    EXPECT_EQ(1, control.SetAttribute("adjustpos", "1", TRUE));
    EXPECT_EQ(0, control.SetAttribute("autoadjustyahei", "0", TRUE));
    EXPECT_EQ(E_FAIL, control.SetAttribute("nosuch", "1", TRUE));
    CZyRichTextEx ex;
    EXPECT_EQ(E_FAIL, ex.SetAttribute("nosuch", "1", TRUE));

    TiXmlDocument document;
    document.Parse("<richtext defaultfont=\"4\">a<b>b</b></richtext>", nullptr, TIXML_ENCODING_UTF8);
    CZyRichText loaded;
    ASSERT_EQ(1, loaded.Load(document.RootElement()));
    // The text of the root element and that of its child become separate items, and the default
    // font given on the root reaches both.
    const std::vector<ZyRichItem> items = loaded.ParseItems();
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(4, items[0].font);
    EXPECT_EQ(4, items[1].font);
}

// The YaHei face lifts the text box; the face is process-wide, so in a child process.
TEST(RichTextYaHei, TextBoxIsLiftedOncePerPlacement) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildRichTextYaHei.*")); }

TEST(DISABLED_InChildRichTextYaHei, TextBoxIsLiftedOncePerPlacement) {
    ZyFontPool& pool = ZyFontPool::Instance();
    pool.SetDefaultFont(L"Microsoft YaHei", 12);
    ASSERT_TRUE(pool.IsYaHeiFace());
    // The height difference depends on the installed font, so the expected values are computed
    // from it and not written as constants.
    const int d = pool.GetHeightDelta(pool.GetFont(0, false), false);
    PixelCanvas canvas(400, 200);
    auto linkTop = [&](CZyRichText& control) {
        control.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
        // Without a link the result is -1000, far from any expected top, so the comparison fails
        // visibly where reading an empty list would be undefined.
        return control.Links().empty() ? -1000 : static_cast<int>(control.Links()[0].rect.top);
    };
    // One control with the adjustment on by default, one with it switched off, and one marked as
    // already adjusted.
    CZyRichText lifted, plain, done;
    plain.SetAttribute("autoadjustyahei", "0", TRUE);
    for (CZyRichText* c : {&lifted, &plain, &done}) {
        PlaceAt(*c, RECT{0, 20, 300, 100});
        ASSERT_TRUE(c->LoadMarkup("<a id=\"1\">x</a>"));
    }
    // Marked as done after its placement (a placement clears the mark).
    done.SetAttribute("adjustpos", "1", TRUE);
    // The default text mode aligns to the bottom: the box moves up by 3d + 3.
    EXPECT_EQ(20 - (3 * d + 3), linkTop(lifted));
    EXPECT_EQ(20, linkTop(plain));
    EXPECT_EQ(20, linkTop(done));
    // Placing again lifts the new box once more, from its own place.
    PlaceAt(lifted, RECT{0, 40, 300, 100});
    EXPECT_EQ(40 - (3 * d + 3), linkTop(lifted));
    // The same call again checks that a second paint does not lift the box further; lifting on
    // each paint would let the text creep upwards.
    EXPECT_EQ(40 - (3 * d + 3), linkTop(lifted));
}

// A dialog view whose own link-click notices are recorded like the owner's.
class RichTextDialog : public CZyDialogViewImplEx<RichTextDialog> {
public:
    RichTextDialog() : CZyDialogViewImplEx<RichTextDialog>(0) {}

    BEGIN_MSG_MAP(RichTextDialog)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        CHAIN_MSG_MAP(CZyDialogViewImplEx<RichTextDialog>)
    END_MSG_MAP()

    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
        // Only link clicks are marked as handled. For other notices the flag is false, which lets
        // the message map go on to the dialog view's own handling.
        handled = reinterpret_cast<NMHDR*>(lParam)->code == ZyLinkClickNotify::kCode;
        if (handled) RecordClicks(m_hWnd, message, wParam, lParam);
        return 0;
    }
    void Click(POINT p) {
        // Sent to the dialog's window in this order, so the view has to find the element under the
        // point, and the link is hovered before it is pressed.
        for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) SendMessage(message, 0, MAKELPARAM(p.x, p.y));
    }
};

TEST(RichTextInDialog, LayoutLinksReachTheOwnerOrTheDialogThroughTheView) {
    g_clicks.clear();
    HWND owner = MakeTestWindow(L"RichTextOwner", RecordClicks, nullptr, 0, 400, 200);
    RichTextDialog dialog;
    ASSERT_TRUE(dialog.LoadLayoutXml(
        "<layer width=\"300\" height=\"120\" noborder=\"1\"><body>"
        "<richtext id=\"41\" pos=\"10,10,290,40\">go <a id=\"7\">there</a></richtext>"
        "<richtextex id=\"42\" pos=\"10,60,290,90\">or <a id=\"8\">here</a></richtextex>"
        "</body></layer>"));
    // The layout is loaded before the window is created.
    ASSERT_NE(nullptr, dialog.Create(owner));
    auto* rich = dynamic_cast<CZyRichText*>(dialog.FindChildByCmdID(41));
    auto* ex = dynamic_cast<CZyRichTextEx*>(dialog.FindChildByCmdID(42));
    ASSERT_NE(nullptr, rich);
    ASSERT_NE(nullptr, ex);
    PixelCanvas canvas(300, 120);
    // The print paints the whole view into the canvas. Without it the links would have no
    // rectangles, and Centre below would read an empty list.
    dialog.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    ASSERT_EQ(1u, rich->Links().size());
    ASSERT_EQ(1u, ex->Links().size());

    dialog.Click(Centre(rich->Links()[0].rect));
    ASSERT_EQ(1u, g_clicks.size());
    // Both controls sit in the same dialog, so the receiver depends on the kind of control alone:
    // the owner here, the dialog itself for the extended one below.
    EXPECT_EQ(owner, g_clicks[0].receiver);
    EXPECT_EQ(7, g_clicks[0].linkId);
    EXPECT_EQ(dialog.m_hWnd, g_clicks[0].from);

    dialog.Click(Centre(ex->Links()[0].rect));
    ASSERT_EQ(2u, g_clicks.size());
    EXPECT_EQ(dialog.m_hWnd, g_clicks[1].receiver);
    EXPECT_EQ(8, g_clicks[1].linkId);
    // The dialog's window goes first, while its C++ object and its owner window still exist.
    dialog.DestroyWindow();
    DestroyWindow(owner);
}

}  // namespace
