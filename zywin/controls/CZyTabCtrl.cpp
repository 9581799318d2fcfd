/*
 * Draws a strip of tabs with a frame and shows one page of the child list inside it. Loading fills
 * the list and settles curSel_; placement then works out frame_ and hands it to the pages. Tab
 * rectangles are not stored but computed from the list on demand, so drawing, redrawing and hit
 * testing agree. Clicks go through TabAtPoint to SetCurSel, which asks the container window before
 * it swaps pages; mouse moves use the same test to keep hover_. The control owns its pages and
 * deletes them on WM_DESTROY, which also starts each reload.
 */
#include "zywin/controls/CZyTabCtrl.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "zywin/controls/CZyTab.h"
#include "zywin/controls/ZyControlNotify.h"
#include "zywin/controls/ZyControlPaint.h"
#include "zywin/controls/ZyTabHoverNotify.h"
#include "zywin/controls/ZyTabSelChangeNotify.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyStyle.h"

namespace {

SIZE SkinSize(const CStringA& name) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(name);
    return skin ? skin->GetSkinSize() : SIZE{0, 0};
}

// The coordinates are signed 16-bit halves: an x of -5 arrives as 0xFFFB and would read as 65531
// without the cast to short.
POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

}  // namespace

CZyTabCtrl::CZyTabCtrl()
    : hover_(-1),
      curSel_(0),
      tabSpacing_(0),
      tabPos_(0),
      framePos_(0),
      tabWidth_(0),
      tabHeight_(0),
      vertFont_(0),
      frame_(RECT{0, 0, 0, 0}),
      iconX_(0),
      iconY_(0),
      textX_(0),
      textY_(0),
      align_(kAlignTop),
      tabText_(CLR_INVALID),
      selFont_(nullptr) {}

// --- Loading and attributes -----------------------------------------------------------

int CZyTabCtrl::Load(const TiXmlElement* element) {
    // The attributes come first, because LoadPages picks the page to show from curSel_.
    const int loaded = CZyWindow::Load(element);
    if (element) LoadPages(element->FirstChildElement());
    return loaded;
}

int CZyTabCtrl::LoadPages(const TiXmlElement* firstChild) {
    // Reaches DestroyPages through HandleMessage, so a reload starts from an empty list. curSel_
    // survives and is applied to the new pages.
    SendElementMessage(WM_DESTROY, 0, 0);
    int firstShown = -1;
    for (const TiXmlElement* e = firstChild; e; e = e->NextSiblingElement()) {
        // GetPage casts children to CZyTab unchecked, so elements with other tags must not enter
        // the list.
        if (!e->Value() || std::strcmp(e->Value(), "tab") != 0) continue;
        CZyTab* page = new CZyTab;
        page->SetParentHandle(handle_);
        page->SetContainerHwnd(containerWnd_);
        page->Load(e);
        page->SetAttribute("pos", "0,0,-0,-0", TRUE);
        AppendChild(page);
        if (firstShown < 0 && !page->IsHiddenTab()) firstShown = GetChildCount() - 1;
    }
    // A selection of 0 (the default) or of a hidden page falls to the first tab shown.
    const CZyTab* named = GetPage(curSel_);
    // With page 0 hidden and page 1 shown, the default 0 becomes 1. A cursel of 5 with three pages
    // names no page and stays 5, so the loop below shows none.
    if (firstShown >= 0 && (curSel_ == 0 || (named && named->IsHiddenTab()))) curSel_ = firstShown;
    // The frame shows the page the strip marks selected; none for a selection outside
    // the list.
    for (int i = 0; i < GetChildCount(); ++i) {
        CZyTab* page = GetPage(i);
        page->SendElementMessage(WM_SHOWWINDOW, i == curSel_ && !page->IsHiddenTab() ? 1 : 0, 0);
    }
    return 1;
}

HRESULT CZyTabCtrl::SetAlign(const char* value) {
    if (std::strcmp(value, "top") == 0) align_ = kAlignTop;
    else if (std::strcmp(value, "left") == 0) align_ = kAlignLeft;
    else return E_FAIL;
    return 0;
}

