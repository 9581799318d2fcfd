/*
 * Records what controls do to their surroundings, so that tests can check it afterwards. Controls
 * find the recording skins through the global skin table, and every draw call ends in Record,
 * which appends one entry to the skin's list. Notifications reach HostProc, which copies their
 * fields into a static list that ControlHost clears when it is constructed. The window helpers at
 * the end provide real windows for controls and pop-ups that need a parent or an owner.
 */
#include "ControlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

#include "PixelCanvas.h"
#include "support/MessagePump.h"
#include "zywin/controls/ZyRealWndMoveNotify.h"
#include "zywin/controls/ZySliderPosNotify.h"
#include "zywin/core/ZyRedrawNotify.h"
#include "zywin/core/ZySkinTable.h"

void ControlTestSkin::Record(const char* kind, const RECT& rect, const RECT& source, int state, bool dpi,
                             bool attributes) {
    // The points start as zeros; only DrawPoints fills them in afterwards.
    draws.push_back(ControlSkinDraw{kind, rect, source, state, dpi, attributes, {}});
}

void ControlTestSkin::Draw(HDC, int left, int top, int right, int bottom, int state) {
    Record("draw", RECT{left, top, right, bottom}, RECT{}, state, false, false);
}

void ControlTestSkin::DrawEx(HDC, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE) {
    Record("drawex", RECT{left, top, right, bottom}, RECT{}, state, dpiScaled, false);
}

void ControlTestSkin::DrawRect(HDC, const RECT& destination, const RECT& source) {
    Record("rect", destination, source, 0, false, false);
}

void ControlTestSkin::DrawGray(HDC, const RECT& destination, const RECT& source) {
    Record("gray", destination, source, 0, false, false);
}

void ControlTestSkin::DrawPoints(HDC, const POINT points[3], const RECT& source) {
    Record("points", RECT{}, source, 0, false, false);
    // Record must run first, because it appends the entry that back() then refers to.
    for (int i = 0; i < 3; ++i) draws.back().points[i] = points[i];
}

void ControlTestSkin::DrawToGraphicsWithAttributes(Gdiplus::Graphics* graphics, const Gdiplus::Rect& destination,
                                                   const Gdiplus::Rect& source, Gdiplus::ImageAttributes* attributes) {
    // GDI+ rectangles hold a width and height, while the record holds edges: X 5 with Width 10 is
    // kept as left 5 and right 15.
    Record("graphics",
           RECT{destination.X, destination.Y, destination.X + destination.Width, destination.Y + destination.Height},
           RECT{source.X, source.Y, source.X + source.Width, source.Y + source.Height}, 0, false, attributes != nullptr);
    // The draw is recorded before this test, so a skin without a fill colour or a draw with an
    // empty destination still appears in the list but paints nothing.
    if (!fill_ || destination.Width <= 0 || destination.Height <= 0) return;
    std::unique_ptr<Gdiplus::Bitmap> image(MakeStripImage({fill_}, destination.Width, destination.Height));
    graphics->DrawImage(image.get(), destination, 0, 0, destination.Width, destination.Height, Gdiplus::UnitPixel,
                        attributes);
}

std::vector<ControlTestSkin*> UseSkins(const std::vector<std::string>& names, SIZE size, DWORD fill) {
    // The table owns the skins, so pointers from an earlier call must not be used once it has been
    // cleared.
    ZySkinTable::Instance().Clear();
    std::vector<ControlTestSkin*> skins;
    for (const std::string& name : names) {
        ControlTestSkin* skin = new ControlTestSkin(size, fill);
        ZySkinTable::Instance().AddSkin(name.c_str(), skin);
        skins.push_back(skin);
    }
    return skins;
}

// These are static because the window procedure is a plain function with no host object at hand.
// All hosts share them, so a test should keep one host at a time.
std::vector<ReceivedNotify> ControlHost::received;
int ControlHost::refuseSlider = 0;

namespace {

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY) return DefWindowProcW(window, message, wParam, lParam);
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The values are copied out at once, since the notify record belongs to the sender and may be
    // gone when the test looks at it.
    ReceivedNotify r{wParam, hdr->hwndFrom, hdr->idFrom, hdr->code, {}};
    if (hdr->code == ZySliderPosNotify::kCodeChanging || hdr->code == ZySliderPosNotify::kCodeReleased) {
        auto* n = reinterpret_cast<ZySliderPosNotify*>(lParam);
        // The result is stored as it arrived, before the answer is written on the next line. Only
        // the changing notification gets an answer; a released one is just recorded.
        r.fields = {n->elementId, n->oldPos, n->newPos, n->result};
        if (hdr->code == ZySliderPosNotify::kCodeChanging) n->result = ControlHost::refuseSlider;
    } else if (hdr->code == ZyRealWndMoveNotify::kCode) {
        const auto* n = reinterpret_cast<const ZyRealWndMoveNotify*>(lParam);
        r.fields = {n->elementId, n->rect.left, n->rect.top, n->rect.right, n->rect.bottom};
    } else if (hdr->code == ZyRedrawNotify::kCode) {
        const auto* n = reinterpret_cast<const ZyRedrawNotify*>(lParam);
        r.fields = {static_cast<int>(n->element)};
    }
    ControlHost::received.push_back(r);
    return 0;
}

}  // namespace

HWND MakeTestWindow(const wchar_t* className, WNDPROC proc, HWND parent, int id, int width, int height) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    // Registering the same class name again fails and the failure is ignored, so the class keeps
    // the procedure of its first registration.
    RegisterClassExW(&wc);
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP;
    // For a child window the menu argument carries the control id, which is why the integer is
    // cast to a handle.
    return CreateWindowExW(0, className, L"", style, 0, 0, width, height, parent,
                           parent ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr, wc.hInstance, nullptr);
}

// The child is created with top_ as its parent, so top_ must stay declared before child_ in the
// class. The list is cleared after both windows exist, which starts each host with no records from
// before.
ControlHost::ControlHost()
    : top_(MakeTestWindow(L"ControlTestHost", HostProc, nullptr, 0, 300, 200)),
      child_(MakeTestWindow(L"ControlTestHost", HostProc, top_, 42, 300, 200)) {
    received.clear();
    refuseSlider = 0;
}

ControlHost::~ControlHost() {
    // Destroying the top window destroys its child as well.
    if (top_) DestroyWindow(top_);
}

std::vector<ReceivedNotify> ControlHost::Of(UINT code) const {
    std::vector<ReceivedNotify> out;
    for (const ReceivedNotify& r : received)
        if (r.code == code) out.push_back(r);
    return out;
}

HWND MakeOwnerAt(const RECT& r) {
    return CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeActiveOwnerAt(const RECT& r) {
    HWND owner = MakeOwnerAt(r);
    if (owner) SetForegroundWindow(owner);
    // Activation may need messages to be handled, so they are pumped for up to ten seconds. A
    // timeout is reported as a test failure, but the window is still returned.
    EXPECT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == owner; }, 10000)) << "the owner is active";
    return owner;
}
