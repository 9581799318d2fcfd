/*
 * Gives an element without a window of its own its attributes, size, state, messages and font.
 * Load reads the XML node and measures sides that have no given length by sending the element a
 * message, so a derived class changes the size by handling that message. SendElementMessage runs
 * the virtual handler and returns what it stored. Parents are looked up by handle at each use, and
 * visibility, disabling and DPI scaling depend on those lookups.
 */
#include "zywin/core/CZyWindow.h"

#include <tinyxml.h>

#include <cstring>

#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/DpiScaleRules.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyString.h"
#include "zywin/core/ZyStyle.h"
#include "zywin/core/ZyStylePool.h"
#include "zywin/core/ZyWindowRegistry.h"

// handle_ is the first member declared, so the element is registered before its other members are
// set; Register must not use the element through the pointer it gets.
CZyWindow::CZyWindow()
    : handle_(ZyWindowRegistry::Instance().Register(this)),
      parentHandle_(0),
      containerWnd_(nullptr),
      id_(0),
      rect_{0, 0, 0, 0},
      sizeMode_(0),
      fixedWidth_(0),
      fixedHeight_(0),
      state_(0),
      transparent_(0),
      bgColor_(CLR_INVALID),
      textColor_(CLR_INVALID),
      font_(nullptr),
      fontCode_(0),
      textMode_(0),
      textAlpha_(-1),
      headAcceptLButton_(0),
      posCount_(0),
      forceUpdateStyle_(0),
      autoFixTextRect_(1),
      border_(0),
      dpiScaled_(0),
      correctDrawBg_(1),
      layout_(this),
      handled_(0),
      notify_(0) {}

CZyWindow::~CZyWindow() { ZyWindowRegistry::Instance().Unregister(handle_); }

// --- Loading and attributes --------------------------------------------------------------

int CZyWindow::Load(const TiXmlElement* element) {
    if (!element) return 0;
    // TinyXML returns null for an element without text, which becomes an empty string here.
    text_ = CString(element->GetText() ? element->GetText() : "");
    if (!text_.IsEmpty()) text_ = ZyString::Instance().ExpandPlaceholders(text_);
    // The bits below are ORed in, so a repeated Load has to start from zero or old and new modes
    // would mix.
    sizeMode_ = 0;
    CZyObject::Load(element);

    const char* show = element->Attribute("show");
    if (show && *show) SetVisible(ParseDecimal(show) != 0);

    // With two or four pos items, "width", "height" and "float" are not read and nothing is
    // measured here.
    if (posCount_ != 2 && posCount_ != 4) {
        sizeMode_ |= ReadSide(element->Attribute("width"), kSizeFullWidth, kSizeFixedWidth, kSizeAutoWidth,
                              &fixedWidth_, &rect_.right);
        sizeMode_ |= ReadSide(element->Attribute("height"), kSizeFullHeight, kSizeFixedHeight, kSizeAutoHeight,
                              &fixedHeight_, &rect_.bottom);
        // Only a measured side is overwritten: a width of 100 with an automatic height keeps its
        // right edge at 100. The measured length is stored as the edge itself, as if left and top
        // were 0.
        if (sizeMode_ & (kSizeAutoWidth | kSizeAutoHeight)) {
            SIZE measured = {0, 0};
            SendElementMessage(kMsgMeasure, 0, reinterpret_cast<LPARAM>(&measured));
            if (sizeMode_ & kSizeAutoWidth) rect_.right = measured.cx;
            if (sizeMode_ & kSizeAutoHeight) rect_.bottom = measured.cy;
        }
        const char* floating = element->Attribute("float");
        sizeMode_ |= (floating && ParseDecimal(floating) != 0) ? kSizeFloat : kSizeNotFloat;
    }
    return 1;
}

// A length of "120" returns the fixed bit and sets the edge to 120; zero or a negative number such
// as -5 means measured. `fixed` is written for a positive length only and otherwise keeps its
// earlier value.
DWORD CZyWindow::ReadSide(const char* text, DWORD fullBit, DWORD fixedBit, DWORD autoBit, int* fixed, LONG* edge) {
    const int value = ParseDecimal(text);
    *edge = 0;
    if (value == 0 && text && std::strcmp(text, "full") == 0) return fullBit;
    if (value <= 0) return autoBit;
    *fixed = value;
    *edge = value;
    return fixedBit;
}

