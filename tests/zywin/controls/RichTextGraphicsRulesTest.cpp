// Rich text 2 drawing rules: colours and font by state for both back ends, where a
// measured text sits in its line box, and the GDI+ string format of a text mode.
#include <gtest/gtest.h>

#include "PixelCanvas.h"
#include "zywin/controls/CRichTextGdiPlusGraphics.h"
#include "zywin/controls/RichTextGraphicsRules.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyStyle.h"

// Disabled is tested before hover, so a disabled element under the mouse keeps the disabled text
// colour. Pushed counts as hover, and checked changes nothing. Each style field has its own value,
// so a wrong pick shows up in the failure message.
TEST(RichTextGraphicsRules, ColoursAndFontByState) {
    ZyStyle style;
    style.crText = 0x111111;
    style.crHover = 0x222222;
    style.crDisabled = 0x333333;
    style.crBg = 0x444444;
    style.crBgHover = 0x555555;
    style.font = 0x0200;
    style.hoverFont = 0x0204;
    const COLORREF none = CLR_INVALID;
    // The two back ends differ only in the background. GDI takes the hover background for hover
    // and the normal one for disabled, while GDI+ gets CLR_INVALID, meaning no background, in both
    // states. The disabled state yields font 0 instead of either font of the style.
    const struct {
        DWORD state;
        bool gdiplus;
        COLORREF text;
        WORD font;
        COLORREF background;
    } cases[] = {
        {0, false, 0x111111, 0x0200, 0x444444},
        {0, true, 0x111111, 0x0200, 0x444444},
        {CZyWindow::kStateHover, false, 0x222222, 0x0204, 0x555555},
        {CZyWindow::kStatePushed, false, 0x222222, 0x0204, 0x555555},
        {CZyWindow::kStateHover, true, 0x222222, 0x0204, none},
        {CZyWindow::kStateDisabled | CZyWindow::kStateHover, false, 0x333333, 0, 0x444444},
        {CZyWindow::kStateDisabled, true, 0x333333, 0, none},
        {CZyWindow::kStateChecked, false, 0x111111, 0x0200, 0x444444},
    };
    for (const auto& c : cases) {
        const RichTextGraphicsRules::Pick pick = RichTextGraphicsRules::PickFor(style, c.state, c.gdiplus);
        EXPECT_EQ(c.text, pick.text) << c.state << c.gdiplus;
        EXPECT_EQ(c.font, pick.font) << c.state << c.gdiplus;
        EXPECT_EQ(c.background, pick.background) << c.state << c.gdiplus;
    }
    // Unset hover colours fall back to the normal ones.
    ZyStyle plain;
    // Only the normal colours are given here. The hover colours keep the defaults of ZyStyle,
    // which must count as unset.
    plain.crText = 0x010203;
    plain.crBg = 0x040506;
    // CLR_INVALID marks the disabled colour as unset, so the disabled text below takes crText,
    // 0x010203.
    plain.crDisabled = CLR_INVALID;
    const auto hover = RichTextGraphicsRules::PickFor(plain, CZyWindow::kStateHover, false);
    EXPECT_EQ(0x010203u, hover.text);
    EXPECT_EQ(0x040506u, hover.background);
    EXPECT_EQ(0u, hover.font);
    EXPECT_EQ(0x010203u, RichTextGraphicsRules::PickFor(plain, CZyWindow::kStateDisabled, false).text);
}

// FitBox shrinks or grows the line box to the measured text and places it by the vertical flags of
// the mode. The box is changed in place, so its old edges are the input.
TEST(RichTextGraphicsRules, MeasuredTextInItsLineBox) {
    // For DT_BOTTOM the free height goes above the text: 30 - 14 = 16. This flag wins when
    // DT_VCENTER is set too. Text of height 25 in a box of 20 has no free height, so the top stays
    // at 10 and the bottom moves down to 35, rather than the top going up to 5. With DT_VCENTER
    // the GDI+ box differs from the GDI one only at the top, 11.5 instead of 12, which makes it
    // 15.5 high.
    const struct {
        float top, bottom;  // the box before
        float height;       // the text's
        UINT mode;
        bool gdiplus;
        float wantTop, wantBottom;
    } cases[] = {
        {10, 30, 14, DT_BOTTOM, false, 16, 30},
        {10, 30, 14, DT_BOTTOM | DT_VCENTER, true, 16, 30},
        {10, 30, 15, DT_VCENTER, false, 12, 27},        // half of 5 truncated to 2
        {10, 30, 15, DT_VCENTER, true, 11.5f, 27.0f},   // widened by half a pixel
        {10, 30, 14, DT_TOP, false, 10, 24},
        {10, 30, 25, DT_BOTTOM, false, 10, 35},         // higher than the box
        {10, 10, 14, DT_BOTTOM, false, 10, 24},         // no box height
    };
    for (const auto& c : cases) {
        // A new box for each row is needed because FitBox overwrites the edges it reads.
        RichRectF box;
        box.left = 5;
        box.top = c.top;
        box.right = 100;
        box.bottom = c.bottom;
        RichTextGraphicsRules::FitBox(&box, 40, c.height, c.mode, c.gdiplus);
        // The width always follows the text: left 5 plus 40 gives 45, whatever the old right edge
        // of 100 was.
        EXPECT_EQ(45.0f, box.right);
        EXPECT_FLOAT_EQ(c.wantTop, box.top) << c.mode << c.gdiplus << c.height;
        EXPECT_FLOAT_EQ(c.wantBottom, box.bottom) << c.mode << c.gdiplus << c.height;
    }
}

// Translates DrawText flags into a GDI+ string format. If several ellipsis flags are set, path
// wins over word and word over character, and without one the trimming is by character.
TEST(RichTextGraphicsRules, GdiplusFormatOfTextModes) {
    // GDI+ must be started before the first StringFormat is constructed, or the object is not
    // usable.
    EnsureGdiplus();
    // The line limit flag is expected only in the row that has DT_SINGLELINE. A mode of 0 gives
    // near alignment in both directions, which is top left for text read from left to right.
    const struct {
        UINT mode;
        Gdiplus::StringAlignment alignment, lineAlignment;
        bool lineLimit;
        Gdiplus::StringTrimming trimming;
    } cases[] = {
        {0, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentNear, false, Gdiplus::StringTrimmingCharacter},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter, true,
         Gdiplus::StringTrimmingCharacter},
        {DT_END_ELLIPSIS, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentNear, false,
         Gdiplus::StringTrimmingEllipsisCharacter},
        {DT_END_ELLIPSIS | DT_WORD_ELLIPSIS, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentNear, false,
         Gdiplus::StringTrimmingEllipsisWord},
        {DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS, Gdiplus::StringAlignmentNear,
         Gdiplus::StringAlignmentNear, false, Gdiplus::StringTrimmingEllipsisPath},
    };
    for (const auto& c : cases) {
        // A new format for each row keeps the settings of one mode from carrying over to the next.
        Gdiplus::StringFormat format;
        CRichTextGdiPlusGraphics::ApplyTextMode(format, c.mode);
        EXPECT_EQ(c.alignment, format.GetAlignment()) << c.mode;
        EXPECT_EQ(c.lineAlignment, format.GetLineAlignment()) << c.mode;
        // The flags are a bit mask, so only the line limit bit is compared and other bits may be
        // set.
        EXPECT_EQ(c.lineLimit, (format.GetFormatFlags() & Gdiplus::StringFormatFlagsLineLimit) != 0) << c.mode;
        EXPECT_EQ(c.trimming, format.GetTrimming()) << c.mode;
    }
}
