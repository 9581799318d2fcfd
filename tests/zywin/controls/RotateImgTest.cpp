// Rotating images drawn from a PNG skin of the program's resources (7104: red left
// half, blue right half, 20 x 10), and a timer of the window multiplexer turning an image and
// advancing a composed progress bar.
#include <gtest/gtest.h>

#include <string>

#include "ContainerFixtures.h"
#include "ControlTestSupport.h"
#include "PixelCanvas.h"
#include "QueueTestWindow.h"
#include "zywin/controls/RotateImg.h"
#include "zywin/controls/RotateScaleImg.h"
#include "zywin/controls/ZyComposeProgress.h"
#include "zywin/core/CZyPngSkin.h"
#include "zywin/core/ZySkinTable.h"

using namespace containers_test;

namespace {

// The background differs from both halves of the image, so a pixel that was never drawn cannot
// pass for a red or blue one.
const DWORD kBack = Argb(255, 10, 20, 30);
const DWORD kRed = Argb(255, 255, 0, 0);
const DWORD kBlue = Argb(255, 0, 0, 255);

// Registers the two-coloured image under the name "turn", by which the elements find it through
// their skin attribute. The skin table is a single shared instance, so it is emptied before and
// after each test.
class RotateImgTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseSkins({});
        CZyPngSkin* skin = new CZyPngSkin;
        skin->SetAttribute("src", "7104", TRUE);
        ZySkinTable::Instance().AddSkin("turn", skin);
        // Loading now makes a missing resource fail here, and not later as an image that simply
        // draws nothing.
        ASSERT_TRUE(skin->EnsureLoaded());
    }
    void TearDown() override { UseSkins({}); }
    static void Paint(CZyWindow& element, PixelCanvas& canvas) {
        element.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    }
};

// A half turn is used because it swaps the colours but keeps the outline of 20 x 10, so the same
// two blocks can be checked for each angle. Turning by -180 must look the same as by 180.
TEST_F(RotateImgTest, TurnsTheWholeSkinAboutTheCentre) {
    struct Case {
        const char* attributes;
        DWORD left, right;
    };
    // A name that is not in the table must leave the canvas untouched, with no fallback picture.
    const Case cases[] = {
        {"skin=\"turn\"", kRed, kBlue},
        {"skin=\"turn\" angle=\"180\"", kBlue, kRed},
        {"skin=\"turn\" angle=\"-180\" center=\"1\"", kBlue, kRed},
        {"skin=\"none\" angle=\"180\"", kBack, kBack},
        // No skin name: the plain image window, which has nothing to draw.
        {"angle=\"180\"", kBack, kBack},
    };
    for (const Case& c : cases) {
        RotateImg image;
        ASSERT_EQ(1, LoadFromXml(image, (std::string("<rotateimg ") + c.attributes + "/>").c_str()));
        // The rectangle has the size of the image, so no scaling mixes into the result.
        image.SetRect(RECT{0, 0, 20, 10});
        PixelCanvas canvas(30, 20, kBack);
        Paint(image, canvas);
        // The blocks stay one pixel away from the outer edges and from the middle line at x = 10,
        // where interpolation can blend colours. The last argument allows small rounding
        // differences per pixel.
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 1, 1, 9, 9, c.left, 2)) << c.attributes;
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 11, 1, 19, 9, c.right, 2)) << c.attributes;
        // Right of the element nothing may be drawn, so this comparison is exact.
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 21, 0, 30, 20, kBack)) << c.attributes;
    }
}

TEST_F(RotateImgTest, ScaledImageShrinksAboutTheCentre) {
    struct Case {
        const char* attributes;
        DWORD left, right;
    };
    const Case cases[] = {
        {"skin=\"turn\" scale=\"50\"", kRed, kBlue},
        {"skin=\"turn\" scale=\"50\" angle=\"180\"", kBlue, kRed},
    };
    for (const Case& c : cases) {
        RotateScaleImg image;
        ASSERT_EQ(1, LoadFromXml(image, (std::string("<rotatescaleimg ") + c.attributes + "/>").c_str()));
        // The XML has already set the scale to 50, and setting the same value again returns 0.
        EXPECT_EQ(0, image.SetAttribute("scale", "50", FALSE));
        image.SetRect(RECT{0, 0, 20, 10});
        PixelCanvas canvas(20, 10, kBack);
        Paint(image, canvas);
        // Half size: 10 x 5 around the centre (10, 5).
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 6, 4, 9, 6, c.left, 2)) << c.attributes;
        EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 11, 4, 14, 6, c.right, 2)) << c.attributes;
        // The empty margins end one pixel before the image edge at x = 5, and start again one
        // pixel after x = 15, to leave room for blended edge pixels.
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 4, 10, kBack)) << c.attributes;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 16, 0, 20, 10, kBack)) << c.attributes;
        EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 20, 2, kBack)) << c.attributes;
    }
}