HRESULT CZyWindow::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyObject::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyWindow>;
    static const A::Entry kTable[] = {
        {"class", A::Name<&CZyWindow::class_, 0>},
        {"id", A::Decimal<&CZyWindow::id_, 1>},
        {"alphatxt", A::Decimal<&CZyWindow::textAlpha_, 0>},
        {"crbg", A::Color<&CZyWindow::bgColor_, 1>},
        {"crtext", A::Color<&CZyWindow::textColor_, 1>},
        {"font", A::HexWord<&CZyWindow::fontCode_, 1>},
        {"href", A::Text<&CZyWindow::href_, 1>},
        {"tip", A::Text<&CZyWindow::tip_, 1>},
        {"pos", [](CZyWindow& w, const char* v, BOOL l) -> HRESULT { return w.ParsePos(v, l); }},
        {"transparent", A::Decimal<&CZyWindow::transparent_, 1>},
        {"headacceptlbtndownmsg", A::Decimal<&CZyWindow::headAcceptLButton_, 1>},
        {"notify", A::Decimal<&CZyWindow::notify_, 1>},
        {"forceupdatestyle", A::Decimal<&CZyWindow::forceUpdateStyle_, 0>},
        {"autofixtextrect", A::Decimal<&CZyWindow::autoFixTextRect_, 0>},
        {"border", A::Decimal<&CZyWindow::border_, 0>},
        {"correctdrawbg", A::Decimal<&CZyWindow::correctDrawBg_, 0>},
    };
    hr = A::Apply(kTable, *this, name, value, loading);
    // E_FAIL alone passes the name on to the layout parameters; any other result is final.
    // Failures of the layout are folded into E_FAIL, so callers see one code for them.
    if (hr != E_FAIL) return hr;
    hr = layout_.SetAttribute(name, value, loading);
    return hr < 0 ? E_FAIL : hr;
}

// --- Simple virtual operations -----------------------------------------------------------

CString CZyWindow::GetTipText() { return tip_; }

int CZyWindow::GetHeadAcceptLButtonDownMsg() { return headAcceptLButton_; }

void CZyWindow::OnHostWindowMessage(UINT, WPARAM, LPARAM) {}

// With a null instance LoadCursorW returns a shared system cursor, which must not be destroyed.
void CZyWindow::UpdateCursor() { SetCursor(LoadCursorW(nullptr, GetStyle()->cursor)); }

DWORD CZyWindow::ModifyState(DWORD add, DWORD remove) {
    const DWORD old = state_;
    // Removal wins for a bit in both masks: state 0x1 with add 0x2 and remove 0x3 becomes 0, and
    // 0x1 is returned.
    state_ = (state_ | add) & ~remove;
    return old;
}

void CZyWindow::SetContainerHwnd(HWND window) { containerWnd_ = window; }

UINT CZyWindow::HitTest(int x, int y, LPARAM) {
    // With left 10 and right 20, x from 10 to 19 hits, so two elements side by side never both
    // claim the shared edge. The hidden bit is not tested here.
    return (x >= rect_.left && x < rect_.right && y >= rect_.top && y < rect_.bottom) ? handle_ : 0;
}

bool CZyWindow::IsContainer() { return false; }

// --- Element messages ----------------------------------------------------------------------

BOOL CZyWindow::Handled(LRESULT& result, LRESULT value) {
    result = value;
    handled_ = 1;
    return TRUE;
}

// TRUE is returned for unknown messages too, so IsHandled(), not the return value, tells whether a
// message was taken.
BOOL CZyWindow::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_CREATE:
        return Handled(result, 1);
    case WM_DESTROY:
        return Handled(result, 0);
    case WM_PAINT:
        PaintText(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != 0);
        return Handled(result, 0);
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
        return Handled(result, 0);
    // kMsgMeasure has the value of WM_NCCALCSIZE, so a separate case for that message would not
    // compile.
    case kMsgMeasure:
        return Handled(result, MeasureSize(wParam, reinterpret_cast<SIZE*>(lParam)));
    case WM_MOUSEMOVE:
        // The casts to short keep the sign: a low word of 0xFFFF becomes -1 and not 65535, as
        // happens left of the client area.
        OnMouseMove(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return Handled(result, 0);
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return Handled(result, 0);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return Handled(result, 0);
    default:
        return TRUE;
    }
}

LRESULT CZyWindow::SendElementMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The flag belongs to the element, not to one message: a handler that sends its own element
    // another message changes it again, so read it right after the call it concerns.
    handled_ = 0;
    LRESULT result = 0;
    HandleMessage(nullptr, message, wParam, lParam, result);
    return result;
}

