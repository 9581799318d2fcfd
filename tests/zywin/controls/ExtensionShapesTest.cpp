/*
 * Google Test cases for shape, image, line and button controls, checked largely by the pixels they
 * leave. A test usually sets string attributes, gives the control a box with PlaceAt, paints it
 * onto an in-memory PixelCanvas and compares blocks of pixels, where an empty string from a check
 * means a match. Tests of GDI+ shapes call EnsureGdiplus before painting. Skins and styles are
 * found by name in shared tables, so tests that need them fill those tables first. Geometry
 * helpers such as FitToBox, ShapeMargin and PaintRects are also called directly, without drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ContainerFixtures.h"
#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyControlCreator.h"
#include "zywin/controls/CZyDlgBtnEx2.h"
#include "zywin/controls/CZyExpendImg.h"
#include "zywin/controls/CZyImageEx2.h"
#include "zywin/controls/CZyLineEx.h"
#include "zywin/controls/CZyRoundRect.h"
#include "zywin/controls/CZyRoundRectPath.h"
#include "zywin/controls/CopyDCToBitmap.h"
#include "zywin/controls/ZyControlPaint.h"
#include "zywin/controls/ZyRoundRectDlgBtn.h"
#include "zywin/core/ZySkinTable.h"

using containers_test::PlaceAt;

namespace {

// Opaque pixel values with the arguments in the order alpha, red, green, blue. BandSkin below
// stores them straight into bitmap memory, so they must match the canvas's DWORD layout.
const DWORD kWhite = Argb(255, 255, 255, 255);
const DWORD kRed = Argb(255, 255, 0, 0);
const DWORD kGreen = Argb(255, 0, 255, 0);
const DWORD kBlue = Argb(255, 0, 0, 255);

// The creator lives just for this call, so the returned control must not depend on it; the caller
// owns the control.
std::unique_ptr<CZyWindow> Create(const char* tag) {
    CZyControlCreator creator;
    return std::unique_ptr<CZyWindow>(creator.CreateControl(tag));
}

// Tag, attribute name, value and the exact result SetAttribute must return. Successful results
// differ between controls: some answer 0, others 1. Both "rndwidth" and "rndwidht" must be
// accepted by rundrect, so dropping the odd spelling breaks this table, while "bdrawbg" is refused
// by rundrect and taken by rundrectpath.
const AttributeCase kAttributeCases[] = {
    {"rundrect", "rndwidth", "8", 0},       {"rundrect", "rndwidht", "8", 0},
    {"rundrect", "rndheight", "8", 0},      {"rundrect", "bdrawbg", "1", E_FAIL},
    {"rundrectpath", "rndwidth", "8", 0},   {"rundrectpath", "bdrawbg", "1", 0},
    {"rundrectpath", "crline", "FF0000", 0}, {"rundrectpath", "crlinealpha", "9", 0},
    {"rundrectpath", "linesize", "2", 0},   {"expendimg", "skinalpha", "9", 0},
    {"expendimg", "skin", "s", 0},          {"expendimg", "margin_left", "1", 0},
    {"expendimg", "margin_right", "1", 0},  {"expendimg", "margin_top", "1", 0},
    {"expendimg", "margin_bottom", "1", 0}, {"expendimg", "stretch", "1", 0},
    {"imgex2", "stretch", "1", 1},          {"imgex2", "topdraw", "3", 1},
    {"imgex2", "sub", "1", 1},              {"imgex2", "nosuch", "1", E_FAIL},
    {"hrex", "size", "2", 1},               {"hrex", "nosuch", "1", E_FAIL},
    {"dlgbtnEx2", "nosuch", "1", E_FAIL},   {"richtextex", "forcecursor", "1", 1},
};

TEST(ExtensionShapes, AttributeTablesAnswerTheirResults) {
    for (const AttributeCase& c : kAttributeCases) {
        // A new control for each row keeps a row from depending on attributes set by an earlier
        // one.
        std::unique_ptr<CZyWindow> control = Create(c.tag);
        ASSERT_NE(nullptr, control) << c.tag;
        EXPECT_EQ(c.result, control->SetAttribute(c.name, c.value, TRUE)) << c.tag << " " << c.name;
    }
}

// NewIfTag has to return a new control for its own tag and null for anything else, so that a
// caller can try one maker after another.
TEST(ExtensionShapes, CreationFunctionsMakeOnlyTheirExactTag) {
    struct Maker {
        CZyWindow* (*make)(const char*);
        const char* tag;
    };
    const Maker makers[] = {{CZyRoundRectPath::NewIfTag, "rundrectpath"},
                            {CZyImageEx2::NewIfTag, "imgex2"},
                            {CZyLineEx::NewIfTag, "hrex"},
                            {CZyDlgBtnEx2::NewIfTag, "dlgbtnEx2"}};
    for (const Maker& m : makers) {
        std::unique_ptr<CZyWindow> made(m.make(m.tag));
        ASSERT_NE(nullptr, made) << m.tag;
        EXPECT_STREQ(m.tag, made->GetClassName());
        // "rundrect" is also the beginning of "rundrectpath", so a maker that compared just a
        // prefix would fail here.
        EXPECT_EQ(nullptr, m.make("rundrect")) << m.tag;
        // A null tag must be answered with null, not dereferenced.
        EXPECT_EQ(nullptr, m.make(nullptr)) << m.tag;
    }
}

// Paints the element (region paint, as its container does) onto a white canvas.
void PaintOn(CZyWindow& element, PixelCanvas& canvas, DWORD fill = kWhite) {
    // Refilling the whole canvas first lets one canvas serve several paints in a test without
    // leftovers from the previous shape.
    FillBlock(canvas.Bitmap(), 0, 0, canvas.Bitmap().GetWidth(), canvas.Bitmap().GetHeight(), fill);
    element.PaintRegion(canvas.Dc(), nullptr);
    // GDI may hold drawing calls in a batch. The checks read the bitmap's memory directly, so the
    // batch has to be finished before they look.
    GdiFlush();
}

TEST(ExtensionShapes, RoundRectFillsItsShapeWithTheBackgroundColour) {
    EnsureGdiplus();
    PixelCanvas canvas(60, 50);
    // Without radii the shape is a plain rectangle. The check starts one pixel inside the box, at
    // 11 to 49 by 11 to 39, so the exact edge pixels are left open.
    CZyRoundRect plain;
    plain.SetAttribute("crbg", "FF0000", FALSE);
    PlaceAt(plain, RECT{10, 10, 50, 40});
    PaintOn(plain, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 11, 11, 49, 39, kRed));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 60, 9, kWhite));

    // With radii of 8 the middle block must be filled while the 2 x 2 pixels at the top left and
    // bottom right corners of the box stay white.
    CZyRoundRect round;
    round.SetAttribute("crbg", "FF0000", FALSE);
    round.SetAttribute("rndwidth", "8", FALSE);
    round.SetAttribute("rndheight", "8", FALSE);
    PlaceAt(round, RECT{10, 10, 50, 40});
    PaintOn(round, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 20, 12, 40, 38, kRed));
    // The corners are cut away.
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 10, 10, 12, 12, kWhite));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 48, 38, 50, 40, kWhite));

    // Without "crbg" nothing at all may be painted, not even a default colour.
    CZyRoundRect unset;
    PlaceAt(unset, RECT{10, 10, 50, 40});
    PaintOn(unset, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 60, 50, kWhite));
}

TEST(ExtensionShapes, RoundRectPathOutlinesAndFillsOnlyWithAColour) {
    EnsureGdiplus();
    PixelCanvas canvas(60, 50);
    // "bdrawbg" alone does not fill: with no "crbg" the inside must stay white. The inner block
    // begins 5 pixels in from the box edge, clear of the outline of width 3.
    CZyRoundRectPath outline;
    outline.SetAttribute("bdrawbg", "1", FALSE);
    outline.SetAttribute("crline", "0000FF", FALSE);
    outline.SetAttribute("linesize", "3", FALSE);
    PlaceAt(outline, RECT{10, 10, 50, 40});
    PaintOn(outline, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 15, 15, 45, 35, kWhite));
    // The outline is compared with CheckBlockNear, as its pixels need not be the exact line
    // colour. The sample is column 10 between rows 20 and 30, away from the corners.
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 10, 20, 11, 30, kBlue, 8));

    CZyRoundRectPath filled;
    filled.SetAttribute("bdrawbg", "1", FALSE);
    filled.SetAttribute("crbg", "00FF00", FALSE);
    filled.SetAttribute("crline", "0000FF", FALSE);
    PlaceAt(filled, RECT{10, 10, 50, 40});
    PaintOn(filled, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 15, 15, 45, 35, kGreen));

    // The reverse case: a background colour without "bdrawbg" does not fill either. Both
    // attributes are needed.
    CZyRoundRectPath unfilled;
    unfilled.SetAttribute("crbg", "00FF00", FALSE);
    PlaceAt(unfilled, RECT{10, 10, 50, 40});
    PaintOn(unfilled, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 15, 15, 45, 35, kWhite));
}

// Radii and outline widths past half the box draw as half the box: hostile layout
// values neither overflow nor make the path drawing crawl.
TEST(ExtensionShapes, HugeRadiiAndOutlinesDrawAsHalfTheBox) {
    // FitToBox cuts a length to half the side, rounded down: 21 in a side of 40 gives 20, and the
    // largest int in a side of 41 also gives 20. Negative lengths, and sides of zero or less, give
    // 0.
    struct Case {
        int length, side, fitted;
    } cases[] = {{8, 40, 8}, {20, 40, 20}, {21, 40, 20}, {2147483647, 41, 20}, {-5, 40, 0}, {5, 0, 0}, {5, -9, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.fitted, ZyControlPaint::FitToBox(c.length, c.side)) << c.length << " " << c.side;

    EnsureGdiplus();
    // Returns the canvas by unique_ptr so that two finished pictures can be held and compared side
    // by side.
    auto paint = [](const char* width, const char* height, const char* line) {
        auto canvas = std::make_unique<PixelCanvas>(60, 50);
        CZyRoundRectPath shape;
        shape.SetAttribute("bdrawbg", "1", FALSE);
        shape.SetAttribute("crbg", "00FF00", FALSE);
        shape.SetAttribute("crline", "0000FF", FALSE);
        shape.SetAttribute("rndwidth", width, FALSE);
        shape.SetAttribute("rndheight", height, FALSE);
        shape.SetAttribute("linesize", line, FALSE);
        PlaceAt(shape, RECT{10, 10, 50, 40});
        PaintOn(shape, *canvas);
        return canvas;
    };
    // These digits do not fit a 32-bit int. However the attributes read them, the picture must
    // come out as the one with half-box values.
    auto huge = paint("99999999999", "99999999999", "99999999999");
    // Half of 40 is 20 for the horizontal radius and half of 30 is 15 for the vertical one. The
    // outline is held to 15, half of the shorter side.
    auto half = paint("20", "15", "15");  // the box is 40 x 30
    // ASSERT stops at the first differing pixel, which keeps one wrong shape from reporting
    // thousands of failures.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(half->At(x, y), huge->At(x, y)) << x << "," << y;
}

// How far a shape's drawn part reaches past the clip box: twice the radii and the outline,
// cut where huge sizes (which "layout_width" and "layout_height" do not cut) give radii
// near half the int range; the sum wrapped negative and the shape was not drawn at all.
TEST(ExtensionShapes, ShapesOfHugeSizeAndRadiiDrawTheirVisiblePart) {
    const struct {
        int rx, ry, line, margin;
    } margins[] = {{0, 0, 0, 2},
                   {8, 8, 3, 40},
                   {8000, 8000, 192, 32386},
                   {1073741823, 1073741823, 0, ZyControlPaint::kMaxShapeMargin},
                   {1000000000, 1000000000, 1000000000, ZyControlPaint::kMaxShapeMargin}};
    for (const auto& m : margins)
        EXPECT_EQ(m.margin, ZyControlPaint::ShapeMargin(m.rx, m.ry, m.line)) << m.rx << " " << m.ry << " " << m.line;

    EnsureGdiplus();
    const char* const tags[] = {"rundrect", "rundrectpath", "roundrectdlgbtn"};
    for (const char* tag : tags) {
        PixelCanvas canvas(60, 50);
        std::unique_ptr<CZyWindow> shape = Create(tag);
        // The radii are again more than an int holds, so they end up near half of the huge box set
        // below.
        for (const char* name : {"rndwidth", "rndheight"}) shape->SetAttribute(name, "99999999999", FALSE);
        shape->SetAttribute("crbg", "00FF00", FALSE);
        // rundrect answers E_FAIL to "bdrawbg", but results are ignored here so that one attribute
        // list serves the three tags.
        shape->SetAttribute("bdrawbg", "1", FALSE);
        // Two thousand million pixels square around the canvas: it lies deep inside.
        PlaceAt(*shape, RECT{-1000000000, -1000000000, 1000000000, 1000000000});
        // The box sides are 2 000 000 000 long, just under the int limit of 2 147 483 647, so the
        // width itself still fits and the sums built on it are what is tested.
        PaintOn(*shape, canvas);
        EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 0, 60, 50, kGreen)) << tag;
    }
}

// A shape reaching far beyond the surface is drawn on its part near the surface: the
// same pixels as a shape whose off-surface side is close by (the path drawing crawled
// for coordinates far off the surface).
TEST(ExtensionShapes, ShapesReachingFarOffTheSurfaceDrawTheSameVisiblePart) {
    EnsureGdiplus();
    // The two boxes share their top right corner at (50, 10). Their left and bottom sides lie
    // outside the 60 x 50 canvas in both cases, so the visible pixels must agree.
    auto paint = [](RECT rect) {
        auto canvas = std::make_unique<PixelCanvas>(60, 50);
        CZyRoundRectPath shape;
        shape.SetAttribute("bdrawbg", "1", FALSE);
        shape.SetAttribute("crbg", "00FF00", FALSE);
        shape.SetAttribute("crline", "0000FF", FALSE);
        shape.SetAttribute("linesize", "3", FALSE);
        for (const char* name : {"rndwidth", "rndheight"}) shape.SetAttribute(name, "8", FALSE);
        PlaceAt(shape, rect);
        PaintOn(shape, *canvas);
        return canvas;
    };
    auto distant = paint(RECT{-100000, 10, 50, 99990});
    auto nearby = paint(RECT{-60, 10, 50, 110});
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(nearby->At(x, y), distant->At(x, y)) << x << "," << y;
    // Two blank pictures would also be equal, so this makes sure the fill was really drawn.
    EXPECT_EQ("", CheckBlockRgb(distant->Bitmap(), 0, 20, 40, 50, kGreen));
}

// Rounded figures are straight lines only, from the arcs' box edge to edge, however large
// or far from the origin: GDI+ never cuts a curve, which (Wine's) does with float products
// that lose their precision a few thousand pixels out, recursing until the stack overflows.
TEST(ExtensionShapes, RoundedFiguresAreLinesAlongTheirArcsWhereverTheyAre) {
    // The boxes cover an ordinary shape, one wide enough to reach across a large surface, a circle
    // around the origin with radius 100 000, a tiny 3 x 2 box, and an ellipse whose radii are half
    // of its box.
    struct Case {
        RECT arcs;
        int rx, ry;
    } cases[] = {{{10, 10, 49, 39}, 8, 8},
                 {{-68, 4040, 8182, 4131}, 16, 16},
                 {{-100000, -100000, 100000, 100000}, 100000, 100000},
                 {{8000, 4000, 8003, 4002}, 1, 1},
                 {{0, 0, 8192, 4096}, 4096, 2048}};
    for (const Case& c : cases) {
        Gdiplus::GraphicsPath path;
        ZyControlPaint::AddRoundedFigure(&path, c.arcs, c.rx, c.ry);
        const INT count = path.GetPointCount();
        ASSERT_GE(count, 8) << c.rx;
        // At least 8 points in total, and no more than 257 for each of the four corners, so the
        // point count stays bounded even at a radius of 100 000.
        ASSERT_LE(count, 4 * 257) << c.rx;
        std::vector<Gdiplus::PointF> points(count);
        std::vector<BYTE> types(count);
        path.GetPathPoints(points.data(), count);
        path.GetPathTypes(types.data(), count);
        float left = points[0].X, right = left, top = points[0].Y, bottom = top;
        for (INT i = 0; i < count; ++i) {
            // The first point opens the figure and the others must be line points; a Bezier point
            // would carry another type. The mask removes flags such as the closing one before the
            // comparison.
            const int expected = i ? Gdiplus::PathPointTypeLine : Gdiplus::PathPointTypeStart;
            EXPECT_EQ(expected, types[i] & Gdiplus::PathPointTypePathTypeMask) << c.rx << " point " << i;
            // Collects the bounding box of the points, which must meet the four sides of the arcs'
            // box.
            left = std::min(left, points[i].X), right = std::max(right, points[i].X);
            top = std::min(top, points[i].Y), bottom = std::max(bottom, points[i].Y);
        }
        // The last point has to close the figure, or an outline would leave a gap there.
        EXPECT_TRUE(types[count - 1] & Gdiplus::PathPointTypeCloseSubpath) << c.rx;
        // Floats get coarser away from zero, so the tolerance grows with the distance: about 0.01
        // for a left side of 10 and 0.01 * (1 + 100) = 1.01 for one of -100 000.
        const float slack = 0.01f * (1 + std::abs(static_cast<float>(c.arcs.left)) / 1000);
        EXPECT_NEAR(c.arcs.left, left, slack) << c.rx;
        EXPECT_NEAR(c.arcs.right, right, slack) << c.rx;
        EXPECT_NEAR(c.arcs.top, top, slack) << c.rx;
        EXPECT_NEAR(c.arcs.bottom, bottom, slack) << c.rx;
    }
}

// An outlined rounded shape over 100 000 pixels wide near the bottom right of the largest
// window surface shows there what a small one shows on a small surface: the top edge, the
// right corner and edge of the outline, the fill. Painting it overflowed the stack inside
// GDI+ (the program ended), so a return of the mend would fail here.
TEST(ExtensionShapes, OutlinedShapesFarWiderThanTheSurfaceShowTheirVisiblePartAsSmallOnes) {
    EnsureGdiplus();
    struct Shape {
        const char* tag;
        std::vector<std::pair<const char*, const char*>> attributes;
    };
    // Three variants: the button with its own colour attribute, a path with outline and fill, and
    // a path with unequal radii, a thicker outline and no fill.
    const Shape shapes[] = {
        {"roundrectdlgbtn", {{"rndwidth", "16"}, {"rndheight", "16"}, {"linecolor", "FF0000FF"}}},
        {"rundrectpath",
         {{"rndwidth", "16"}, {"rndheight", "16"}, {"crline", "0000FF"}, {"bdrawbg", "1"}, {"crbg", "00FF00"}}},
        {"rundrectpath", {{"rndwidth", "16"}, {"rndheight", "9"}, {"crline", "0000FF"}, {"linesize", "3"}}},
    };
    // The visible window: the bottom right 200 x 120 pixels of an 8192 x 4096 surface.
    const int kWidth = 200, kHeight = 120, kLeft = 8192 - kWidth, kTop = 4096 - kHeight;
    // The large surface takes 128 MiB at four bytes a pixel, so it is made once and PaintOn clears
    // it for each shape. The compared window starts at column 8192 - 200 = 7992 and row 4096 - 120
    // = 3976.
    PixelCanvas large(8192, 4096);
    PixelCanvas small(kWidth, kHeight);
    for (const Shape& shape : shapes) {
        std::unique_ptr<CZyWindow> wide = Create(shape.tag), reference = Create(shape.tag);
        for (const auto& a : shape.attributes) {
            wide->SetAttribute(a.first, a.second, FALSE);
            reference->SetAttribute(a.first, a.second, FALSE);
        }
        // Top edge 56 pixels above the surface's bottom, right edge 10 pixels from its right.
        PlaceAt(*wide, RECT{-100000, 4040, 8182, 4131});
        // The same box moved into window coordinates: top 4040 - 3976 = 64, right 8182 - 7992 =
        // 190, bottom 155. The left side at -100 and the bottom lie outside the small canvas, as
        // they lie outside the window on the large one.
        PlaceAt(*reference, RECT{-100, 4040 - kTop, 8182 - kLeft, 4131 - kTop});
        PaintOn(*wide, large);
        PaintOn(*reference, small);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(small.At(x, y), large.At(kLeft + x, kTop + y)) << shape.tag << " " << x << "," << y;
        // The outline is there, and runs on along the top edge across the surface.
        EXPECT_NE(kWhite, small.At(100, 4040 - kTop)) << shape.tag;
        // Column 100 of the large surface is far left of the compared window, so this catches an
        // outline drawn just near the right corner.
        EXPECT_EQ(small.At(100, 4040 - kTop), large.At(100, 4040)) << shape.tag;
        // Ten rows above the shape's top edge the surface must be untouched.
        EXPECT_EQ(kWhite, large.At(100, 4030)) << shape.tag;
    }
}

// A 20 x 20 skin of three opaque column bands: red [0, 5), green [5, 15), blue [15, 20).
class BandSkin : public CZySkinBase {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "bands"; }
    // Draws nothing, so the bands can reach the canvas through DrawRect alone.
    void Draw(HDC, int, int, int, int, int) override {}
    bool IsSingleState() override { return true; }
    bool EnsureLoaded() override { return true; }
    SIZE GetSkinSize() override { return SIZE{20, 20}; }
    // Writes the bands into the bitmap selected in the DC and ignores the source rectangle.
    // Destination columns stand for skin columns, so the bands are right when the skin is drawn
    // with its left edge at column 0.
    void DrawRect(HDC dc, const RECT& destination, const RECT&) override {
        DIBSECTION dib = {};
        HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
        // A bitmap that is not a DIB section has no reachable bits, and then nothing is drawn.
        if (!GetObjectW(bitmap, sizeof(dib), &dib) || !dib.dsBm.bmBits) return;
        // Pending GDI calls must land before the direct writes, or they could later cover them.
        GdiFlush();
        DWORD* bits = static_cast<DWORD*>(dib.dsBm.bmBits);
        const int width = dib.dsBm.bmWidth, height = dib.dsBm.bmHeight;
        // Rows are taken as stored bottom up, 32 bits a pixel: with a height of 20, row 0 goes to
        // memory row 19. The loops stop at the bitmap's right and bottom edges.
        for (int y = destination.top; y < destination.bottom && y < height; ++y)
            for (int x = destination.left; x < destination.right && x < width; ++x)
                bits[(height - 1 - y) * width + x] = x < 5 ? kRed : x < 15 ? kGreen : kBlue;
    }
};

// Sets the margins for the left and right sides; top and bottom keep their defaults. The skin is
// given by name, so "bands" has to be in the skin table when the element is painted.
std::unique_ptr<CZyExpendImg> MakeExpendImg(RECT rect, int margin, bool stretch) {
    std::unique_ptr<CZyExpendImg> element(new CZyExpendImg);
    element->SetAttribute("skin", "bands", FALSE);
    const std::string m = std::to_string(margin);
    for (const char* side : {"margin_left", "margin_right"}) element->SetAttribute(side, m.c_str(), FALSE);
    element->SetAttribute("stretch", stretch ? "1" : "0", FALSE);
    PlaceAt(*element, rect);
    return element;
}

TEST(ExtensionShapes, ExpendImgKeepsItsMarginsAndStretchesOrCutsTheMiddle) {
    // The table is shared by the whole process, so skins of earlier tests are removed first.
    ZySkinTable::Instance().Clear();
    ZySkinTable::Instance().AddSkin("bands", new BandSkin);
    PixelCanvas canvas(80, 30);

    // The end bands keep their 5 columns, and the green middle, 10 columns in the skin, has to
    // cover the 60 - 5 - 5 = 50 columns between them.
    auto wide = MakeExpendImg(RECT{0, 0, 60, 20}, 5, false);
    PaintOn(*wide, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 5, 20, kRed));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 5, 0, 55, 20, kGreen));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 55, 0, 60, 20, kBlue));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 60, 0, 80, 30, kWhite));

    // Without margins the skin is cut to a smaller element, or shrunk with "stretch".
    auto cut = MakeExpendImg(RECT{0, 0, 10, 10}, 0, false);
    PaintOn(*cut, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 5, 10, kRed));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 5, 0, 10, 10, kGreen));
    auto shrunk = MakeExpendImg(RECT{0, 0, 10, 10}, 0, true);
    PaintOn(*shrunk, canvas);
    // Halving 20 columns to 10 puts the band borders at 2.5 and 7.5, where colours may mix. The
    // checks therefore cover columns 0 to 1 and 8 to 9 and skip the rest.
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 2, 10, kRed));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 8, 0, 10, 10, kBlue));

    // Margins wider than the element leave nothing to draw but must not fail.
    auto tight = MakeExpendImg(RECT{0, 0, 6, 6}, 15, false);
    // No pixels are checked; the case passes when painting returns.
    PaintOn(*tight, canvas);

    auto clear = MakeExpendImg(RECT{0, 0, 60, 20}, 5, false);
    clear->SetAttribute("skinalpha", "0", FALSE);
    PaintOn(*clear, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 80, 30, kWhite));
    clear->SetAttribute("skin", "no such skin", FALSE);
    // Opacity goes back to full so that the missing skin is the one reason left for an empty
    // canvas.
    clear->SetAttribute("skinalpha", "255", FALSE);
    PaintOn(*clear, canvas);
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 80, 30, kWhite));
}

// Rectangles are compared as text, which lets a failed check show their coordinates.
std::string Str(const RECT& r) { return containers_test::Str(r); }

TEST(ExtensionShapes, ImageEx2TakesTheFrameFromItsTopRow) {
    CZyImageEx2 image;
    // Frames lie side by side: frame 2 of width 20 starts at column 40. With "topdraw" 10, rows 10
    // to 30 remain, so 20 x 20 pixels go to the element's top left corner without filling the 100
    // x 100 box.
    image.SetAttribute("sub", "2", FALSE);
    image.SetAttribute("topdraw", "10", FALSE);
    PlaceAt(image, RECT{0, 0, 100, 100});
    RECT source, destination;
    image.PaintRects(SIZE{20, 30}, &source, &destination);
    EXPECT_EQ(Str(RECT{40, 10, 60, 30}), Str(source));
    EXPECT_EQ(Str(RECT{0, 0, 20, 20}), Str(destination));

    // A box of 10 x 5 is smaller than the frame, so without "stretch" the source is cut to the
    // same 10 x 5 pixels.
    PlaceAt(image, RECT{5, 5, 15, 10});
    image.PaintRects(SIZE{20, 30}, &source, &destination);
    EXPECT_EQ(Str(RECT{40, 10, 50, 15}), Str(source));
    EXPECT_EQ(Str(RECT{5, 5, 15, 10}), Str(destination));

    // With "stretch" the source is the full 20 x 20 part again, and it is squeezed into the 10 x 5
    // box.
    image.SetAttribute("stretch", "1", FALSE);
    image.PaintRects(SIZE{20, 30}, &source, &destination);
    EXPECT_EQ(Str(RECT{40, 10, 60, 30}), Str(source));
    EXPECT_EQ(Str(RECT{5, 5, 15, 10}), Str(destination));

    // A first row past the skin's height takes nothing.
    image.SetAttribute("stretch", "0", FALSE);
    // Row 99 is beyond the skin's 30 rows; the height must come out as 0, not as a negative
    // number.
    image.SetAttribute("topdraw", "99", FALSE);
    image.PaintRects(SIZE{20, 30}, &source, &destination);
    EXPECT_EQ(0, destination.bottom - destination.top);
}

TEST(ExtensionShapes, ImageEx2MeasuresAsItsSkin) {
    UseSkins({"frame"}, SIZE{20, 30});
    CZyImageEx2 image;
    image.SetAttribute("skin", "frame", FALSE);
    SIZE size = {0, 0};
    // The handler writes the skin's size through the pointer passed as LPARAM and answers 1.
    EXPECT_EQ(1, image.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size)));
    EXPECT_EQ(20, size.cx);
    EXPECT_EQ(30, size.cy);
    // A name without a skin gives the answer 0, which tells the caller that no size was measured.
    image.SetAttribute("skin", "none", FALSE);
    EXPECT_EQ(0, image.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size)));
}

TEST(ExtensionShapes, LineExDrawsFromTopLeftToBottomRight) {
    EnsureGdiplus();
    PixelCanvas canvas(130, 20);
    CZyLineEx line;
    line.SetAttribute("crbg", "00FF00", FALSE);
    // The box is 100 wide and 1 high, so the line drops by one pixel along its way.
    PlaceAt(line, RECT{10, 10, 110, 11});
    // Painted by message and not by PaintOn, so the canvas is not filled with white first. That is
    // why untouched pixels are expected to be 0 below.
    line.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    GdiFlush();
    // The slope and smoothing may move the line between rows, so one exactly green pixel in rows 9
    // to 12 is enough for a column. Two columns at each end are left out.
    for (int x = 12; x < 108; ++x) {
        bool green = false;
        for (int y = 9; y <= 12; ++y) green = green || canvas.At(x, y) == kGreen;
        EXPECT_TRUE(green) << "column " << x;
    }
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 130, 8, 0));
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 112, 0, 130, 20, 0));

    // Without a colour the line is white.
    CZyLineEx plain;
    // A box without height gives a level line, and row 15 is clear of the green line drawn before.
    PlaceAt(plain, RECT{0, 15, 130, 15});
    plain.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    GdiFlush();
    EXPECT_EQ(kWhite, canvas.At(60, 15));
}

TEST(ExtensionShapes, DialogButtonEx2DrawsItsStyleSkinByState) {
    // The returned skins record their draw calls, so this test looks at what was requested and not
    // at pixels.
    std::vector<ControlTestSkin*> skins = UseSkins({"fourstate"}, SIZE{10, 10});
    UseStyles("<style><class name=\"btn\" skin=\"fourstate\"/><class name=\"plainbtn\"/></style>");
    CZyDlgBtnEx2 button;
    button.SetAttribute("class", "btn", FALSE);
    PlaceAt(button, RECT{0, 0, 30, 20});
    PixelCanvas canvas(40, 30);
    struct StateCase {
        DWORD state;
        int index;
    };
    // Skin pictures by state: 0 normal, 1 hover, 2 pushed, 3 disabled. The combined cases show
    // that pushed and disabled each win over hover.
    const StateCase cases[] = {{0, 0},
                               {CZyWindow::kStateHover, 1},
                               {CZyWindow::kStateHover | CZyWindow::kStatePushed, 2},
                               {CZyWindow::kStateHover | CZyWindow::kStateDisabled, 3}};
    for (const StateCase& c : cases) {
        // Sets the wanted flags and removes the others, so no state is carried over from the case
        // before.
        button.ModifyState(c.state, ~c.state);
        // Emptying the record makes the count of 1 below stand for this paint alone.
        skins[0]->draws.clear();
        button.PaintBackground(canvas.Dc());
        ASSERT_EQ(1u, skins[0]->draws.size()) << c.state;
        EXPECT_EQ("drawex", skins[0]->draws[0].kind);
        EXPECT_EQ(c.index, skins[0]->draws[0].state) << c.state;
        EXPECT_EQ(Str(RECT{0, 0, 30, 20}), Str(skins[0]->draws[0].rect));
    }
    // Changing to a class without a skin must also drop the skin of the previous class.
    button.SetAttribute("class", "plainbtn", FALSE);
    skins[0]->draws.clear();
    button.PaintBackground(canvas.Dc());
    EXPECT_TRUE(skins[0]->draws.empty());
}

TEST(ExtensionShapes, CopyDcToBitmapCopiesTheArea) {
    PixelCanvas source(30, 30, kWhite);
    // The red block is as large as the target and starts at the copy's origin, so a copy shifted
    // by even one pixel would bring in white.
    FillBlock(source.Bitmap(), 5, 5, 15, 15, kRed);
    CZyBitmap target;
    ASSERT_TRUE(target.CreateDib(10, 10));
    EXPECT_TRUE(CopyDCToBitmap(target, 10, 10, source.Dc(), 5, 5));
    GdiFlush();
    EXPECT_EQ("", CheckBlockRgb(target, 0, 0, 10, 10, kRed));
    // A null target or a null source DC must be answered with FALSE.
    EXPECT_FALSE(CopyDCToBitmap(nullptr, 10, 10, source.Dc(), 0, 0));
    EXPECT_FALSE(CopyDCToBitmap(target, 10, 10, nullptr, 0, 0));
}

}  // namespace
