// The drop shadow window with a real owner window: its class and styles, following the
// owner (move, hide, minimise, destroy), click-through, the painted picture (hook or the
// default frame), the shadow drawable and the rounded window frame.
#include <gtest/gtest.h>

#include <vector>

#include "PixelCanvas.h"
#include "QueueTestWindow.h"
#include "zywin/core/CShadowWnd.h"
#include "zywin/core/CWHRoundRectFrameHelper.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyShadowDrawable.h"
#include "zywin/core/ZySkinTable.h"

namespace {

// A skin of a fixed size painting one solid premultiplied colour; records DrawRect.
class SolidSkin : public CZySkinBase {
public:
    SolidSkin(int width, int height, DWORD argb) : size_{width, height}, argb_(argb) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "solidtest"; }
    SIZE GetSkinSize() override { return size_; }
    bool IsSingleState() override { return true; }
    bool EnsureLoaded() override { return true; }
    void Draw(HDC dc, int left, int top, int right, int bottom, int) override { Fill(dc, RECT{left, top, right, bottom}); }
    void DrawRect(HDC dc, const RECT& destination, const RECT& source) override {
        // Kept as source then destination, the reverse of the parameter order, so the tests read
        // first as the part of the skin and second as the place in the picture. Nothing empties
        // the list: a second paint adds its pieces after those of the first.
        pieces.push_back({source, destination});
        Fill(dc, destination);
    }
    std::vector<std::pair<RECT, RECT>> pieces;

private:
    // Writes the pixels straight into the DIB selected into the DC.
    void Fill(HDC dc, const RECT& r) {
        DIBSECTION dib = {};
        HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
        // GetObject fills a whole DIBSECTION only for a DIB section. For another bitmap it returns
        // a smaller size, and there would be no bits to write to.
        if (GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib)) return;
        DWORD* bits = static_cast<DWORD*>(dib.dsBm.bmBits);
        int w = dib.dsBm.bmWidth, h = dib.dsBm.bmHeight;
        // Clipped to the bitmap, so a rectangle reaching past it writes nothing outside. Rows lie
        // bottom-up in memory: with h = 604, y = 0 goes to row 603. Pixels are replaced, not
        // blended, so a test can expect the exact colour.
        for (int y = std::max<LONG>(0, r.top); y < std::min<LONG>(h, r.bottom); ++y)
            for (int x = std::max<LONG>(0, r.left); x < std::min<LONG>(w, r.right); ++x) bits[(h - 1 - y) * w + x] = argb_;
    }
    SIZE size_;
    DWORD argb_;
};

// Empties the shared table at both ends of its scope, so a test neither finds skins of an earlier
// one nor leaves its own behind.
class SkinsInTable {
public:
    SkinsInTable() { ZySkinTable::Instance().Clear(); }
    ~SkinsInTable() { ZySkinTable::Instance().Clear(); }
    SolidSkin* Add(const char* name, int w, int h, DWORD argb) {
        SolidSkin* skin = new SolidSkin(w, h, argb);
        ZySkinTable::Instance().AddSkin(name, skin);
        return skin;
    }
};

class Hook : public IShadowPaintHook {
public:
    int PaintShadow(HDC dc, const RECT& rect) override {
        ++calls;
        lastRect = rect;
        // GDI's FillRect writes colour but leaves the alpha byte of a 32-bit DIB at 0, so a test
        // of this fill has to look at the colour bits.
        if (fill) FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return answer;
    }
    int calls = 0;
    int answer = 0;
    bool fill = false;
    RECT lastRect = {};
};

// An owner that hands its messages to its shadow as the dialog view does.
class OwnerWindow : public CWindowImpl<OwnerWindow, CWindow, CWinTraits<WS_POPUP, 0>>,
                    public CWHRoundRectFrameHelper<OwnerWindow> {
public:
    BEGIN_MSG_MAP(OwnerWindow)
        MESSAGE_RANGE_HANDLER(0, 0xFFFF, Forward)
    END_MSG_MAP()

    CShadowWnd* shadow = nullptr;
    bool roundOnSize = false;

private:
    LRESULT Forward(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
        // Unhandled, so ATL still passes every message on to the default procedure. Without this
        // the 0 returned below would be the answer to WM_NCCREATE too, and the window could not be
        // created. It also lets the default handling of WM_WINDOWPOSCHANGED send WM_MOVE and
        // WM_SIZE.
        handled = FALSE;
        if (msg == WM_SIZE && roundOnSize) OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        switch (msg) {
        case WM_DESTROY: case WM_MOVE: case WM_SIZE: case WM_PAINT: case WM_SHOWWINDOW: case WM_SETTINGCHANGE:
        case WM_WINDOWPOSCHANGED: case WM_SIZING: case WM_MOVING: case WM_EXITSIZEMOVE:
            // The shadow hears of the message before the owner's default handling runs. The
            // pointer is null for a window used without a shadow, as in RoundFrameTest.
            if (shadow) shadow->OnOwnerMessage(msg, wParam, lParam);
            break;
        default:
            break;
        }
        return 0;
    }
};

