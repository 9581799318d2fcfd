// Rich text 2 in a DPI-scaled control at 150 %: line spacing and "adjust" scale, offsets
// and the style margins do not. The DPI settings are read once per process, so the
// checks run in a copy of the program whose folder holds a debug DPI of 144.
#include <gtest/gtest.h>

#include "ChildSuite.h"
#include "ElementFixtures.h"
#include "zywin/controls/CZyRichText2Wnd.h"
#include "zywin/controls/CZyRichtextObj.h"
#include "zywin/core/DpiAwarenessMgr.h"

namespace {

TEST(RichText2Dpi, LineSpacingAndAdjustScaleOffsetsAndMarginsDoNot) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"data\\dpiconfig.ini",
                             "[basesetting]\r\ndebug=1\r\ndebugdpi=144\r\nsupportprocess=richtext2_dpi\r\n"));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"richtext2_dpi.exe", "DISABLED_InChildRichText2Dpi.*"));
}

const RichRectF& FirstFragment(const CZyRichText2Wnd& rt, size_t index) {
    return dynamic_cast<CZyRichtextObj&>(*rt.Objects().at(index)).Fragments().at(0)->Rect();
}

TEST(DISABLED_InChildRichText2Dpi, ScaledLines) {
    ASSERT_TRUE(DpiAwarenessMgr::Instance().IsEnabled());
    ASSERT_FLOAT_EQ(1.5f, DpiAwarenessMgr::Instance().GetScale());
    UseStyles("<style><class name=\"rtm\" linespacing=\"20\" x-margin=\"5\" y-margin=\"3\"/></style>");
    for (bool scaled : {true, false}) {
        SCOPED_TRACE(scaled ? "scaled" : "not scaled");
        CZyRichText2Wnd rt;
        rt.SetDpiScaled(scaled);
        ASSERT_EQ(1, LoadFromXml(rt, "<richtext2 class=\"rtm\"><text>a</text><break/><text adjust=\"2\">a</text>"
                                     "<offset length=\"10\"/><text>b</text></richtext2>"));
        rt.SetRect(RECT{20, 10, 400, 300});
        HDC screen = GetDC(nullptr);
        rt.CalcLayout(screen);
        ReleaseDC(nullptr, screen);
        const RichRectF& first = FirstFragment(rt, 0);
        const RichRectF& adjusted = FirstFragment(rt, 2);
        const RichRectF& afterOffset = FirstFragment(rt, 4);
        EXPECT_EQ(25.0f, first.left);
        EXPECT_EQ(scaled ? 30.0f + 3.0f : 20.0f + 2.0f, adjusted.bottom - first.bottom);
        EXPECT_EQ(adjusted.right + 10.0f, afterOffset.left);
        EXPECT_EQ(scaled ? 13.0f + 30.0f : 13.0f + 20.0f, first.bottom) << "bottom-aligned in its first line";
    }
}

}  // namespace