HRESULT CZyTabCtrl::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyContainerWnd::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyTabCtrl>;
    // Lengths of the tab and its contents scale with the element's DPI flag.
    using Field = int CZyTabCtrl::*;
    // Scaling happens once, as the attribute is read, so these fields hold final pixels and must
    // not be scaled again. The lambda is static so that the captureless table entries can call it;
    // tabpos, tabspacing and framepos do not go through it.
    static const auto scaled = [](CZyTabCtrl& self, Field field, const char* v) -> HRESULT {
        self.*field = self.ScaleByDpi(ParseDecimal(v));
        return 0;
    };
    static const A::Entry kTable[] = {
        {"cursel", A::Decimal<&CZyTabCtrl::curSel_, 1>},
        {"tabwidth", [](CZyTabCtrl& s, const char* v, BOOL) { return scaled(s, &CZyTabCtrl::tabWidth_, v); }},
        {"tabheight", [](CZyTabCtrl& s, const char* v, BOOL) { return scaled(s, &CZyTabCtrl::tabHeight_, v); }},
        {"tabpos", A::Decimal<&CZyTabCtrl::tabPos_, 1>},
        {"tabspacing", A::Decimal<&CZyTabCtrl::tabSpacing_, 1>},
        {"vertfont", A::Decimal<&CZyTabCtrl::vertFont_, 1>},
        {"tabskin", A::Name<&CZyTabCtrl::tabSkin_, 0>},
        {"frameskin", A::Name<&CZyTabCtrl::frameSkin_, 0>},
        {"iconskin", A::Name<&CZyTabCtrl::iconSkin_, 0>},
        {"splitterskin", A::Name<&CZyTabCtrl::splitterSkin_, 0>},
        {"framepos", A::Decimal<&CZyTabCtrl::framePos_, 1>},
        {"icon-x", [](CZyTabCtrl& s, const char* v, BOOL) { return scaled(s, &CZyTabCtrl::iconX_, v); }},
        {"icon-y", [](CZyTabCtrl& s, const char* v, BOOL) { return scaled(s, &CZyTabCtrl::iconY_, v); }},
        {"text-x", [](CZyTabCtrl& s, const char* v, BOOL) { return scaled(s, &CZyTabCtrl::textX_, v); }},
        {"text-y", [](CZyTabCtrl& s, const char* v, BOOL) { return scaled(s, &CZyTabCtrl::textY_, v); }},
        {"tabtext", A::Color<&CZyTabCtrl::tabText_, 1>},
        {"Selfont",
         [](CZyTabCtrl& s, const char* v, BOOL) -> HRESULT {
             s.selFont_ = ZyFontPool::Instance().GetFont(static_cast<WORD>(ParseHex(v)), false);
             return 1;
         }},
        {"tabalign", [](CZyTabCtrl& s, const char* v, BOOL) { return s.SetAlign(v); }},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

// --- Geometry -------------------------------------------------------------------------

CZyTab* CZyTabCtrl::GetPage(int index) const { return static_cast<CZyTab*>(GetChildAt(index)); }

// Each dimension falls back by itself: tabwidth 120 with a skin of 80 by 30 gives 120 by 30.
SIZE CZyTabCtrl::TabSize() const {
    const SIZE skin = SkinSize(tabSkin_);
    return SIZE{tabWidth_ ? tabWidth_ : skin.cx, tabHeight_ ? tabHeight_ : skin.cy};
}

// Counts the shown pages before the index, so hidden ones leave no gap. Along the top with
// rect_.left 10, tabs 80 wide, tabspacing 5, tabpos 4 and page 1 hidden, page 2 has one tab before
// it and starts at 10 + 85 + 4 = 99. A hidden page's index also succeeds, so callers that draw or
// hit test check IsHiddenTab themselves.
bool CZyTabCtrl::GetTabRect(int index, RECT* rect) const {
    if (!rect || index < 0 || index >= GetChildCount()) return false;
    const SIZE size = TabSize();
    int before = 0;
    for (int i = 0; i < index; ++i)
        if (!GetPage(i)->IsHiddenTab()) ++before;
    *rect = RECT{rect_.left, rect_.top, rect_.left + size.cx, rect_.top + size.cy};
    if (align_ == kAlignLeft) OffsetRect(rect, 0, before * (tabSpacing_ + size.cy) + tabPos_);
    else OffsetRect(rect, before * (tabSpacing_ + size.cx) + tabPos_, 0);
    return true;
}

RECT CZyTabCtrl::FrameOuterRect() const {
    const SIZE size = TabSize();
    RECT frame = rect_;
    if (align_ == kAlignLeft) frame.left += framePos_ + size.cx;
    else frame.top += framePos_ + size.cy;
    return frame;
}

// Only the skin's size is scaled here, since iconX_ and iconY_ were scaled when they were read.
RECT CZyTabCtrl::GetIconRect(const RECT& tab) {
    const SIZE icon = SkinSize(iconSkin_);
    const int left = tab.left + iconX_, top = tab.top + iconY_;
    return RECT{left, top, left + ScaleByDpi(icon.cx), top + ScaleByDpi(icon.cy)};
}

// Leaving out the selected tab means that clicking it asks nobody and that it does not count as
// hovered. Where tabs overlap, as with a negative tabspacing, the lowest index wins.
int CZyTabCtrl::TabAtPoint(POINT point) const {
    for (int i = 0; i < GetChildCount(); ++i) {
        RECT tab;
        if (GetPage(i)->IsHiddenTab() || i == curSel_ || !GetTabRect(i, &tab)) continue;
        if (PtInRect(&tab, point)) return i;
    }
    return -1;
}

// --- Placement and the page list ------------------------------------------------------

void CZyTabCtrl::OnWindowPosChanged(const WINDOWPOS* pos) {
    // The base takes the new position first, because FrameOuterRect works from rect_.
    CZyWindow::OnWindowPosChanged(pos);
    const ZyStyle& style = *GetStyle();
    frame_ = FrameOuterRect();
    InflateRect(&frame_, -style.xMargin, -style.yMargin);
    if (!pos) return;
    for (CZyWindow* page : children_) PlacePage(page, *pos);
}

void CZyTabCtrl::PlacePage(CZyWindow* page, const WINDOWPOS& base) {
    WINDOWPOS pos = base;
    pos.x = frame_.left;
    pos.y = frame_.top;
    pos.cx = frame_.right - frame_.left;
    pos.cy = frame_.bottom - frame_.top;
    page->SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void CZyTabCtrl::DestroyPages() {
    // Taken out first, so a page that reaches the control while it goes finds no
    // half-destroyed list.
    std::vector<CZyWindow*> pages;
    pages.swap(children_);
    for (CZyWindow* page : pages) {
        page->SendElementMessage(WM_DESTROY, 0, 0);
        delete page;
    }
    // The old index could otherwise light up a tab of the next list.
    hover_ = -1;
}

void CZyTabCtrl::ShowRealWindows(bool show) {
    const bool visible = show && IsVisible(true);
    for (int i = 0; i < GetChildCount(); ++i) {
        CZyTab* page = GetPage(i);
        page->ShowRealWindows(visible && i == curSel_ && !(page->GetState() & kStateHidden));
    }
}

// Searches a page's contents before it looks at the next page's own id: an id used inside page 0
// and by page 1 itself finds the one inside page 0.
CZyWindow* CZyTabCtrl::FindChildById(int id) {
    for (CZyWindow* page : children_) {
        if (page->GetId() == id) return page;
        if (CZyWindow* found = static_cast<CZyTab*>(page)->FindChildById(id)) return found;
    }
    return nullptr;
}

void CZyTabCtrl::OnHostWindowMessage(UINT, WPARAM, LPARAM) {}

// --- Selection and the mouse ----------------------------------------------------------

bool CZyTabCtrl::SetCurSel(int index) {
    ZyTabSelChangeNotify notify = {};
    notify.elementId = id_;
    notify.newIndex = index;
    notify.oldIndex = curSel_;
    // Sent before any check, so the receiver can be asked about the current index or one outside
    // the list. The result starts at 0, which accepts; any other value refuses.
    ZyControlNotify::Send(containerWnd_, &notify.hdr, ZyTabSelChangeNotify::kCode);
    if (notify.result != 0) return false;
    if (index == curSel_) return true;
    // The receiver may have reloaded the pages: the index is checked after asking.
    if (index < 0 || index >= GetChildCount()) return false;
    // Read after the message, since the receiver may have changed the selection too.
    const int old = curSel_;
    RedrawTab(old);
    RedrawTab(index);
    if (CZyTab* oldPage = GetPage(old)) oldPage->SendElementMessage(WM_SHOWWINDOW, 0, 0);
    curSel_ = index;
    CZyTab* page = GetPage(index);
    page->SendElementMessage(WM_SHOWWINDOW, 1, 0);
    PlacePage(page, WINDOWPOS{});  // flags 0
    NotifyRedrawRect(frame_);
    return true;
}

void CZyTabCtrl::RedrawTab(int index) {
    RECT tab;
    if (GetTabRect(index, &tab)) NotifyRedrawRect(tab);
}

void CZyTabCtrl::NotifyHoverChange(int newIndex, int oldIndex) {
    ZyTabHoverNotify notify = {};
    notify.elementId = id_;
    notify.newIndex = newIndex;
    notify.oldIndex = oldIndex;
    ZyControlNotify::Send(containerWnd_, &notify.hdr, ZyTabHoverNotify::kCode);
}

void CZyTabCtrl::OnLButtonDown(POINT point) {
    const int index = TabAtPoint(point);
    if (index >= 0) SetCurSel(index);
}

// Moving from tab 1 into a gap redraws tab 1 and reports new -1, old 1. hover_ changes only after
// the message, so a receiver that calls GetHoverIndex still reads the old index. A tab selected by
// a click drops out of TabAtPoint, so the next move over it ends its hover.
void CZyTabCtrl::OnMouseMove(POINT point) {
    const int index = TabAtPoint(point);
    if (index >= 0) RedrawTab(index);
    if (index == hover_) return;
    const int old = hover_;
    if (old >= 0) RedrawTab(old);
    NotifyHoverChange(index, old);
    hover_ = index;
}

void CZyTabCtrl::OnMouseLeave() {
    if (hover_ < 0) return;
    const int old = hover_;
    RedrawTab(old);
    NotifyHoverChange(-1, old);
    hover_ = -1;
}

void CZyTabCtrl::UpdateCursor() { SetCursor(LoadCursorW(nullptr, hover_ >= 0 ? IDC_HAND : IDC_ARROW)); }

// frame_ is already less the margins, so the ring between it and the outer frame answers with the
// control's own handle.
UINT CZyTabCtrl::HitTest(int x, int y, LPARAM extra) {
    const POINT point = {x, y};
    if (!PtInRect(&rect_, point)) return 0;
    if (!PtInRect(&frame_, point)) return handle_;
    CZyTab* page = GetPage(curSel_);
    return page ? page->HitTest(x, y, extra) : handle_;
}

BOOL CZyTabCtrl::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        return Handled(result, 0);
    case WM_LBUTTONDOWN:
        OnLButtonDown(PointOf(lParam));
        return Handled(result, 0);
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        return Handled(result, 0);
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return Handled(result, 0);
    case WM_SHOWWINDOW:
        CZyWindow::OnShowWindow(wParam != 0);
        // Only the selected page follows; passing this to the others would bring up pages that
        // must stay hidden.
        if (CZyTab* page = GetPage(curSel_)) page->SendElementMessage(WM_SHOWWINDOW, wParam, lParam);
        return Handled(result, 0);
    case WM_DESTROY:
        DestroyPages();
        return Handled(result, 0);
    }
    return CZyContainerWnd::HandleMessage(window, message, wParam, lParam, result);
}