RECT WindowRect(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

class ShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.shadow = &shadow;
        // 930 x 580 at (100, 100). With a shadow of 12 on each side the shadow window is (88,
        // 88)-(1042, 692), 954 x 604, the numbers used in the tests below.
        RECT r = {100, 100, 1030, 680};
        ASSERT_TRUE(owner.Create(nullptr, r, L"owner", WS_POPUP, 0));
        // Set before Create, because the window is expected at its enlarged place as soon as it is
        // made.
        shadow.SetShadowSize(12);
        ASSERT_TRUE(shadow.Create(owner));
    }
    void TearDown() override {
        // GoesWithTheOwner has already destroyed it. Otherwise the window must go here, while both
        // members still live: the shadow is destructed before the owner, which forwards messages
        // to it, and ATL wants the window gone before its object.
        if (owner.IsWindow()) owner.DestroyWindow();
    }
    // Shows the owner and lets the shadow appear as after the owner's first paint.
    void ShowOwner() {
        owner.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        shadow.Update();
        // The shadow appears while messages are pumped, not within the calls above. A failing
        // ASSERT leaves this helper alone; the test calling it goes on.
        ASSERT_TRUE(PumpUntil([&] { return shadow.IsWindowVisible() != 0; }));
    }
    OwnerWindow owner;
    CShadowWnd shadow;
};

