/*
 * Paints its text normally until the pointer is over the element and the hover glow is enabled,
 * then draws the text with a glow instead. Paint and measure requests arrive as messages and are
 * answered here, while other messages go to the base class. An element without four position
 * values is measured slightly larger, so that the glow has room around the text.
 */
#include "zywin/controls/CZYShadowText.h"

#include <cstring>

#include "zywin/controls/ZyGlowText.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyStyle.h"

namespace {
// Room for the glow around a measured text.
const int kGlowMargin = 4;
}  // namespace

CZyWindow* CZYShadowText::NewIfTag(const char* tag) {
    return (tag && std::strcmp(tag, "shadowtext") == 0) ? new CZYShadowText : nullptr;
}

HRESULT CZYShadowText::SetAttribute(const char* name, const char* value, BOOL loading) {
    // The base class sees each attribute first; only a name it answers with a negative result is
    // looked up in the table below.
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZYShadowText>;
    static const A::Entry kTable[] = {
        {"hovershadow", A::Decimal<&CZYShadowText::hoverShadow_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool CZYShadowText::NeedsStateRedraw() { return hoverShadow_ ? true : CZyWindow::NeedsStateRedraw(); }

BOOL CZYShadowText::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        Paint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case kMsgMeasure:
        Measure(reinterpret_cast<SIZE*>(lParam));
        return Handled(result, 0);
    default:
        return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
    }
}

void CZYShadowText::Paint(HDC dc) {
    if (text_.IsEmpty() || !dc) return;
    if (!hoverShadow_ || !(state_ & kStateHover)) {
        PaintText(dc);
        return;
    }
    const ZyStyle& style = *GetStyle();
    ZyTextDcState state;
    PrepareTextDc(dc, &state);
    // The element's own text mode wins over the style's when it is nonzero. Centring is then added
    // to the local copy only, so textMode_ stays as it was.
    UINT format = textMode_ ? textMode_ : style.textMode;
    // Without a full rectangle of its own the text sits in the middle of the glow.
    if (posCount_ != 4) format |= DT_CENTER | DT_VCENTER;
    DrawGlowText(dc, text_, rect_, format, style.textRenderingHint);
    RestoreTextDc(dc, state);
}

void CZYShadowText::Measure(SIZE* size) {
    if (!size) return;
    MeasureSize(1, size);
    // Four position values already give a full rectangle, so no margin is added. Otherwise a text
    // measured as 50 by 14 becomes 54 by 18.
    if (posCount_ == 4) return;
    size->cx += kGlowMargin;
    size->cy += kGlowMargin;
}
