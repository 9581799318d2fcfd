/*
 * Answers a dialog view's frame questions from the arguments and the present state of windows and
 * monitors; the one thing kept between calls is the GDI+ border pen. HitTest yields the border
 * code that CursorOfHitCode turns into a cursor. CenterWindow gathers the handles and the size,
 * and CenteredPlace does the arithmetic, so a window not yet created can be placed by the same
 * rule. Screen lengths come in the calling thread's DPI units, so sizes passed in must be in the
 * same units.
 */
#include "zywin/core/ZyDialogFrame.h"

#include <shlwapi.h>

#include "Log.h"
#include "ShellLibrary.h"

#include "zywin/core/CZyWindow.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/ZyLayerAttributes.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusToken.h"

namespace {

const int kBorder = 4;

// Right and bottom are excluded, so zones sharing an edge do not both claim a point.
bool InRect(int left, int top, int right, int bottom, int x, int y) {
    return x >= left && x < right && y >= top && y < bottom;
}

// The list must end with a null pointer, the only thing that stops the loop.
bool IsOneOf(CZyWindow* element, const char* const* classes) {
    if (!element) return false;
    for (; *classes; ++classes) {
        if (element->IsClass(*classes)) return true;
    }
    return false;
}

// Made once for the process; GDI+ stays up while the pen lives.
Gdiplus::Pen& BorderPen() {
    // The token stands before the pen: GDI+ must be started before the pen is made, and statics
    // are destroyed in reverse order, so the pen goes first.
    static ZyGdiplusToken token;
    static Gdiplus::Pen pen(Gdiplus::Color(0x6E, 0, 0, 0), 1.0f);
    return pen;
}

// A minimised owner's rectangle lies off the screen and a hidden one shows the user nothing to
// centre on.
bool IsUsableOwner(HWND owner) {
    if (!owner || !IsWindow(owner)) return false;
    const LONG_PTR style = GetWindowLongPtrW(owner, GWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_MINIMIZE);
}

}  // namespace

int ZyDialogFrame::HitTest(bool resizable, bool child, int w, int h, int x, int y) {
    if (!resizable || child || w == 0 || h == 0) return HTCLIENT;
    struct Zone {
        int left, top, right, bottom, code;
    };
    const int b = kBorder;
    // The first match wins, and order matters: the HTRIGHT zone reaches down over the bottom-right
    // corner, so HTBOTTOMRIGHT must come before it. In a 200 x 100 client area, (198, 98) lies in
    // both and gives HTBOTTOMRIGHT, while (198, 50) gives HTRIGHT.
    const Zone zones[] = {
        {b, b, w - b, h - b, HTCLIENT},   {0, 0, b, b, HTTOPLEFT},         {w - b, 0, w, b, HTTOPRIGHT},
        {b, 0, w - b, b, HTTOP},          {0, b, b, h - b, HTLEFT},        {0, h - b, b, h, HTBOTTOMLEFT},
        {b, h - b, w - b, h, HTBOTTOM},   {w - b, h - b, w, h, HTBOTTOMRIGHT}, {w - b, b, w, h, HTRIGHT},
    };
    for (const Zone& z : zones) {
        if (InRect(z.left, z.top, z.right, z.bottom, x, y)) return z.code;
    }
    return HTCLIENT;
}

LPCWSTR ZyDialogFrame::CursorOfHitCode(int code) {
    switch (code) {
    case HTLEFT:
    case HTRIGHT:
        return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
        return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return IDC_SIZENESW;
    }
    return nullptr;
}

void ZyDialogFrame::DrawBorder(HDC dc, int w, int h) {
    // DrawLines does not close the figure, so the first point is repeated at the end. The last
    // pixel is at w - 1: for a width of 100 the top-right corner runs from (96, 0) to (99, 3).
    const Gdiplus::Point points[] = {
        {3, 0}, {w - 4, 0}, {w - 1, 3}, {w - 1, h - 4}, {w - 4, h - 1}, {3, h - 1}, {0, h - 4}, {0, 3}, {3, 0},
    };
    Gdiplus::Graphics graphics(dc);
    graphics.DrawLines(&BorderPen(), points, static_cast<INT>(sizeof(points) / sizeof(points[0])));
}

void ZyDialogFrame::CalcClientArea(NCCALCSIZE_PARAMS* params, const RECT& base, int minWidth, int minHeight,
                                   bool holdSize, int width, int height) {
    const WINDOWPOS* pos = params->lppos;
    // Without a size change the proposed rectangle stays as the system filled it in.
    if (pos && (pos->flags & SWP_NOSIZE)) return;
    RECT r = {};
    // With SWP_NOMOVE the x and y of the placement carry no meaning, so the origin comes from the
    // base rectangle.
    const bool keepOrigin = !pos || (pos->flags & SWP_NOMOVE);
    r.left = keepOrigin ? base.left : pos->x;
    r.top = keepOrigin ? base.top : pos->y;
    const int cx = pos ? pos->cx : base.right - base.left;
    const int cy = pos ? pos->cy : base.bottom - base.top;
    r.right = r.left + (cx > minWidth ? cx : minWidth);
    r.bottom = r.top + (cy > minHeight ? cy : minHeight);
    // Held size overrides both the request and the minimum, but only when both lengths are
    // non-zero; otherwise the window would collapse.
    if (holdSize && width && height) {
        r.right = r.left + width;
        r.bottom = r.top + height;
    }
    params->rgrc[0] = r;
}

