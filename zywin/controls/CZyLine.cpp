/*
 * Draws a plain GDI line corner to corner across the element, with pen style and width from the
 * attributes and a colour resolved at each paint.
 */
#include "zywin/controls/CZyLine.h"

#include <cstring>

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyStyle.h"

HRESULT CZyLine::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyLine>;
    static const A::Entry kTable[] = {
        {"size", A::Decimal<&CZyLine::penWidth_, 1>},
        {"style", [](CZyLine& line, const char* v, BOOL) { return line.SetPenStyle(v); }},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

// The index of the matching name is itself the GDI style: "dashdot" is entry 3, PS_DASHDOT. The
// match is exact and case-sensitive; an unknown name keeps the current style and returns E_FAIL.
HRESULT CZyLine::SetPenStyle(const char* value) {
    // In the order of the GDI pen styles PS_SOLID to PS_DASHDOTDOT.
    static const char* const kNames[] = {"solid", "dash", "dot", "dashdot", "dashdotdot"};
    for (int i = 0; i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])); ++i) {
        if (std::strcmp(value, kNames[i]) == 0) {
            penStyle_ = i;
            return 1;
        }
    }
    return E_FAIL;
}

BOOL CZyLine::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

COLORREF CZyLine::LineColor() const {
    // CLR_INVALID marks a colour as not set, here and in the style.
    if (bgColor_ != CLR_INVALID) return bgColor_;
    const COLORREF style = GetStyle()->crBg;
    return style != CLR_INVALID ? style : RGB(0, 0, 0);
}

void CZyLine::OnPaint(HDC dc) {
    if (!dc) return;
    // The pen width is the layout's as it stands, in scaled elements too (as "hrex" does).
    HPEN pen = CreatePen(penStyle_, penWidth_, LineColor());
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, rect_.left, rect_.top, nullptr);
    // LineTo leaves out its end point: from 10 to 110 at width 1, a horizontal line covers pixels
    // 10 to 109.
    LineTo(dc, rect_.right, rect_.bottom);
    // The pen must be out of the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}
