#include "zywin/controls/CZyStorageImageEx.h"

#include "zywin/core/ZyAttrTable.h"

void DrawImageWithAlpha(Gdiplus::Graphics* graphics, Gdiplus::Image* image, const Gdiplus::Rect& destination,
                        const Gdiplus::Rect& source, int alphaPercent) {
    if (!graphics || !image) return;
    Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};
    matrix.m[3][3] = static_cast<Gdiplus::REAL>(alphaPercent) / 100.0f;
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    graphics->DrawImage(image, destination, source.X, source.Y, source.Width, source.Height, Gdiplus::UnitPixel,
                        &attributes);
}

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
