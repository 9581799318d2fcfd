/*
 * Keeps a layered popup wrapped around its owner and supplies its picture. Create makes it hidden,
 * Update reveals it after the owner has painted, and from then on OnOwnerMessage leads to
 * FollowOwner, which moves, shows or hides it. Painting composes a bitmap, through the hook or the
 * default skin frame, and hands it to the layered window. The first-show flag ties these together:
 * it holds back early size messages and makes the first picture synchronous.
 */
#include "zywin/core/CShadowWnd.h"

#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ClassFunc_0.h"
#include "zywin/core/ZyMemDc.h"
#include "zywin/core/ZySkinTable.h"

namespace {

// Showing and hiding must leave placement, stacking and activation untouched.
const UINT kShowFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace

CShadowWnd::CShadowWnd() : m_owner(nullptr), m_shadowSize(4), m_paintHook(nullptr), m_firstShow(1) {}

CShadowWnd::~CShadowWnd() {
    if (m_hWnd && IsWindow()) DestroyWindow();
}

// Calling again with the same owner returns the existing window; another owner gets a new one,
// since the old popup belongs to the previous owner.
HWND CShadowWnd::Create(HWND owner) {
    if (m_hWnd && IsWindow()) {
        if (m_owner == owner) return m_hWnd;
        DestroyWindow();
    }
    m_owner = owner;
    // Set again for a new window, so that the next Update reveals it.
    m_firstShow = 1;
    // Made around the owner as it stands, not empty: an empty window's first placement on
    // the display is 1x1, which a late window manager would apply to the shown shadow.
    RECT around = {};
    const RECT* rect = nullptr;
    if (::GetWindowRect(owner, &around) && !IsRectEmpty(&around)) {
        InflateRect(&around, m_shadowSize, m_shadowSize);
        rect = &around;
    }
    return CWindowImpl<CShadowWnd, CWindow, CWinTraits<0x56000000, 0>>::Create(owner, rect, nullptr, WS_POPUP,
                                                                                kExStyle);
}

void CShadowWnd::OnOwnerMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd || !IsWindow()) return;
    switch (message) {
    case WM_DESTROY:
        Hide();
        DestroyWindow();
        break;
    case WM_SHOWWINDOW:
        // Runs once the owner's visibility has changed.
        Post(ZyWin::MakeClassFunc_0(this, &CShadowWnd::FollowOwner), 0, 0);
        break;
    case WM_WINDOWPOSCHANGED: {
        const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // Only stacking changes are handled here; plain moves and sizes come in through WM_MOVE
        // and WM_SIZE.
        if (pos && !(pos->flags & SWP_NOZORDER) && IsShadowVisible()) FollowOwner();
        break;
    }
    // A size message arriving before the first show does not reveal the shadow, because the flag
    // is still 1.
    case WM_SIZE:
        // A restore brings back the shadow that the minimising hid.
        if (IsShadowVisible() || (!m_firstShow && wParam != SIZE_MINIMIZED)) FollowOwner();
        break;
    case WM_MOVE:
    case WM_SETTINGCHANGE:
    case WM_SIZING:
    case WM_EXITSIZEMOVE:
        if (IsShadowVisible()) FollowOwner();
        break;
    default:
        break;
    }
}

// The flag drops only once the shadow is really shown, so an owner that is still hidden is tried
// again at its next paint, and later calls cost nothing.
void CShadowWnd::Update() {
    if (m_firstShow && m_hWnd && IsWindow()) FollowOwner();
}

void CShadowWnd::FollowOwner() {
    if (!m_hWnd || !IsWindow()) return;
    RECT owner = {};
    if (!::IsWindowVisible(m_owner) || ::IsIconic(m_owner) || !::GetWindowRect(m_owner, &owner) ||
        IsRectEmpty(&owner)) {
        Hide();
        return;
    }
    // With a shadow size of 4, an owner at 100,100 to 500,400 gives 96,96 to 504,404.
    RECT target = {owner.left - m_shadowSize, owner.top - m_shadowSize, owner.right + m_shadowSize,
                   owner.bottom + m_shadowSize};
    RECT current = {};
    GetWindowRect(&current);
    bool moved = false;
    if (!EqualRect(&current, &target)) {
        MoveWindow(&target, FALSE);
        moved = true;
    }
    if (IsWindowVisible()) {
        // A window fed by UpdateLayeredWindow is not asked to paint by the system, so a new
        // picture is requested explicitly.
        if (moved) PostMessage(WM_PAINT);
        return;
    }
    SetWindowPos(nullptr, 0, 0, 0, 0, kShowFlags | SWP_SHOWWINDOW);
    if (m_firstShow) {
        // Cleared before the paint is sent. The first picture is made synchronously, so the shadow
        // does not stay blank until the queue is served.
        m_firstShow = 0;
        ::SendMessageW(m_hWnd, WM_PAINT, 0, 0);
    } else {
        PostMessage(WM_PAINT);
    }
}