// --- Painting -------------------------------------------------------------------------

bool CZyTabCtrl::PaintRegion(HDC dc, HRGN region) {
    if (!CZyWindow::PaintRegion(dc, region)) return false;
    CZyTab* page = GetPage(curSel_);
    if (page && !(page->GetState() & kStateHidden)) page->PaintRegion(dc, region);
    return true;
}

// OnPaint passes state 0 for a plain tab, 1 for the hovered and 2 for the selected one. Icons
// count hidden pages too, so page 2 uses icon 2 even when page 1 is hidden.
void CZyTabCtrl::DrawTab(HDC dc, int index, const RECT& tab, int state) {
    const bool dpi = IsDpiScaled();
    if (CZySkinBase* skin = ZyControlPaint::LookupSkin(tabSkin_))
        skin->DrawEx(dc, tab.left, tab.top, tab.right, tab.bottom, state, dpi, 255);
    if (CZySkinBase* icon = ZyControlPaint::LookupSkin(iconSkin_)) {
        // One sub-image per tab: the state is the page's index.
        const RECT r = GetIconRect(tab);
        icon->DrawEx(dc, r.left, r.top, r.right, r.bottom, index, dpi, 255);
    }
    RECT text = tab;
    OffsetRect(&text, textX_, textY_);
    DrawTabText(dc, GetPage(index)->GetTitle(), text);
}

