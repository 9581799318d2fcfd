/*
 * Checks how the DPI manager turns settings files and user32 functions into a mode, a scale, fonts
 * and image variants. The manager is a process-wide singleton, so each scenario is a pair: a
 * parent test writes the files and expects exit code 0, and a DISABLED_ twin makes the real checks
 * in the child. Where a scenario depends on user32, the twin's SetUpTestSuite installs fakes or an
 * empty function table before the first Instance call. The fakes log to globals, which start fresh
 * in every child process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ChildSuite.h"
#include "support/ImageBytes.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/DpiImageFile.h"
#include "zywin/core/ScopedThreadDpiAwareness.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyPngPool.h"

namespace {

// Every child below runs as "zycore_dpi.exe" in a program folder with the given files.
const wchar_t kExe[] = L"zycore_dpi.exe";

// The suite argument must match the tail of the DISABLED_InChildDpi name exactly: by default
// GoogleTest also returns 0 when a filter selects no test, so a misspelt name would look like a
// pass. A result of -10 means that a settings or image file could not be written.
int RunDpiChild(const std::string& suite, const std::vector<std::pair<std::wstring, std::string>>& files) {
    ProgramFolder folder;
    for (const auto& file : files) {
        if (!folder.Write(file.first, file.second)) return -10;
    }
    return RunSuiteInCopy(folder, kExe, "DISABLED_InChildDpi" + suite + ".*");
}

std::string Settings(const std::string& lines) { return "[basesetting]\r\n" + lines; }

const wchar_t kConfig[] = L"data\\dpiconfig.ini";

// FindWindowW searches the top-level windows of the whole desktop, not just those of this process.
// The class name begins with the program's base name, which keeps the probe windows of differently
// named programs apart.
bool ProbeWindowExists() { return FindWindowW(DpiAwarenessMgr::GetProbeClassName(), nullptr) != nullptr; }

// Fakes of the user32 DPI functions, recording what they are asked.
std::vector<INT_PTR> g_threadCalls, g_processCalls;
// Starting from unaware (-1) makes a restore visible in the log, because it differs from the
// per-monitor v2 value (-4) that the manager sets.
DPI_AWARENESS_CONTEXT g_threadContext = DPI_AWARENESS_CONTEXT_UNAWARE;
UINT g_windowDpi = 96;

DPI_AWARENESS_CONTEXT WINAPI FakeSetThread(DPI_AWARENESS_CONTEXT context) {
    g_threadCalls.push_back(reinterpret_cast<INT_PTR>(context));
    // Like the real function, the fake returns the context it replaces, which is what a caller
    // needs to restore it later.
    DPI_AWARENESS_CONTEXT previous = g_threadContext;
    g_threadContext = context;
    return previous;
}
BOOL WINAPI FakeSetProcess(DPI_AWARENESS_CONTEXT context) {
    g_processCalls.push_back(reinterpret_cast<INT_PTR>(context));
    return TRUE;
}
UINT WINAPI FakeDpiForWindow(HWND) { return g_windowDpi; }
BOOL WINAPI FakeSetProcessAware() {
    // The 0 marks the call without a context argument, so the log tells it apart from
    // FakeSetProcess, whose contexts are negative numbers here.
    g_processCalls.push_back(0);
    return TRUE;
}

TEST(DpiAwarenessMgr, DefaultsWithoutSettingsFile) { EXPECT_EQ(0, RunDpiChild("Defaults", {})); }

TEST(DISABLED_InChildDpiDefaults, Values) {
    DpiAwarenessMgr& dpi = DpiAwarenessMgr::Instance();
    EXPECT_EQ(2, dpi.GetMode());
    EXPECT_FALSE(dpi.IsDebug());
    EXPECT_EQ((std::vector<double>{1.0, 1.2, 1.5}), dpi.GetSupportRates());
    EXPECT_FALSE(dpi.IsSupportedProcess());  // "hobtray" only
    EXPECT_FALSE(dpi.IsEnabled());           // "switch" 0
    EXPECT_FLOAT_EQ(1.0f, dpi.GetScale());
    EXPECT_EQ(100, dpi.Scale(100));
    EXPECT_EQ(96, dpi.GetDebugDpi());
    // With scaling off the request is refused with null, so there is no previous context to
    // restore.
    EXPECT_EQ(nullptr, dpi.SetThreadAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
    EXPECT_FALSE(ProbeWindowExists());
    EXPECT_EQ(CString(L"zycore_dpi_hiddenDpiAwarenessWindow"), DpiAwarenessMgr::GetProbeClassName());
    const CString dir = DpiAwarenessMgr::GetExeDirectory();
    EXPECT_EQ(dir + L"\\ressrc\\chs\\dpisetting.ini", DpiAwarenessMgr::GetConfigFile());
    EXPECT_EQ(dir + L"\\ressrc\\chs\\dpiimg", GetDpiImageDir());
    EXPECT_NE(L'\\', dir[dir.GetLength() - 1]);
    CString path;
    EXPECT_FALSE(FindDpiImageFile(L"zycore_dpi", 3001, path, nullptr));  // factor 1.0
}

TEST(DpiAwarenessMgr, DebugDpiInSupportedProcess) {
    EXPECT_EQ(0, RunDpiChild("DebugSupported",
                             {{kConfig, Settings("debug=1\r\ndebugdpi=144\r\nsupportprocess=hobtray|zycore_dpi\r\n")}}));
}

class DISABLED_InChildDpiDebugSupported : public testing::Test {
protected:
    // The empty table has to be in place before the test body first calls Instance, otherwise the
    // real user32 functions would take part in the result.
    static void SetUpTestSuite() { DpiAwarenessMgr::SetUser32ForTest(DpiUser32Api{}); }  // no DPI functions
};

TEST_F(DISABLED_InChildDpiDebugSupported, ScaleAndFonts) {
    DpiAwarenessMgr& dpi = DpiAwarenessMgr::Instance();
    EXPECT_TRUE(dpi.IsSupportedProcess());
    EXPECT_TRUE(dpi.IsDebug());
    EXPECT_TRUE(dpi.IsEnabled());  // debug, even without user32's DPI functions
    EXPECT_EQ(144, dpi.GetDebugDpi());
    EXPECT_FLOAT_EQ(1.5f, dpi.GetScale());
    // Products are cut toward zero: 7 x 1.5 = 10.5 gives 10, and -3 x 1.5 = -4.5 gives -4, not -5.
    EXPECT_EQ(10, dpi.Scale(7));
    EXPECT_EQ(-4, dpi.Scale(-3));
    EXPECT_EQ(150, dpi.Scale(100));
    EXPECT_TRUE(ProbeWindowExists());
    // The window still reports 96 while the scale is 1.5, so the scale here comes from the debug
    // DPI (144 / 96) and not from the window.
    EXPECT_EQ(96u, dpi.GetWindowDpi());  // no GetDpiForWindow in mode 2

    ZyFontPool fonts;
    fonts.SetDefaultFont(L"SimSun", -12);
    LOGFONTW lf = {};
    ASSERT_TRUE(GetObjectW(fonts.GetFont(0x0604, true), sizeof(lf), &lf));
    EXPECT_EQ(-27, lf.lfHeight);  // (-12 - 6) x 1.5
    ASSERT_TRUE(GetObjectW(fonts.GetFont(0x0604, false), sizeof(lf), &lf));
    // Without scaling the same font keeps -12 - 6 = -18, so the flag alone accounts for the
    // difference from -27.
    EXPECT_EQ(-18, lf.lfHeight);
    EXPECT_EQ(-4, fonts.GetHeightDelta(fonts.GetFont(0x0200, false), true));  // -12 x 1.5 - (-14)
    // Unscaled, the default height is compared as it is: -12 - (-14) = 2.
    EXPECT_EQ(2, fonts.GetHeightDelta(fonts.GetFont(0x0200, false), false));
}

TEST(DpiAwarenessMgr, DebugDpiInOtherProcess) {
    EXPECT_EQ(0, RunDpiChild("DebugUnsupported", {{kConfig, Settings("debug=1\r\ndebugdpi=144\r\n")}}));
}

// The settings ask for 144, but this program is not in the default process list. Debug mode still
// reports enabled, yet the debug DPI stays at 96 and lengths are unchanged, so IsEnabled alone
// does not mean that anything is scaled.
TEST(DISABLED_InChildDpiDebugUnsupported, StaysAtOne) {
    DpiAwarenessMgr& dpi = DpiAwarenessMgr::Instance();
    EXPECT_FALSE(dpi.IsSupportedProcess());
    EXPECT_TRUE(dpi.IsEnabled());
    EXPECT_EQ(96, dpi.GetDebugDpi());
    EXPECT_FLOAT_EQ(1.0f, dpi.GetScale());
    EXPECT_EQ(7, dpi.Scale(7));
    EXPECT_FALSE(ProbeWindowExists());
}

TEST(DpiAwarenessMgr, ThreadAwarenessAroundWindowCreation) {
    EXPECT_EQ(0, RunDpiChild("ThreadMode", {{kConfig, Settings("switch=1\r\nmode=2\r\nsupportprocess=zycore_dpi\r\n")}}));
}

class DISABLED_InChildDpiThreadMode : public testing::Test {
protected:
    // Both setters are supplied although mode 2 should use just the thread one; that is what lets
    // the test prove that the process call was left out.
    static void SetUpTestSuite() {
        DpiUser32Api api = {};
        api.setThreadContext = FakeSetThread;
        api.setProcessContext = FakeSetProcess;
        DpiAwarenessMgr::SetUser32ForTest(api);
    }
};

TEST_F(DISABLED_InChildDpiThreadMode, ScopedAwareness) {
    const INT_PTR v2 = -4, unaware = -1;
    DpiAwarenessMgr& dpi = DpiAwarenessMgr::Instance();
    EXPECT_TRUE(dpi.IsEnabled());
    // The probe window was made under per-monitor v2, and the thread's context restored.
    EXPECT_TRUE(ProbeWindowExists());
    // The order matters: -4 is set for creating the window, then -1 puts the old context back.
    // Instance has already run here, so the log holds the calls of its construction.
    EXPECT_EQ((std::vector<INT_PTR>{v2, unaware}), g_threadCalls);
    EXPECT_TRUE(g_processCalls.empty());  // mode 2 leaves the process alone

    // Clearing drops the calls made for the probe window. The final check then sees one set and
    // one restore from the active scope, and nothing from the inactive one.
    g_threadCalls.clear();
    {
        ScopedThreadDpiAwareness scope(true);
        EXPECT_EQ(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, g_threadContext);
    }
    EXPECT_EQ(DPI_AWARENESS_CONTEXT_UNAWARE, g_threadContext);
    { ScopedThreadDpiAwareness inactive(false); }
    EXPECT_EQ((std::vector<INT_PTR>{v2, unaware}), g_threadCalls);
}

TEST(DpiAwarenessMgr, ProcessModeReadsWindowDpi) {
    EXPECT_EQ(0, RunDpiChild("ProcessMode", {{kConfig, Settings("switch=1\r\nmode=1\r\nsupportprocess=zycore_dpi\r\n"
                                                                "supportrate=1.5|1.2\r\n")}}));
}

class DISABLED_InChildDpiProcessMode : public testing::Test {
protected:
    static void SetUpTestSuite() {
        DpiUser32Api api = {};
        api.setThreadContext = FakeSetThread;
        api.setProcessContext = FakeSetProcess;
        api.getDpiForWindow = FakeDpiForWindow;
        // 168 / 96 is 1.75, which lies above both listed rates. The list is written in descending
        // order, so picking 1.2 shows that position decides and not size: a search for the largest
        // fitting rate would give 1.5.
        g_windowDpi = 168;
        DpiAwarenessMgr::SetUser32ForTest(api);
    }
};

TEST_F(DISABLED_InChildDpiProcessMode, Values) {
    DpiAwarenessMgr& dpi = DpiAwarenessMgr::Instance();
    EXPECT_EQ(1, dpi.GetMode());
    EXPECT_EQ((std::vector<INT_PTR>{-4}), g_processCalls);  // once, per-monitor v2
    EXPECT_TRUE(g_threadCalls.empty());
    EXPECT_EQ(168u, dpi.GetWindowDpi());
    EXPECT_FLOAT_EQ(1.2f, dpi.GetScale());  // 1.75: the first rate from the end not above it
    // The thread function is present in the table, so the null result and the empty log come from
    // mode 1 and not from a missing function.
    EXPECT_EQ(nullptr, dpi.SetThreadAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
    EXPECT_TRUE(g_threadCalls.empty());
}

// The settings go to the ressrc path this time, with no data\dpiconfig.ini beside them, which also
// covers the second place where the manager looks for its settings.
TEST(DpiAwarenessMgr, ProcessModeWithoutDpiForWindow) {
    EXPECT_EQ(0, RunDpiChild("DeviceCaps", {{L"ressrc\\chs\\dpisetting.ini",
                                             Settings("switch=1\r\nmode=1\r\nsupportprocess=zycore_dpi\r\n")}}));
}

class DISABLED_InChildDpiDeviceCaps : public testing::Test {
protected:
    static void SetUpTestSuite() {
        DpiUser32Api api = {};
        // With neither a context setter nor a DPI query, the manager has to fall back to the plain
        // process call and to device capabilities.
        api.setProcessAware = FakeSetProcessAware;
        DpiAwarenessMgr::SetUser32ForTest(api);
    }
};

TEST_F(DISABLED_InChildDpiDeviceCaps, ReadsTheWindowDc) {
    DpiAwarenessMgr& dpi = DpiAwarenessMgr::Instance();
    EXPECT_EQ(DpiAwarenessMgr::GetExeDirectory() + L"\\ressrc\\chs\\dpisetting.ini", DpiAwarenessMgr::GetConfigFile());
    EXPECT_EQ(1, dpi.GetMode());
    EXPECT_TRUE(dpi.IsEnabled());
    EXPECT_TRUE(ProbeWindowExists());
    EXPECT_EQ((std::vector<INT_PTR>{0}), g_processCalls);  // SetProcessDPIAware, the only one there
    HDC screen = GetDC(nullptr);
    // The expected value is read from the running system, so the test does not depend on a 96 DPI
    // display.
    const UINT expected = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(expected, dpi.GetWindowDpi());
}

// Image 3001 exists for this program at 1.2 alone, and 3003 exists at 1.5 but under another
// program's folder. That sets up a fallback to a near rate and a miss caused by the program name.
TEST(DpiAwarenessMgr, ImageVariants) {
    const std::string red = ReadFixture(L"dll_red.png");
    EXPECT_EQ(0, RunDpiChild("Images", {{kConfig, Settings("debug=1\r\ndebugdpi=144\r\nsupportprocess=zycore_dpi\r\n")},
                                        {L"data\\dpiimg\\1.2\\zycore_dpi\\3001_1.2.png", red},
                                        {L"data\\dpiimg\\1.5\\other\\3003_1.5.png", red},
                                        {L"zycore_fixtures\\dll_red.png", red}}));
}

TEST(DISABLED_InChildDpiImages, FilesAndPool) {
    ASSERT_FLOAT_EQ(1.5f, DpiAwarenessMgr::Instance().GetScale());
    const CString dir = DpiAwarenessMgr::GetExeDirectory() + L"\\data\\dpiimg";
    EXPECT_EQ(dir, GetDpiImageDir());

    // The 1.5 file is missing, the 1.2 one is near enough (0.3 <= 0.5).
    CString path;
    double factor = 0;
    ASSERT_TRUE(FindDpiImageFile(L"zycore_dpi", 3001, path, &factor));
    EXPECT_EQ(dir + L"\\1.2\\zycore_dpi\\3001_1.2.png", path);
    EXPECT_DOUBLE_EQ(1.2, factor);
    EXPECT_TRUE(FindDpiImageFile(L"zycore_dpi", 3001, path, nullptr));  // the factor may be left out

    EXPECT_FALSE(FindDpiImageFile(L"zycore_dpi", 3003, path, &factor));  // only another program's
    EXPECT_TRUE(FindDpiImageFile(L"other", 3003, path, &factor));
    EXPECT_DOUBLE_EQ(1.5, factor);

    ZyPngPool& pool = ZyPngPool::Instance();
    double poolFactor = 0;
    Gdiplus::Image* variant = pool.GetDpiPng(3001, &poolFactor);
    ASSERT_NE(nullptr, variant);
    EXPECT_DOUBLE_EQ(1.2, poolFactor);
    EXPECT_EQ(4u, variant->GetWidth());
    // The same pointer comes back, so the pool keeps the decoded image and does not load it a
    // second time.
    EXPECT_EQ(variant, pool.GetDpiPng(3001));

    // A missing variant is looked for again at the next request (the 2 x 2 image at 1.5).
    EXPECT_EQ(nullptr, pool.GetDpiPng(3003));
    const std::wstring late = std::wstring(DpiAwarenessMgr::GetExeDirectory().GetString()) +
                              L"\\data\\dpiimg\\1.5\\zycore_dpi\\3003_1.5.png";
    const std::string red = ImageBytes::SolidPng(3, 3, 255, 0, 0);
    // CreateDirectoryW makes one level, which is enough because the 1.5 folder already exists: the
    // parent test put the other program's image there.
    CreateDirectoryW(late.substr(0, late.find_last_of(L'\\')).c_str(), nullptr);
    HANDLE file = CreateFileW(late.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, red.data(), static_cast<DWORD>(red.size()), &written, nullptr);
    // The file was opened with share mode 0, so it must be closed before the pool can open it. The
    // next request succeeds only if the earlier miss was not remembered.
    CloseHandle(file);
    ASSERT_NE(nullptr, pool.GetDpiPng(3003, &poolFactor));
    EXPECT_DOUBLE_EQ(1.5, poolFactor);
}

}  // namespace
