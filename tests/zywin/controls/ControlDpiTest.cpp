/*
 * Checks which lengths grow with the DPI setting and which stay as the layout gives them. The
 * first test writes a configuration, starts a copy of the test program and expects exit code 0
 * from it; the suite with the DISABLED_ prefix holds the real checks and is meant for that copy.
 * Expected sizes come from the same DPI manager the controls use, so rounding need not be repeated
 * here.
 */
#include <gtest/gtest.h>

#include "ChildSuite.h"
#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyCheckBox.h"
#include "zywin/controls/CZyImageWnd.h"
#include "zywin/controls/CZyLine.h"
#include "zywin/controls/CZyRadioBox.h"
#include "zywin/controls/CZySkinBtnWnd.h"
#include "zywin/core/DpiAwarenessMgr.h"

namespace {

// The DPI settings are read once per process: these run in a copy of the program whose
// folder holds a debug DPI of 144 (scale 1.5).
TEST(ControlDpi, LengthsScaleOnlyInScaledElements) {
    ProgramFolder folder;
    // The process named in supportprocess is the copy's file name without its extension, so the
    // two names must be changed together.
    ASSERT_TRUE(folder.Write(L"data\\dpiconfig.ini",
                             "[basesetting]\r\ndebug=1\r\ndebugdpi=144\r\nsupportprocess=zyctrl_dpi\r\n"));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zyctrl_dpi.exe", "DISABLED_InChildControlDpi.*"));
}

int Scaled(int length) { return DpiAwarenessMgr::Instance().Scale(length); }

TEST(DISABLED_InChildControlDpi, BoxesAndSkinSizes) {
    ASSERT_TRUE(DpiAwarenessMgr::Instance().IsEnabled());
    // Without this guard the size checks would pass even if nothing was scaled, since 13 would
    // equal 13.
    ASSERT_NE(13, Scaled(13));
    auto skins = UseSkins({"cmn_checkbox", "cmn_radio", "pic"}, SIZE{20, 10});
    PixelCanvas canvas(100, 60);

    CZyCheckBox check;
    check.SetDpiScaled(true);
    LoadFromXml(check, "<check checkbox_size=\"13\"/>");
    check.SetRect(RECT{0, 0, 80, 40});
    check.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    // The record is copied because later paints add to the same list. Sizes are taken as
    // differences, so the centring of the box does not matter.
    const RECT box = skins[0]->draws.back().rect;
    EXPECT_EQ(Scaled(13), box.right - box.left);
    EXPECT_EQ(Scaled(13), box.bottom - box.top);
    EXPECT_TRUE(skins[0]->draws.back().dpiScaled);
    SIZE size = {0, 0};
    check.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&size));
    EXPECT_GE(size.cy, Scaled(13));

    CZyRadioBox radio;
    radio.SetDpiScaled(true);
    LoadFromXml(radio, "<radio radiobox_size=\"12\"/>");
    radio.SetRect(RECT{0, 0, 80, 40});
    // The element starts at x 0, so the right edge equals the box width: 12 at a scale of 1.5 is
    // 18.
    EXPECT_EQ(Scaled(12), radio.BoxRect().right);

    // Image sizes scale with the element; the skin button scales both components.
    CZyImageWnd img;
    img.SetDpiScaled(true);
    LoadFromXml(img, "<img skin=\"pic\"/>");
    SIZE measured = {0, 0};
    img.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&measured));
    EXPECT_EQ(Scaled(20), measured.cx);
    EXPECT_EQ(Scaled(10), measured.cy);
    CZySkinBtnWnd button;
    button.SetDpiScaled(true);
    LoadFromXml(button, "<skinbtn skin=\"pic\"/>");
    measured = SIZE{0, 0};
    button.SendElementMessage(CZyWindow::kMsgMeasure, 0, reinterpret_cast<LPARAM>(&measured));
    EXPECT_EQ(Scaled(20), measured.cx);

    // An element without the DPI flag keeps the layout's lengths.
    CZyCheckBox plain;
    LoadFromXml(plain, "<check checkbox_size=\"13\"/>");
    plain.SetRect(RECT{0, 0, 80, 40});
    plain.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(13, skins[0]->draws.back().rect.right);
}

// Rows of column x painted in the colour, from the top.
int RowsOf(const PixelCanvas& canvas, int x, int height, DWORD rgb) {
    int rows = 0;
    for (int y = 0; y < height; ++y) rows += (canvas.At(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
    return rows;
}

// The pen is an exception to scaling: a width of 2 would become 3 at a scale of 1.5, but two rows
// are expected with and without the DPI flag.
TEST(DISABLED_InChildControlDpi, LinePenKeepsTheLayoutsWidth) {
    ASSERT_NE(2, Scaled(2));
    for (bool scaled : {true, false}) {
        PixelCanvas canvas(100, 20, Argb(255, 255, 255, 255));
        CZyLine line;
        line.SetDpiScaled(scaled);
        LoadFromXml(line, "<hr size=\"2\" crbg=\"FF0000\"/>");
        line.SetRect(RECT{0, 10, 100, 10});
        line.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
        // GDI may hold back drawing calls in a batch, so they are flushed before the pixels are
        // read.
        GdiFlush();
        EXPECT_EQ(2, RowsOf(canvas, 50, 20, 0xFF0000)) << (scaled ? "scaled" : "plain");
    }
}

}  // namespace
