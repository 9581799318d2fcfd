#include <gtest/gtest.h>

#include "ChildSuite.h"
#include "ContainerFixtures.h"
#include "ControlTestSupport.h"
#include "PixelCanvas.h"
#include "zywin/controls/CZyTabCtrl.h"
#include "zywin/core/DpiAwarenessMgr.h"

using namespace containers_test;

namespace {

// The DPI settings are read once per process: a copy of the program whose folder holds
// a debug DPI of 144 (scale 1.5) runs the child suite.
TEST(TabCtrlDpi, TabLengthsScaleInScaledElementsOnly) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"data\\dpiconfig.ini",
                             "[basesetting]\r\ndebug=1\r\ndebugdpi=144\r\nsupportprocess=zyctrl_tabdpi\r\n"));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zyctrl_tabdpi.exe", "DISABLED_InChildTabDpi.*"));
}

int Scaled(int length) { return DpiAwarenessMgr::Instance().Scale(length); }

TEST(DISABLED_InChildTabDpi, SizesAndOffsets) {
    ASSERT_TRUE(DpiAwarenessMgr::Instance().IsEnabled());
    ASSERT_NE(40, Scaled(40));
    auto skins = UseSkins({"tab", "icon"}, SIZE{8, 6});
    const char kXml[] = "<tabctrl tabskin=\"tab\" iconskin=\"icon\" tabwidth=\"40\" tabheight=\"20\" "
                        "icon-x=\"4\" icon-y=\"2\" tabpos=\"10\"><tab/><tab/></tabctrl>";

    CZyTabCtrl scaled;
    scaled.SetDpiScaled(true);
    ASSERT_EQ(1, LoadFromXml(scaled, kXml));
    PlaceAt(scaled, RECT{0, 0, 300, 200});
    RECT r;
    ASSERT_TRUE(scaled.GetTabRect(1, &r));
    // Tab size and icon offsets scale; "tabpos" is taken as given.
    EXPECT_EQ("" + Str(RECT{10 + Scaled(40), 0, 10 + 2 * Scaled(40), Scaled(20)}), Str(r));
    EXPECT_EQ(Scaled(20), scaled.GetFrameRect().top);
    const RECT icon = scaled.GetIconRect(r);
    EXPECT_EQ(r.left + Scaled(4), icon.left);
    EXPECT_EQ(Scaled(8), icon.right - icon.left);  // the icon skin's size, scaled

    CZyTabCtrl plain;
    ASSERT_EQ(1, LoadFromXml(plain, kXml));
    PlaceAt(plain, RECT{0, 0, 300, 200});
    ASSERT_TRUE(plain.GetTabRect(1, &r));
    EXPECT_EQ("50,0,90,20", Str(r));
    EXPECT_EQ(8, plain.GetIconRect(r).right - plain.GetIconRect(r).left);
}

}  // namespace