// Centres the splitter in the gap after the tab. A gap from 90 to 100 and a splitter 4 wide give
// an inset of 3, so it is drawn from 93 to 97. A splitter wider than the gap gives a negative
// inset: 6 in a gap of 2 reaches 2 pixels over each edge.
void CZyTabCtrl::DrawSplitter(HDC dc, const RECT& tab, SIZE splitter) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(splitterSkin_);
    if (!skin) return;
    RECT r;
    if (align_ == kAlignLeft) {
        r = RECT{tab.left, tab.bottom, tab.right, tab.bottom + tabSpacing_};
        const int inset = ((r.bottom - r.top) - splitter.cy) / 2;
        r.top += inset;
        r.bottom -= inset;
    } else {
        r = RECT{tab.right, tab.top, tab.right + tabSpacing_, tab.bottom};
        const int inset = ((r.right - r.left) - splitter.cx) / 2;
        r.left += inset;
        r.right -= inset;
    }
    skin->DrawEx(dc, r.left, r.top, r.right, r.bottom, -1, IsDpiScaled(), 255);
}

void CZyTabCtrl::OnPaint(HDC dc) {
    if (!dc) return;
    const SIZE splitter = SkinSize(splitterSkin_);
    const bool hasSplitter = ZyControlPaint::LookupSkin(splitterSkin_) != nullptr;
    if (CZySkinBase* frame = ZyControlPaint::LookupSkin(frameSkin_)) {
        const RECT r = FrameOuterRect();
        frame->DrawEx(dc, r.left, r.top, r.right, r.bottom, 0, IsDpiScaled(), 255);
    }

    const ZyStyle& style = *GetStyle();
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = GetTextColor(dc);
    // tabtext wins over the element's text colour, which wins over the style's; if all are
    // CLR_INVALID the DC keeps its colour.
    COLORREF color = tabText_;
    if (color == CLR_INVALID) color = GetTextColorAttr();
    if (color == CLR_INVALID) color = style.crText;
    if (color != CLR_INVALID) SetTextColor(dc, color);

    int remaining = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        if (!GetPage(i)->IsHiddenTab()) ++remaining;
    int selected = -1;
    RECT selectedRect = {};
    for (int i = 0; i < GetChildCount(); ++i) {
        RECT tab;
        if (GetPage(i)->IsHiddenTab() || !GetTabRect(i, &tab)) continue;
        // The count of tabs left keeps a splitter from following the last: three shown tabs draw
        // one at 3 and at 2, none at 1.
        if (hasSplitter && remaining > 1) {
            DrawSplitter(dc, tab, splitter);
            --remaining;
        }
        // The selected tab waits until the loop ends, so that it covers the splitters and
        // neighbours it overlaps.
        if (i != curSel_) DrawTab(dc, i, tab, i == hover_ ? 1 : 0);
        else if (selected < 0) {
            selected = i;
            selectedRect = tab;
        }
    }

    // From here only the selected tab is drawn, so crHover colours its title, not the hovered
    // tab's.
    if (style.crHover != CLR_INVALID) SetTextColor(dc, style.crHover);
    HFONT oldFont = nullptr;
    if (selected >= 0) {
        if (selFont_) oldFont = static_cast<HFONT>(SelectObject(dc, selFont_));
        DrawTab(dc, selected, selectedRect, 2);
        if (oldFont) SelectObject(dc, oldFont);
    }
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void CZyTabCtrl::DrawTabText(HDC dc, const CString& title, const RECT& rect) {
    if (title.IsEmpty()) return;
    const bool shadow = GetStyle()->shadow != 0;
    const COLORREF shadowColor = GetStyle()->crShadow;
    if (vertFont_) {
        DrawVerticalTitle(dc, title, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX, shadow);
        return;
    }
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS;
    RECT r = rect;
    // A false result falls through to the plain draw, which takes a fresh copy of the rectangle
    // because the shadow call was given the address of this one.
    if (shadow && ZyControlPaint::DrawShadowText(dc, title.GetString(), title.GetLength(), &r, format, shadowColor))
        return;
    r = rect;
    DrawTextW(dc, title.GetString(), title.GetLength(), &r, format);
}

// The height is the characters plus a pixel between them. Three of 10 by 12 in a rectangle 20 by
// 100 take 36 + 2 = 38, so top is 50 - 19 = 31 and left is 10 - 5 = 5; the boxes run 31 to 44, 44
// to 57 and 57 to 70. Each bottom includes the gap, so it is the next top.
std::vector<RECT> CZyTabCtrl::LayoutVerticalTitle(const RECT& rect, const std::vector<SIZE>& sizes) {
    std::vector<RECT> out;
    if (sizes.empty()) return out;
    int maxWidth = 0, total = 0;
    for (const SIZE& s : sizes) {
        maxWidth = std::max<int>(maxWidth, s.cx);
        total += s.cy;
    }
    const int count = static_cast<int>(sizes.size());
    const int left = (rect.left + rect.right) / 2 - maxWidth / 2;
    int top = (rect.top + rect.bottom) / 2 - (count + total - 1) / 2;
    for (const SIZE& s : sizes) {
        out.push_back(RECT{left, top, left + sizes[0].cx, top + s.cy + 1});
        top += s.cy + 1;
    }
    return out;
}

void CZyTabCtrl::DrawVerticalTitle(HDC dc, const CString& title, const RECT& rect, UINT format, bool shadow) {
    ZyFontPool& pool = ZyFontPool::Instance();
    const bool yaHei = pool.IsYaHeiFace();
    const int defaultHeight = std::abs(static_cast<int>(pool.GetDefaultLogFont().lfHeight));
    // The DC may hold selFont_ at this point, so the height delta is asked for the font really in
    // use.
    HFONT current = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    const wchar_t* text = title.GetString();
    const int count = title.GetLength();
    std::vector<SIZE> sizes;
    sizes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        RECT measure = {0, 0, 0, 0};
        DrawTextW(dc, text + i, 1, &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        int height = measure.bottom - measure.top;
        // With this face the measured height gives way to one figure for all characters, so the
        // lines are evenly spaced; the width stays measured.
        if (yaHei) height = defaultHeight + pool.GetHeightDelta(current, IsDpiScaled());
        sizes.push_back(SIZE{measure.right - measure.left, height});
    }
    const std::vector<RECT> places = LayoutVerticalTitle(rect, sizes);
    const COLORREF shadowColor = GetStyle()->crShadow;
    for (int i = 0; i < count; ++i) {
        RECT r = places[static_cast<size_t>(i)];
        if (shadow && ZyControlPaint::DrawShadowText(dc, text + i, 1, &r, format, shadowColor)) continue;
        r = places[static_cast<size_t>(i)];
        DrawTextW(dc, text + i, 1, &r, format);
    }
}
