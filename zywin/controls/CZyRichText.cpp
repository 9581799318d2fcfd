/*
 * Keeps a private copy of the markup element, parses it into items on demand and draws them with
 * GDI. Each paint lays the items out again and draws the plain text, but link positions are
 * recorded only by the first paint after a reset. Mouse handling works on those records: hover and
 * press are indexes into the link list, so the list and both indexes are always reset together.
 * New content or a new placement triggers that reset, and a click is reported only when press and
 * hover name the same link.
 */
#include "zywin/controls/CZyRichText.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

#include "common/Log.h"
#include "zywin/controls/ZyControlNotify.h"
#include "zywin/controls/ZyLinkClickNotify.h"
#include "zywin/controls/ZyRichLayout.h"
#include "zywin/controls/ZyRichMarkup.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyStylePool.h"
#include "zywin/core/ZyXmlText.h"

namespace {

// Measures with GDI in the pool's fonts; the font last asked for stays selected.
class GdiMeasure : public IZyRichMeasure {
public:
    GdiMeasure(HDC dc, bool scaled) : dc_(dc), scaled_(scaled) {}
    void MeasureText(WORD font, const wchar_t* text, int count, float* width, float* height) override {
        Select(font);
        // Stays zero if the measuring call fails, so the outputs are always set.
        SIZE size = {0, 0};
        GetTextExtentPoint32W(dc_, text, count, &size);
        *width = static_cast<float>(size.cx);
        *height = static_cast<float>(size.cy);
    }
    float FontHeight(WORD font) override {
        Select(font);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc_, &metrics);
        return static_cast<float>(metrics.tmHeight);
    }
    bool ImageSize(const wchar_t*, float*, float*) override { return false; }
    // The font replaced here is not remembered; OnPaint puts the DC's original font back.
    void Select(WORD font) { SelectObject(dc_, ZyFontPool::Instance().GetFont(font, scaled_)); }

private:
    HDC dc_;
    bool scaled_;
};

}  // namespace

CZyRichText::CZyRichText()
    : defaultFont_(0),
      linksLaidOut_(0),
      hovered_(-1),
      pressed_(-1),
      yaheiAdjusted_(0),
      forceCursor_(0),
      autoAdjustYaHei_(1),
      adjustedRect_{0, 0, 0, 0},
      haveAdjustedRect_(false),
      itemsValid_(false) {}

CZyRichText::~CZyRichText() {}

int CZyRichText::Load(const TiXmlElement* element) {
    const int loaded = CZyWindow::Load(element);
    // The content is copied only when the base class has accepted the element.
    if (loaded) LoadContent(element);
    return loaded;
}