// Each tick turns the image by 45 degrees and advances the bar by a quarter, until full.
class Animator : public ZyTimer::IZyWndTimerCallback {
public:
    Animator(RotateImg& image, ZyComposeProgress& bar) : image_(image), bar_(bar) {}
    // Both values are computed from the tick count, not added to the old ones: tick 2 gives 90
    // degrees and 50, tick 4 gives 180 degrees and 100.
    void OnTimer(UINT) override {
        ++ticks;
        image_.SetAttribute("angle", std::to_string(45 * ticks).c_str(), FALSE);
        bar_.SetAttribute("value", std::to_string(25 * ticks).c_str(), FALSE);
        // Stopping the timer from inside its own callback ends the run at exactly four ticks,
        // which the test checks afterwards. With a null manager the timer would go on.
        if (ticks == 4 && timers) timers->KillTimer(this, 1);
    }
    int ticks = 0;
    // Not owned. It is set after construction and must be set before the first tick for the timer
    // to stop itself.
    ZyTimer::CZyWndTimerMgr* timers = nullptr;

private:
    // References only: the image and the bar have to live as long as the timer can fire.
    RotateImg& image_;
    ZyComposeProgress& bar_;
};

TEST_F(RotateImgTest, TimerTurnsTheImageAndFillsTheBar) {
    // Registers the box element, which the XML of the bar below uses for its children.
    RegisterBox();
    QueueTestWindow window;
    // The timers belong to this window, so it has to exist before SetTimer is called.
    ASSERT_TRUE(window.CreateHidden());
    RotateImg image;
    LoadFromXml(image, "<rotateimg skin=\"turn\"/>");
    image.SetRect(RECT{0, 0, 20, 10});
    ZyComposeProgress bar;
    ASSERT_EQ(1, LoadFromXml(bar, "<composeprogress><box id=\"1\" pos=\"0,0,200,10\"/>"
                                  "<box id=\"2\" pos=\"0,0,10,10\"/></composeprogress>"));
    PlaceAt(bar, RECT{0, 0, 200, 10});
    // The child with id 2 is the moving part. At value 0 its width of 10 from the XML is replaced
    // by 0.
    EXPECT_EQ("0,0,0,10", Str(bar.FindChildById(2)->Rect()));

    Animator animator(image, bar);
    animator.timers = &window.timers;
    ASSERT_TRUE(window.timers.SetTimer(&animator, 1, 20));
    // Four ticks at an interval of 20 need far less than this limit, which only keeps a timer that
    // never fires from blocking the test.
    EXPECT_TRUE(PumpMessagesUntil([&] { return animator.ticks >= 4; }, 10000));
    // If the wait ran out, the timer is still active. The animator is destroyed before the window,
    // so its timers must be removed here or the manager would keep a dangling callback.
    window.timers.KillAllTimers(&animator);
    window.DestroyWindow();

    EXPECT_EQ(4, animator.ticks);
    EXPECT_EQ(180, image.GetAngle());
    EXPECT_EQ(100u, bar.GetValue());
    // At 100 of 100 the moving part has the full width of 200.
    EXPECT_EQ("0,0,200,10", Str(bar.FindChildById(2)->Rect()));
    PixelCanvas canvas(20, 10, kBack);
    Paint(image, canvas);
    // After 4 * 45 = 180 degrees the halves have changed sides, so the angle set by the timer is
    // the one used for drawing.
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 1, 1, 9, 9, kBlue, 2));
    EXPECT_EQ("", CheckBlockNear(canvas.Bitmap(), 11, 1, 19, 9, kRed, 2));
}

}  // namespace