TEST_F(ShadowTest, IsAnOwnedClickThroughLayeredWindowOfItsClass) {
    wchar_t name[64] = {};
    GetClassNameW(shadow, name, 64);
    EXPECT_STREQ(L"ZyShadowWndClass", name);
    EXPECT_EQ(static_cast<HWND>(owner), GetWindow(shadow, GW_OWNER));
    LONG_PTR ex = GetWindowLongPtrW(shadow, GWL_EXSTYLE);
    // Compares just the bits of kExStyle, so further style bits on the window do not matter.
    EXPECT_EQ(static_cast<LONG_PTR>(CShadowWnd::kExStyle), ex & CShadowWnd::kExStyle);
    EXPECT_TRUE(GetWindowLongPtrW(shadow, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(shadow.IsWindowVisible()) << "hidden until the owner shows";
    EXPECT_TRUE(SameRect(RECT{88, 88, 1042, 692}, WindowRect(shadow))) << "made around the owner, not empty";
    HWND first = shadow;
    EXPECT_EQ(first, shadow.Create(owner)) << "same owner: the same window";
}

TEST_F(ShadowTest, CoversTheOwnerEnlargedByTheShadowSizeAndFollowsIt) {
    ShowOwner();
    EXPECT_TRUE(SameRect(RECT{88, 88, 1042, 692}, WindowRect(shadow)));
    // The size arguments are ignored here: 300 - 12 = 288 on the left, 300 + 930 + 12 = 1242 on
    // the right.
    owner.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(PumpUntil([&] { return SameRect(RECT{288, 188, 1242, 792}, WindowRect(shadow)); }));
    // Now the position stays and the size changes: 400 + 2 * 12 = 424 wide and 300 + 2 * 12 = 324
    // high.
    owner.SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(PumpUntil([&] { return SameRect(RECT{288, 188, 712, 512}, WindowRect(shadow)); }));
    // Its picture is the client size.
    EXPECT_TRUE(PumpUntil([&] { return shadow.GetBitmap().GetWidth() == 424; }));
    EXPECT_EQ(324, shadow.GetBitmap().GetHeight());
}

TEST_F(ShadowTest, HidesWithTheOwnerAndShowsAgain) {
    ShowOwner();
    // Windows does not hide owned windows when their owner is merely hidden, so the shadow has to
    // follow by itself. On minimising, the system hides owned windows too.
    owner.ShowWindow(SW_HIDE);
    EXPECT_TRUE(PumpUntil([&] { return !shadow.IsWindowVisible(); }));
    owner.ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(PumpUntil([&] { return shadow.IsWindowVisible() != 0; }));
    owner.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(PumpUntil([&] { return !shadow.IsWindowVisible(); }));
    owner.ShowWindow(SW_RESTORE);
    EXPECT_TRUE(PumpUntil([&] { return shadow.IsWindowVisible() != 0; }));
}

TEST_F(ShadowTest, GoesWithTheOwner) {
    ShowOwner();
    // The handle is kept apart from the object, so that it can still be asked about after the
    // window has gone.
    HWND shadowWindow = shadow;
    owner.DestroyWindow();
    // No pumping needed: DestroyWindow destroys the owned windows before it returns.
    EXPECT_FALSE(IsWindow(shadowWindow));
}

TEST_F(ShadowTest, LetsTheMouseThroughToTheOwner) {
    ShowOwner();
    PumpFor(100);
    // Inside the shadow's margin lies nothing of ours; over the owner the owner is hit.
    EXPECT_EQ(static_cast<HWND>(owner), WindowFromPoint(POINT{500, 400}));
    EXPECT_NE(static_cast<HWND>(shadow), WindowFromPoint(POINT{92, 92}));
}

TEST_F(ShadowTest, PaintsThroughTheHookOverTheClientArea) {
    Hook hook;
    hook.fill = true;
    // Set before the first showing, so that the very first paint goes through it.
    shadow.SetPaintHook(&hook);
    ShowOwner();
    ASSERT_GE(hook.calls, 1) << "the first showing paints at once";
    EXPECT_TRUE(SameRect(RECT{0, 0, 954, 604}, hook.lastRect));
    EXPECT_EQ(954, shadow.GetBitmap().GetWidth());
    // The alpha is masked off, as the hook's GDI fill sets colour only.
    EXPECT_NE(0u, shadow.GetBitmap().GetPixel(10, 10) & 0x00FFFFFF);
}

TEST_F(ShadowTest, DefaultFrameDrawsTheEightPiecesOfTheFrameSkin) {
    SkinsInTable skins;
    SolidSkin* frame = skins.Add("dlg_shadow", 31, 31, 0x80000000);
    Hook hook;
    hook.answer = 1;  // the hook asks for the default frame as well
    shadow.SetPaintHook(&hook);
    ShowOwner();
    // Exactly eight also means one paint so far, since the skin keeps adding to its list.
    ASSERT_EQ(8u, frame->pieces.size());
    const int b = 14, w = 31;
    EXPECT_TRUE(SameRect(RECT{0, 0, b, b}, frame->pieces[0].first));
    // Every corner is b pixels high at the source, whatever the skin's size.
    EXPECT_TRUE(SameRect(RECT{w - b, 0, w, b}, frame->pieces[1].first));
    EXPECT_TRUE(SameRect(RECT{954 - b, 0, 954, b}, frame->pieces[1].second));
    // The top edge comes from a single column of the skin, x = 14, stretched over 14 to 940
    // between the corners.
    EXPECT_TRUE(SameRect(RECT{b, 0, b + 1, b}, frame->pieces[4].first));
    EXPECT_TRUE(SameRect(RECT{b, 0, 954 - b, b}, frame->pieces[4].second));
    EXPECT_EQ(0x80000000u, shadow.GetBitmap().GetPixel(2, 2));
    EXPECT_EQ(0u, shadow.GetBitmap().GetPixel(477, 302)) << "the middle stays transparent";
}

TEST_F(ShadowTest, WithoutHookOrSkinsTheShadowStaysTransparent) {
    SkinsInTable skins;
    ShowOwner();
    // The window is shown all the same. This pixel is one the frame's corner covers in the test
    // above.
    EXPECT_EQ(0u, shadow.GetBitmap().GetPixel(2, 2));
}

TEST(ShadowDrawableTest, RendersTheShadowSkinOnceAndDrawsItNinePatch) {
    SkinsInTable skins;
    skins.Add("new_cmn_shadow", 25, 25, 0xFF102030);
    ZyRefPtr<ZyWin::ZyShadowDrawable> drawable = ZyRefPtr<ZyWin::ZyShadowDrawable>::Attach(new ZyWin::ZyShadowDrawable);
    ASSERT_TRUE(drawable->LoadFromSkin());
    EXPECT_EQ(25, drawable->GetBitmap().GetWidth());
    PixelCanvas canvas(100, 60);
    // Margins of 12 leave a centre of 25 - 24 = 1 pixel, which has to stretch over 76 x 36 here.
    // As the skin has one opaque colour, any cell left out would show as a gap.
    drawable->SetMargins(RECT{12, 12, 12, 12});
    drawable->Draw(canvas.Dc(), RECT{0, 0, 100, 60});
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 100, 60, 0xFF102030));
}