HRESULT CZyRichText::SetAttribute(const char* name, const char* value, BOOL loading) {
    // The table below sees only names that the base class refused.
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyRichText>;
    static const A::Entry kTable[] = {
        {"defaultfont",
         [](CZyRichText& self, const char* v, BOOL loading) {
             // The default font is an input of ParseItems, so cached items would keep the old one.
             self.itemsValid_ = false;
             return A::HexWord<&CZyRichText::defaultFont_, 1>(self, v, loading);
         }},
        {"linkclass", [](CZyRichText& self, const char* v, BOOL) { return self.SetLinkClass(v); }},
        {"forcecursor", A::Decimal<&CZyRichText::forceCursor_, 1>},
        {"adjustpos", A::Decimal<&CZyRichText::yaheiAdjusted_, 1>},
        {"autoadjustyahei", A::Decimal<&CZyRichText::autoAdjustYaHei_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

HRESULT CZyRichText::SetLinkClass(const char* name) {
    // The style is copied by value, so later changes to the pool's entry do not show until the
    // attribute is set again.
    linkStyle_ = *ZyStylePool::Instance().GetStyle(name);
    return 1;
}

int CZyRichText::LoadContent(const TiXmlElement* element) {
    ResetLinks();
    markup_.reset();
    itemsValid_ = false;
    if (element) {
        // The clone keeps the markup valid after the caller's document is gone; LoadMarkup's
        // document is destroyed when it returns.
        TiXmlNode* copy = element->Clone();
        markup_.reset(copy ? copy->ToElement() : nullptr);
        // When the clone is not an element, markup_ holds nothing and the copy has to be freed
        // here.
        if (copy && !markup_) delete copy;
    }
    return 1;
}

bool CZyRichText::LoadMarkup(const char* utf8) {
    // XML allows one root only, so the wrapper lets plain text or several sibling tags parse. Null
    // becomes an empty element.
    CStringA wrapped("<richtext>");
    wrapped += utf8 ? utf8 : "";
    wrapped += "</richtext>";
    TiXmlDocument document;
    ZyXmlText::Parse(document, wrapped);
    if (document.Error() || !document.RootElement()) {
        LOG_WARNING << "rich text: markup does not parse (" << document.ErrorDesc() << "), shown empty";
        LoadContent(nullptr);
        return false;
    }
    LoadContent(document.RootElement());
    return true;
}

std::vector<ZyRichItem> CZyRichText::ParseItems() const {
    return ZyRichMarkup::Parse(markup_.get(), defaultFont_, ZyRichMarkup::kGdi);
}

ZyRichLink CZyRichText::MakeLink(const ZyRichItem& item, const ZyRichPiece& piece) {
    ZyRichLink link;
    link.text = item.text;
    link.id = item.linkId;
    link.x = piece.x;
    link.y = piece.y;
    link.width = piece.width;
    link.height = piece.height;
    // Both edges are truncated after the sum: x 10.6 and width 20.7 give left 10 and right 31.
    // Drawing and hit testing use this integer rectangle.
    link.rect = RECT{static_cast<LONG>(piece.x), static_cast<LONG>(piece.y), static_cast<LONG>(piece.x + piece.width),
                     static_cast<LONG>(piece.y + piece.height)};
    link.color = item.linkColor;
    link.hoverColor = item.linkHoverColor;
    return link;
}

const std::vector<ZyRichItem>& CZyRichText::Items() {
    if (!itemsValid_) {
        items_ = ParseItems();
        itemsValid_ = true;
    }
    return items_;
}

void CZyRichText::ResetLinks() {
    links_.clear();
    // Makes the next paint record the links afresh.
    linksLaidOut_ = 0;
    hovered_ = -1;
    pressed_ = -1;
}

BOOL CZyRichText::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        // The DC to draw on arrives in wParam, and nothing is painted when it is null.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        return Handled(result, 0);
    case WM_MOUSEMOVE:
        // The casts to short keep the sign, since coordinates can be negative. The base class
        // still gets the message after the break.
        OnMouseMove(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        break;
    case WM_MOUSELEAVE:
        OnLinkMouseLeave();
        break;
    case WM_LBUTTONDOWN:
        OnLinkButtonDown();
        break;
    case WM_LBUTTONUP:
        // The notice comes last: its receiver may replace or delete this control.
        CZyWindow::HandleMessage(window, message, wParam, lParam, result);
        OnLinkClick();
        return TRUE;
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

void CZyRichText::OnWindowPosChanged(const WINDOWPOS* pos) {
    CZyWindow::OnWindowPosChanged(pos);
    // The correction belongs to one placement, so the next TextRect call works from the new
    // rectangle. This also ends the effect of an adjustpos value given earlier.
    yaheiAdjusted_ = 0;
    haveAdjustedRect_ = false;
    ResetLinks();
}

RECT CZyRichText::TextRect(const ZyStyle& style) {
    if (haveAdjustedRect_) return adjustedRect_;
    RECT rect = rect_;
    // Negative amounts shrink the rectangle by the margins on all four sides.
    InflateRect(&rect, -style.xMargin, -style.yMargin);
    ZyFontPool& pool = ZyFontPool::Instance();
    // Returned without caching, so a change of style margins takes effect at the next paint.
    if (!autoAdjustYaHei_ || yaheiAdjusted_ || !pool.IsYaHeiFace()) return rect;
    const bool scaled = IsDpiScaled();
    const int d = pool.GetHeightDelta(pool.GetFont(defaultFont_, scaled), scaled);
    if (style.textMode & DT_BOTTOM) {
        // Moves the box up: a height delta of 2 gives 3 * 2 + 3 = 9 pixels.
        OffsetRect(&rect, 0, -(3 * d + 3));
        // Keeps room for a line after the shift: a font height of 12 and a delta of 2 need 12 + 6
        // + 4 = 22 pixels, so a box 15 high is extended downwards to 22.
        const int least = std::abs(pool.GetDefaultLogFont().lfHeight) + 3 * d + 4;
        if (rect.bottom - rect.top < least) rect.bottom = rect.top + least;
    } else if (!(style.textMode & DT_VCENTER)) {
        OffsetRect(&rect, 0, -(3 * d + 3));
    }
    // Kept apart from the element's rectangle, so later paints do not inset it again.
    yaheiAdjusted_ = 1;
    adjustedRect_ = rect;
    haveAdjustedRect_ = true;
    return rect;
}

void CZyRichText::OnPaint(HDC dc) {
    if (!dc) return;
    const ZyStyle& style = *GetStyle();
    const bool scaled = IsDpiScaled();
    // Selected before SaveDC, so RestoreDC returns to this font and the last SelectObject then
    // restores the caller's.
    HGDIOBJ oldFont = SelectObject(dc, ZyFontPool::Instance().GetFont(defaultFont_, scaled));
    const RECT text = TextRect(style);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, text.left, text.top, text.right, text.bottom);
    SetBkMode(dc, TRANSPARENT);

    const std::vector<ZyRichItem>& items = Items();
    GdiMeasure measure(dc, scaled);
    const ZyRichLayout::Box box = {static_cast<float>(text.left), static_cast<float>(text.top),
                                   static_cast<float>(text.right), static_cast<float>(style.spacing),
                                   static_cast<float>(style.lineSpacing), static_cast<float>(style.lineSpacing)};
    int penX = text.left;
    if (style.textMode & DT_CENTER) {
        // Centred by where the last line ends; links are not recorded by this pass.
        ZyRichLayout probe(measure, box);
        probe.Run(items, box.left, box.top);
        // Trailing spacing can end the probe past the edge; the text never starts left of it.
        const int offset = ((text.right - text.left) - (static_cast<int>(probe.EndX()) - text.left)) / 2;
        penX = text.left + std::max(0, offset);
    }
    ZyRichLayout layout(measure, box);
    layout.Run(items, static_cast<float>(penX), box.top);

    // Used for items without a colour of their own, and put back after the loop so that DrawLinks
    // starts from it.
    const COLORREF base = GetTextColor(dc);
    std::vector<ZyRichLink> placed;
    for (const ZyRichPiece& piece : layout.Pieces()) {
        const ZyRichItem& item = items[static_cast<size_t>(piece.item)];
        if (item.kind == ZyRichItem::kLink) {
            // Links are not drawn in this loop; DrawLinks paints them afterwards, when the hover
            // colour can be chosen.
            placed.push_back(MakeLink(item, piece));
            continue;
        }
        if (item.kind != ZyRichItem::kText) continue;
        measure.Select(item.font);
        SetTextColor(dc, item.color != CLR_INVALID ? item.color : base);
        // A piece is a slice of its item's text, given by start and count.
        TextOutW(dc, static_cast<int>(piece.x), static_cast<int>(piece.y), item.text.GetString() + piece.start,
                 piece.count);
    }
    SetTextColor(dc, base);
    // Later paints discard their link records, so hovered_ and pressed_ keep pointing at the same
    // entries.
    if (!linksLaidOut_) links_.swap(placed);
    // The loop leaves the last piece's font selected, and DrawLinks selects none itself.
    measure.Select(defaultFont_);
    DrawLinks(dc);
    RestoreDC(dc, saved);
    SelectObject(dc, oldFont);
    // Set even when no links were found, so an empty list also counts as laid out.
    linksLaidOut_ = 1;
}

void CZyRichText::DrawLinks(HDC dc) {
    const COLORREF held = GetTextColor(dc);
    // CLR_INVALID in the link style means no colour is set, and the DC's current text colour then
    // serves as the base.
    COLORREF base = IsDisabled(true) ? linkStyle_.crDisabled : linkStyle_.crText;
    if (base != CLR_INVALID) SetTextColor(dc, base);
    else base = held;  // a link in its own colour must not pass it on to the next
    for (size_t i = 0; i < links_.size(); ++i) {
        const ZyRichLink& link = links_[i];
        COLORREF own = CLR_INVALID;
        // A hovered link takes its own hover colour, else the link style's; its normal colour is
        // not considered. If the result is CLR_INVALID, the base colour stays.
        if (static_cast<int>(i) == hovered_)
            own = !link.hoverColor.IsEmpty() ? ParseColor(link.hoverColor) : linkStyle_.crHover;
        else if (!link.color.IsEmpty())
            own = ParseColor(link.color);
        if (own != CLR_INVALID) SetTextColor(dc, own);
        TextOutW(dc, link.rect.left, link.rect.top, link.text.GetString(), link.text.GetLength());
        if (own != CLR_INVALID) SetTextColor(dc, base);
    }
}

int CZyRichText::LinkAt(POINT point) const {
    // PtInRect leaves out the right and bottom edges: a link from 10 to 31 holds x 10 but not x
    // 31. Where links overlap, the earlier one wins.
    for (size_t i = 0; i < links_.size(); ++i)
        if (PtInRect(&links_[i].rect, point)) return static_cast<int>(i);
    return -1;
}

void CZyRichText::RedrawLink(int index) {
    // The range check lets callers pass -1 for "no link".
    if (index >= 0 && index < static_cast<int>(links_.size())) NotifyRedrawRect(links_[static_cast<size_t>(index)].rect);
}

void CZyRichText::OnMouseMove(POINT point) {
    const int at = LinkAt(point);
    if (at == hovered_) return;
    const int old = hovered_;
    // Stored before the redraws, so a repaint they cause already sees the new hover. Both links
    // need one: the old loses the hover colour and the new gains it.
    hovered_ = at;
    RedrawLink(old);
    RedrawLink(at);
}

void CZyRichText::OnLinkMouseLeave() {
    const int old = hovered_;
    hovered_ = -1;
    RedrawLink(old);
}

void CZyRichText::OnLinkButtonDown() {
    // The button message's position is not used; the link comes from the last mouse move.
    if (hovered_ >= 0) pressed_ = hovered_;
}

void CZyRichText::OnLinkClick() { SendLinkClick(GetParent(containerWnd_)); }

void CZyRichText::SendLinkClick(HWND target) {
    const int pressed = pressed_;
    // Cleared before anything is sent, so one press gives at most one notice even if the receiver
    // causes further messages.
    pressed_ = -1;
    // Pressing link 2 and releasing over link 1 sends nothing, nor does a release after a reset,
    // when both indexes are -1.
    if (pressed < 0 || pressed != hovered_ || pressed >= static_cast<int>(links_.size())) return;
    ZyLinkClickNotify notify = {};
    notify.linkId = links_[static_cast<size_t>(pressed)].id;
    notify.tag = GetClassName();
    // The receiver may replace the content: nothing of the links is used after this.
    ZyControlNotify::SendTo(target, containerWnd_, &notify.hdr, ZyLinkClickNotify::kCode);
}

void CZyRichText::UpdateCursor() {
    // With forceCursor_ set, the hand also shows away from links.
    SetCursor(LoadCursorW(nullptr, (forceCursor_ || hovered_ >= 0) ? IDC_HAND : IDC_ARROW));
}
