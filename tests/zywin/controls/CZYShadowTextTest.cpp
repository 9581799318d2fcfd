/*
 * Checks the glowing text at three levels: the drawing function, the element's measuring and
 * redraw answers, and its painting with and without hover. Painted results are judged by counting
 * pixels on a black canvas, where the text is pure red and the glow white, so blue gives the glow
 * away. Elements get their input as messages, with the DC or the SIZE to fill passed in the
 * message parameters, and styles must be loaded before the elements that name them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZYShadowText.h"
#include "zywin/controls/ZyGlowText.h"
#include "zywin/core/ZyFontPool.h"

namespace {

// Pixels whose blue channel shows the white glow under a pure red text on black.
int GlowPixels(PixelCanvas& canvas, int width, int height) {
    // The low byte is blue, which pure red text leaves at 0. Values up to 4 are not counted as
    // glow.
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) count += (canvas.At(x, y) & 0xFF) > 0x04 ? 1 : 0;
    return count;
}

int TextPixels(PixelCanvas& canvas, int width, int height) {
    // White glow has a red part too, so a count here proves text by itself only where GlowPixels
    // gives 0.
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) count += ((canvas.At(x, y) >> 16) & 0xFF) > 0x40 ? 1 : 0;
    return count;
}

struct TextCanvas {
    TextCanvas(int width, int height) : canvas(width, height, Argb(255, 0, 0, 0)) {
        EnsureGdiplus();
        SetTextColor(canvas.Dc(), RGB(255, 0, 0));
        SetBkMode(canvas.Dc(), TRANSPARENT);
        oldFont = SelectObject(canvas.Dc(), ZyFontPool::Instance().GetFont(0x0800, false));
    }
    // A destructor's body runs before the members are destroyed, so the DC still exists when the
    // old font goes back. The pool's font must not stay selected in a DC that is going away.
    ~TextCanvas() { SelectObject(canvas.Dc(), oldFont); }
    PixelCanvas canvas;
    HGDIOBJ oldFont;
};

TEST(DrawGlowText, GlowAroundTheTextOnlyWhenTheRectangleCanBeBlurred) {
    TextCanvas wide(120, 40);
    ASSERT_TRUE(DrawGlowText(wide.canvas.Dc(), CString(L"WWW"), RECT{0, 0, 120, 40}, DT_CENTER | DT_VCENTER, 0));
    EXPECT_GT(TextPixels(wide.canvas, 120, 40), 0);
    EXPECT_GT(GlowPixels(wide.canvas, 120, 40), 0);

    // Narrower than 6 pixels: the small bitmap has no pixels, only the text is drawn.
    TextCanvas narrow(5, 40);
    ASSERT_TRUE(DrawGlowText(narrow.canvas.Dc(), CString(L"W"), RECT{0, 0, 5, 40}, 0, 0));
    EXPECT_EQ(0, GlowPixels(narrow.canvas, 5, 40));

    TextCanvas none(10, 10);
    // A rectangle without width is reported as false, while one merely too narrow for glow still
    // succeeds.
    EXPECT_FALSE(DrawGlowText(none.canvas.Dc(), CString(L"W"), RECT{0, 0, 0, 10}, 0, 0));
}

TEST(CZYShadowText, TagAndStateRedraw) {
    std::unique_ptr<CZyWindow> made(CZYShadowText::NewIfTag("shadowtext"));
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("shadowtext", made->GetClassName());
    // The tag must match whole: one letter less, one character more and null all give no element.
    EXPECT_EQ(nullptr, CZYShadowText::NewIfTag("shadowtex"));
    EXPECT_EQ(nullptr, CZYShadowText::NewIfTag("shadowtext2"));
    EXPECT_EQ(nullptr, CZYShadowText::NewIfTag(nullptr));

    UseStyles("<style><class name=\"plain\" crtext=\"FF0000\"/><class name=\"hov\" crtext=\"FF0000\" crhover=\"00FF00\"/></style>");
    CZYShadowText glowing;
    // This style has no hover colour, so the glow alone makes a hover change worth a redraw. With
    // hovershadow="0" that reason goes, and only a style with crhover brings the redraw back.
    ASSERT_EQ(1, LoadFromXml(glowing, "<shadowtext class=\"plain\">a</shadowtext>"));
    EXPECT_TRUE(glowing.NeedsStateRedraw());
    CZYShadowText flat;
    ASSERT_EQ(1, LoadFromXml(flat, "<shadowtext class=\"plain\" hovershadow=\"0\">a</shadowtext>"));
    EXPECT_FALSE(flat.NeedsStateRedraw());
    CZYShadowText flatHover;
    ASSERT_EQ(1, LoadFromXml(flatHover, "<shadowtext class=\"hov\" hovershadow=\"0\">a</shadowtext>"));
    EXPECT_TRUE(flatHover.NeedsStateRedraw());
}

TEST(CZYShadowText, MeasureAddsRoomForTheGlowUnlessFullyPositioned) {
    UseStyles("<style><class name=\"plain\" crtext=\"FF0000\"/></style>");
    CZYShadowText two;
    ASSERT_EQ(1, LoadFromXml(two, "<shadowtext class=\"plain\" pos=\"0,0\">text</shadowtext>"));
    // The SIZE carries the room offered in and the measured size out. Both calls start from the
    // same 200 x 50, so the difference of 4 each way is the glow's room.
    SIZE withGlow = {200, 50};
    two.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&withGlow));
    SIZE plain = {200, 50};
    two.MeasureSize(1, &plain);
    EXPECT_EQ(plain.cx + 4, withGlow.cx);
    EXPECT_EQ(plain.cy + 4, withGlow.cy);

    CZYShadowText four;
    ASSERT_EQ(1, LoadFromXml(four, "<shadowtext class=\"plain\" pos=\"0,0,30,20\">text</shadowtext>"));
    SIZE size = {200, 50};
    four.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
    // Four coordinates fix the size: 30 - 0 by 20 - 0, with nothing added for the glow.
    EXPECT_EQ(30, size.cx);
    EXPECT_EQ(20, size.cy);
}

TEST(CZYShadowText, HoveredTextGlowsUnhoveredPaintsAsText) {
    UseStyles("<style><class name=\"plain\" crtext=\"FF0000\" textmode=\"25\"/></style>");
    CZYShadowText text;
    ASSERT_EQ(1, LoadFromXml(text, "<shadowtext class=\"plain\" font=\"0800\" pos=\"0,0,-0,-0\">WWW</shadowtext>"));
    text.SetRect(RECT{0, 0, 120, 40});
    TextCanvas plain(120, 40);
    text.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(plain.canvas.Dc()), 0);
    EXPECT_GT(TextPixels(plain.canvas, 120, 40), 0);
    EXPECT_EQ(0, GlowPixels(plain.canvas, 120, 40));

    text.ModifyState(CZyWindow::kStateHover, 0);
    // A new canvas, since the pixels of the unhovered painting would otherwise count here as well.
    TextCanvas hovered(120, 40);
    text.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(hovered.canvas.Dc()), 0);
    EXPECT_GT(GlowPixels(hovered.canvas, 120, 40), 0);
    EXPECT_GT(TextPixels(hovered.canvas, 120, 40), 0);

    CZYShadowText flat;
    ASSERT_EQ(1, LoadFromXml(flat, "<shadowtext class=\"plain\" font=\"0800\" hovershadow=\"0\" pos=\"0,0,-0,-0\">WWW</shadowtext>"));
    flat.SetRect(RECT{0, 0, 120, 40});
    flat.ModifyState(CZyWindow::kStateHover, 0);
    TextCanvas flatCanvas(120, 40);
    flat.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(flatCanvas.canvas.Dc()), 0);
    EXPECT_EQ(0, GlowPixels(flatCanvas.canvas, 120, 40));
}

}  // namespace
