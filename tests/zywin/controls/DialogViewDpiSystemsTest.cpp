// The main window's layout (930 x 580, DPI-aware) made on a DPI-unaware thread at 150 % on
// a 1920 x 1080 screen, on each Windows version the product supports, through the DPI
// manager's user32 table: every window is made in the units its bound and centring were
// read in, and the window lands whole and centred in the work area.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ChildSuite.h"
#include "DialogViewFixtures.h"
#include "FakeDpiSystem.h"

namespace {

const INT_PTR kUnaware = -1, kPerMonitor = -3, kPerMonitorV2 = -4;

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// Scaling on in mode 2, as the product ships it, for the copy "zyctrl_dpisys.exe".
int RunOnVersion(const std::string& suite) {
    ProgramFolder folder;
    if (!folder.Write(L"data\\dpiconfig.ini", "[basesetting]\r\nswitch=1\r\nmode=2\r\nsupportprocess=zyctrl_dpisys\r\n"))
        return -1;
    return RunSuiteInCopy(folder, L"zyctrl_dpisys.exe", "DISABLED_InChildDpiSystem" + suite + ".*");
}

// Makes the window as DoModal does before showing it (made, then centred) and checks it.
void ExpectMadeWholeAndCentred(FakeDpiSystem::Version version, INT_PTR expectedContext) {
    FakeDpiSystem::Install(version);
    TestDialog dialog(kViewLayout);
    ASSERT_TRUE(dialog.LoadLayoutXml("<layer width='930' height='580' dpiaware='1'><body/></layer>"));
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    dialog.CenterWindow(nullptr);
    const FakeDpiSystem::Made* made = FakeDpiSystem::Find(dialog.m_hWnd);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(FakeDpiSystem::Text(expectedContext), FakeDpiSystem::Text(made->context)) << "the context it is made in";
    // Every window (the DPI probe, the dialog, its shadow and tooltip) and every reading of
    // the screens in the dialog's units.
    for (const FakeDpiSystem::Made& other : FakeDpiSystem::Windows())
        EXPECT_EQ(FakeDpiSystem::IsPhysical(made->context), FakeDpiSystem::IsPhysical(other.context))
            << "a window made " << FakeDpiSystem::Text(other.context) << " beside the dialog made "
            << FakeDpiSystem::Text(made->context);
    ASSERT_FALSE(FakeDpiSystem::Reads().empty());
    for (INT_PTR read : FakeDpiSystem::Reads())
        EXPECT_EQ(FakeDpiSystem::IsPhysical(made->context), FakeDpiSystem::IsPhysical(read))
            << "the screens read " << FakeDpiSystem::Text(read) << " for a dialog made "
            << FakeDpiSystem::Text(made->context);
    RECT now = {};
    dialog.GetWindowRect(&now);
    EXPECT_EQ(Text(made->rect), Text(now)) << "never moved after it was made";

    const RECT shown = FakeDpiSystem::Physical(made->rect, made->context);
    const RECT& work = FakeDpiSystem::kPhysicalWorkArea;
    EXPECT_EQ("1395x870", Text(shown).substr(Text(shown).find(' ') + 1)) << "930 x 580 at 150 %, " << Text(shown);
    EXPECT_TRUE(shown.left >= work.left && shown.top >= work.top && shown.right <= work.right &&
                shown.bottom <= work.bottom)
        << "whole in the work area: " << Text(shown);
    EXPECT_LE(std::abs((shown.left - work.left) - (work.right - shown.right)), 1) << "centred: " << Text(shown);
    EXPECT_LE(std::abs((shown.top - work.top) - (work.bottom - shown.bottom)), 1) << "centred: " << Text(shown);
    dialog.DestroyWindow();
}

}  // namespace

// Windows 7 and 8.1 have no thread awareness function: scaling in mode 2 is off, and the
// window is made in the thread's own logical pixels, which the system shows scaled.
// Windows 10 before the Creators Update refuses v2: per-monitor awareness stands in for
// it. Later versions take v2, the context window creation asks for.
TEST(DialogViewDpiSystems, MainWindowMadeWholeAndCentredInOneUnitOnEveryVersion) {
    for (const char* suite : {"NoFunction", "NoV2", "V2"}) {
        SCOPED_TRACE(suite);
        EXPECT_EQ(0, RunOnVersion(suite));
    }
}

TEST(DISABLED_InChildDpiSystemNoFunction, Window) { ExpectMadeWholeAndCentred(FakeDpiSystem::kNoFunction, kUnaware); }
TEST(DISABLED_InChildDpiSystemNoV2, Window) { ExpectMadeWholeAndCentred(FakeDpiSystem::kNoV2, kPerMonitor); }
TEST(DISABLED_InChildDpiSystemV2, Window) { ExpectMadeWholeAndCentred(FakeDpiSystem::kV2, kPerMonitorV2); }