// --- Tree, state and text -------------------------------------------------------------------

void CZyWindow::SetParentHandle(UINT handle) {
    parentHandle_ = handle;
    // The flag is copied once; a later SetDpiScaled on the parent does not reach this element. A
    // handle that does not resolve leaves the flag unchanged.
    if (CZyWindow* parent = ZyWindowRegistry::Instance().Lookup(handle)) dpiScaled_ = parent->dpiScaled_;
}

ZyStyle* CZyWindow::GetStyle() const { return ZyStylePool::Instance().GetStyle(class_); }

int CZyWindow::SetInnerText(const CString& text) {
    text_ = text;
    const bool autoWidth = (sizeMode_ & kSizeAutoWidth) != 0;
    const bool autoHeight = (sizeMode_ & kSizeAutoHeight) != 0;
    // Here the new text cannot change the rectangle. This exit asks for no redraw, so the caller
    // must; CZyViewImpl::SetItemText does it before and after the call, covering both the old and
    // the new rectangle.
    if ((!autoWidth && !autoHeight) || posCount_ == 4) return 0;
    SIZE measured = {0, 0};
    SendElementMessage(kMsgMeasure, 0, reinterpret_cast<LPARAM>(&measured));
    // The element is already placed, so the length is added to its left edge: left 30 and a
    // measured 50 give right 80.
    if (autoWidth) rect_.right = rect_.left + measured.cx;
    if (autoHeight) rect_.bottom = rect_.top + measured.cy;
    NotifyParentAttributeChanged("text");
    return 0;
}

void CZyWindow::GetRect(RECT* out) const {
    if (out) *out = rect_;
}

void CZyWindow::SetVisible(bool show) {
    const bool hidden = (state_ & kStateHidden) != 0;
    // These differ when the element is already as wanted (hidden with show false, or the reverse),
    // so the parent hears of real changes only.
    if (hidden != show) return;
    if (show) ModifyState(0, kStateHidden);
    else ModifyState(kStateHidden, 0);
    NotifyParentAttributeChanged("show");
}

void CZyWindow::OnShowWindow(bool show) { SetVisible(show); }

bool CZyWindow::IsVisible(bool withAncestors) const {
    // Without ancestors, an element inside a hidden parent still counts as visible.
    if (state_ & kStateHidden) return false;
    if (!withAncestors) return true;
    // A handle that no longer resolves ends the walk.
    for (CZyWindow* p = ZyWindowRegistry::Instance().Lookup(parentHandle_); p;
         p = ZyWindowRegistry::Instance().Lookup(p->parentHandle_)) {
        if (p->state_ & kStateHidden) return false;
    }
    return true;
}

// Disabling is inherited like hiding: one disabled ancestor is enough, but only when the caller
// asks for ancestors.
bool CZyWindow::IsDisabled(bool withAncestors) const {
    if (state_ & kStateDisabled) return true;
    if (!withAncestors) return false;
    for (CZyWindow* p = ZyWindowRegistry::Instance().Lookup(parentHandle_); p;
         p = ZyWindowRegistry::Instance().Lookup(p->parentHandle_)) {
        if (p->state_ & kStateDisabled) return true;
    }
    return false;
}

// --- DPI and fonts ----------------------------------------------------------------------------

bool CZyWindow::IsDpiScaled() const { return dpiScaled_ && DpiAwarenessMgr::Instance().IsEnabled(); }

int CZyWindow::ScaleByDpi(int length) { return IsDpiScaled() ? DpiAwarenessMgr::Instance().Scale(length) : length; }

// Tests the same condition as ScaleByDpi, so with scaling off a length passes through both
// unchanged.
int CZyWindow::UnscaleByDpi(int length) {
    if (!IsDpiScaled()) return length;
    return DpiScaleRules::UnscaleLength(length, DpiAwarenessMgr::Instance().GetScale());
}

// The pool is asked again at each call, so a changed style or DPI flag takes effect the next time.
// With no font code from element or style, an unforced call returns font_ as it stands, which is
// null before the first font; a caller that needs a font passes true.
HFONT CZyWindow::GetFont(bool force) {
    ZyFontPool& pool = ZyFontPool::Instance();
    const WORD styleFont = GetStyle()->font;
    if (fontCode_) font_ = pool.GetFont(fontCode_, IsDpiScaled());
    else if (styleFont) font_ = pool.GetFont(styleFont, IsDpiScaled());
    else if (force) font_ = pool.GetFont(0, IsDpiScaled());
    return font_;
}
