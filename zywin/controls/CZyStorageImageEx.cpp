/*
 * Draws the file image at a given opacity. The base class gets each attribute first and every
 * message except WM_PAINT, which is caught here because OnPaint is not virtual: a call made inside
 * the base would run the base's own version.
 */
#include "zywin/controls/CZyStorageImageEx.h"

#include "zywin/core/ZyAttrTable.h"

HRESULT CZyStorageImageEx::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyStorageImage::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyStorageImageEx>;
    static const A::Entry kTable[] = {
        {"alpha", A::Decimal<&CZyStorageImageEx::alpha_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyStorageImageEx::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyStorageImage::HandleMessage(window, message, wParam, lParam, result);
}

void CZyStorageImageEx::OnPaint(HDC dc) { PaintFile(dc, alpha_); }