void CShadowWnd::Hide() {
    if (IsShadowVisible()) SetWindowPos(nullptr, 0, 0, 0, 0, kShowFlags | SWP_HIDEWINDOW);
}

LRESULT CShadowWnd::OnPaint(UINT, WPARAM, LPARAM, BOOL&) {
    PAINTSTRUCT ps;
    // This pair only validates the window; the drawing goes into the bitmap, not into the paint
    // DC.
    BeginPaint(m_hWnd, &ps);
    Paint();
    EndPaint(m_hWnd, &ps);
    return 0;
}

LRESULT CShadowWnd::OnSize(UINT, WPARAM, LPARAM lParam, BOOL& handled) {
    int width = static_cast<short>(LOWORD(lParam));
    int height = static_cast<short>(HIWORD(lParam));
    if (!m_bitmap.IsNull() && IsWindowVisible() &&
        (width != m_bitmap.GetWidth() || height != m_bitmap.GetHeight())) {
        // The old picture no longer fits. Before the first paint there is no bitmap, and
        // FollowOwner sends that paint itself.
        PostMessage(WM_PAINT);
    }
    // Lets the default handling of the message continue.
    handled = FALSE;
    return 0;
}

void CShadowWnd::Paint() {
    RECT client = {};
    GetClientRect(&client);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    if (!m_bitmap.IsNull() && m_bitmap.GetWidth() == width && m_bitmap.GetHeight() == height) {
        // A reused bitmap still holds the last shadow, and blending onto it would darken the soft
        // edges; a new one starts out zeroed.
        m_bitmap.Clear();
    } else {
        m_bitmap.CreateDib(width, height);  // a failure keeps the previous picture
    }
    {
        // The inner scope ends the memory DC before the upload, because a bitmap can be selected
        // into only one DC at a time.
        ZyMemDc dc(nullptr, m_bitmap.GetBitmap());
        // A hook that returns 0 has drawn the whole shadow; any other answer asks for the default
        // frame.
        if (dc.IsValid() && (!m_paintHook || m_paintHook->PaintShadow(dc, client) != 0)) {
            DrawDefaultFrame(dc, client);
        }
    }
    m_bitmap.UpdateLayeredWindow(m_hWnd, nullptr, 255);  // a failure keeps the old picture
}

void CShadowWnd::DrawDefaultFrame(HDC dc, const RECT& rect) {
    CZySkinBase* skin = ZySkinTable::Instance().GetSkin("dlg_shadow");
    if (!skin) return;
    SIZE size = skin->GetSkinSize();
    // The corner size comes from the skin's width: 20 gives b = 9, so the corners take columns 0
    // to 8 and 11 to 19, and column 9 is the strip stretched along the edges.
    const int w = size.cx, h = size.cy, b = (w - 2) / 2;
    const int l = rect.left, t = rect.top, r = rect.right, bt = rect.bottom;
    // Corners at natural size, edges stretched from a one-pixel strip; the middle stays
    // transparent so the owner shows through.
    const RECT pieces[8][2] = {
        {{0, 0, b, b}, {l, t, l + b, t + b}},
        {{w - b, 0, w, b}, {r - b, t, r, t + b}},
        {{0, h - b, b, h}, {l, bt - b, l + b, bt}},
        {{w - b, h - b, w, h}, {r - b, bt - b, r, bt}},
        {{b, 0, b + 1, b}, {l + b, t, r - b, t + b}},
        {{b, h - b, b + 1, h}, {l + b, bt - b, r - b, bt}},
        {{0, b, b, b + 1}, {l, t + b, l + b, bt - b}},
        {{w - b, b, w, b + 1}, {r - b, t + b, r, bt - b}},
    };
    // Each pair holds the skin rectangle first and the target second, while the call takes the
    // target first.
    for (const auto& piece : pieces) skin->DrawRect(dc, piece[1], piece[0]);
}