// The centre cell is left out only when blending it could change nothing: the drawing is
// the full nine-patch's, pixel for pixel, over a background that shows any change.
TEST(ShadowDrawableTest, DrawsAsTheFullNinePatchWhateverTheCentre) {
    struct Case {
        const char* what;
        DWORD centre;
    } cases[] = {
        {"clear centre", 0},
        {"half transparent centre", 0x80402010},
        {"no alpha but colour (not premultiplied)", 0x00302010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinsInTable skins;
        skins.Add("new_cmn_shadow", 25, 25, 0xFF102030);
        ZyWin::ZyShadowDrawable drawable;
        ASSERT_TRUE(drawable.LoadFromSkin());
        // With margins of 12 this is the whole centre cell, so the cases differ in this pixel
        // alone. It can be changed only after loading, which makes the bitmap.
        const_cast<CZyBitmap&>(drawable.GetBitmap()).SetPixel(12, 12, c.centre);
        drawable.SetMargins(RECT{12, 12, 12, 12});
        // Premultiplied blending adds the source to what the alpha leaves of the background. With
        // alpha 0 the colour 302010 turns 607080 into 909090, so a centre may not be skipped for
        // its alpha alone.
        const DWORD background = 0xFF607080;
        PixelCanvas drawn(100, 60, background), full(100, 60, background);
        drawable.Draw(drawn.Dc(), RECT{0, 0, 100, 60});
        RECT source = {0, 0, 25, 25};
        AlphaBlendNineGrid(full.Dc(), RECT{0, 0, 100, 60}, drawable.GetBitmap().GetBitmap(), source, 12, 12, 12, 12, 255);
        // GDI may still hold drawing calls back; they must be done before the pixels are read
        // directly.
        GdiFlush();
        for (int y = 0; y < 60; y += 3)
            for (int x = 0; x < 100; x += 3)
                ASSERT_EQ(full.Bitmap().GetPixel(x, y), drawn.Bitmap().GetPixel(x, y)) << x << "," << y;
        // Guards against two drawings that agree because both are empty.
        EXPECT_EQ(0xFF102030u, drawn.Bitmap().GetPixel(5, 5)) << "the frame is drawn";
    }
}

TEST(ShadowDrawableTest, WithoutTheSkinThereIsNothingToDraw) {
    SkinsInTable skins;
    ZyWin::ZyShadowDrawable drawable;
    EXPECT_FALSE(drawable.LoadFromSkin());
    PixelCanvas canvas(10, 10);
    drawable.Draw(canvas.Dc(), RECT{0, 0, 10, 10});
    EXPECT_EQ("", CheckBlock(canvas.Bitmap(), 0, 0, 10, 10, 0));
}

TEST(RoundFrameTest, SetsTheRegionOncePerSize) {
    OwnerWindow window;
    window.SetRoundCorner(13, 12);
    RECT r = {0, 0, 930, 580};
    ASSERT_TRUE(window.Create(nullptr, r, L"round", WS_POPUP, 0));
    window.OnSize(SIZE_RESTORED, 930, 580);
    // GetWindowRgn copies into a region that must already exist. The copy stays the test's own, so
    // it is deleted at the end.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(window, region));
    RECT box = {};
    GetRgnBox(region, &box);
    EXPECT_EQ(0, box.left);
    // Either 930 or 931 is accepted as the right edge of the region's box.
    EXPECT_GE(box.right, 930);
    EXPECT_LE(box.right, 931);
    EXPECT_TRUE(PtInRegion(region, 465, 290));
    EXPECT_FALSE(PtInRegion(region, 0, 0)) << "the corner is cut";
    // Takes the region away without the helper knowing. GetWindowRgn then returns ERROR until a
    // region is set again, which shows whether the next OnSize did so.
    SetWindowRgn(window, nullptr, FALSE);
    window.OnSize(SIZE_RESTORED, 930, 580);  // same size: not set again
    EXPECT_EQ(ERROR, GetWindowRgn(window, region));
    window.OnSize(SIZE_RESTORED, 931, 580);
    EXPECT_NE(ERROR, GetWindowRgn(window, region));
    SetWindowRgn(window, nullptr, FALSE);
    window.EnableRoundFrame(false);
    // A new size, so the missing region comes from the switch and not from the size being
    // unchanged.
    window.OnSize(SIZE_RESTORED, 500, 300);
    EXPECT_EQ(ERROR, GetWindowRgn(window, region));
    DeleteObject(region);
    window.DestroyWindow();
}

}  // namespace