// Each side is raised to the least value first and then cut to the layout bound, so the bound
// wins. A single 1366 x 768 screen gives 1366 x 1024 as long as the bound is not below that.
SIZE ZyDialogFrame::LargestWindow() {
    auto side = [](int screens) {
        const int largest = screens > kLeastLargestWindow ? screens : kLeastLargestWindow;
        return largest < ZyLayerAttributes::kMaxWindowLength ? largest : ZyLayerAttributes::kMaxWindowLength;
    };
    const DpiUser32Api& user32 = DpiAwarenessMgr::Instance().User32();
    return SIZE{side(user32.SystemMetric(SM_CXVIRTUALSCREEN)), side(user32.SystemMetric(SM_CYVIRTUALSCREEN))};
}

// The sign survives: -5000 with a largest of 1920 gives -1920. `largest` must not be negative.
int ZyDialogFrame::CutLength(int length, int largest) {
    return length > largest ? largest : length < -largest ? -largest : length;
}

void ZyDialogFrame::FillMinMaxInfo(MINMAXINFO* info, HWND window, bool resizable, int width, int height) {
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONULL);
    if (!monitor || !info) return;
    // For a view that is not resizable these values stay: position 0, 0 and a maximum equal to the
    // minimum track size, which fixes the window at its layout size.
    RECT work = {0, 0, width, height};
    RECT full = {0, 0, 0, 0};
    if (resizable) {
        MONITORINFO mi = {};
        mi.cbSize = sizeof(mi);
        if (!GetMonitorInfoW(monitor, &mi)) return;
        work = mi.rcWork;
        full = mi.rcMonitor;
    }
    // The maximised position is counted from the monitor's corner, not the desktop's: a work area
    // starting at 1980 on a monitor starting at 1920 gives 60.
    info->ptMaxPosition.x = abs(work.left - full.left);
    info->ptMaxPosition.y = abs(work.top - full.top);
    info->ptMaxSize.x = abs(work.right - work.left);
    info->ptMaxSize.y = abs(work.bottom - work.top);
    info->ptMaxTrackSize = info->ptMaxSize;
    info->ptMinTrackSize.x = width;
    info->ptMinTrackSize.y = height;
}

void ZyDialogFrame::CenterWindow(HWND window, HWND owner) {
    const bool child = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0;
    HWND parent = GetParent(window);
    // A given owner comes first; otherwise a child is centred on its parent and a top-level window
    // on its owner window.
    HWND reference = owner ? owner : child ? parent : GetWindow(window, GW_OWNER);
    RECT rect = {};
    GetWindowRect(window, &rect);
    const POINT at = CenteredPlace(reference, parent, child, SIZE{rect.right - rect.left, rect.bottom - rect.top});
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT ZyDialogFrame::CenteredPlace(HWND reference, HWND parent, bool child, SIZE size) {
    RECT area = {};
    if (child) {
        if (!reference) reference = parent;
        GetClientRect(reference, &area);
        // SetWindowPos takes a child's position in its parent's client coordinates, so the
        // reference's area is converted to those.
        MapWindowPoints(reference, parent, reinterpret_cast<POINT*>(&area), 2);
    } else if (IsUsableOwner(reference)) {
        GetWindowRect(reference, &area);
    } else {
        area = DpiAwarenessMgr::Instance().User32().WorkArea();
    }
    // Midpoint less half the size: an area from 100 to 900 and a width of 300 give 500 - 150 =
    // 350.
    return POINT{(area.left + area.right) / 2 - size.cx / 2, (area.top + area.bottom) / 2 - size.cy / 2};
}

bool ZyDialogFrame::IsButtonDownControl(CZyWindow* element) {
    static const char* const kClasses[] = {"button", "imgbtn", "dlgbtn", "dlgbtnEx2", "tabctrl", "link", "skinbtn",
                                           "imgbtnsized", "check", "radio", "slider", "imgradio", "listwnd", nullptr};
    return IsOneOf(element, kClasses);
}

bool ZyDialogFrame::IsDoubleClickControl(CZyWindow* element) {
    // Unlike the button-down list this one lacks "dlgbtnEx2", "radio" and "imgradio"; a new
    // control class has to be considered for each list separately.
    static const char* const kClasses[] = {"button", "imgbtn", "dlgbtn", "tabctrl", "link", "skinbtn",
                                           "imgbtnsized", "slider", "check", "listwnd", nullptr};
    return IsOneOf(element, kClasses);
}

bool ZyDialogFrame::OpenLink(const wchar_t* href) {
    if (!href || (StrCmpNIW(href, L"http://", 7) != 0 && StrCmpNIW(href, L"https://", 8) != 0)) {
        LOG_WARNING << L"link not opened, not a web address: " << (href ? href : L"");
        return false;
    }
    const HINSTANCE result = ShellLibrary::System().ShellExecuteW(nullptr, L"open", href, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW returns no real handle: values up to 32 are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

HWND ZyDialogFrame::PreTranslateTarget(HWND dialog, HWND focus) {
    if (!focus) return nullptr;
    if (!IsChild(dialog, focus)) return focus;
    HWND child = focus;
    // Climbs until the parent is the dialog: with focus in an edit inside a combo box on the
    // dialog, the combo box is returned.
    for (HWND parent = GetParent(child); parent; child = parent, parent = GetParent(child)) {
        if (parent == dialog) return child;
    }
    return nullptr;
}
