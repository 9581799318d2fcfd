/*
 * Draws a GDI+ image that other code owns, scaled to the element's rectangle. The running program
 * hands the image over as a decimal address through SetAttribute; WM_PAINT then leads to OnPaint,
 * which draws nothing while no image is set.
 */
#include "zywin/controls/CZyMemoryImage.h"

#include <cstdlib>

#include "Log.h"
#include "zywin/core/ZyAttrTable.h"

HRESULT CZyMemoryImage::SetAttribute(const char* name, const char* value, BOOL loading) {
    // The base class gets the first try; a negative result means it did not take the attribute,
    // and only then is the table consulted.
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyMemoryImage>;
    static const A::Entry kTable[] = {
        {"mempointer",
         [](CZyMemoryImage& self, const char* v, BOOL load) -> HRESULT {
             // An address is only meaningful from the running program: a layout file
             // naming one would make the element draw from any memory it chose.
             if (load) {
                 LOG_WARNING << "memimage: \"mempointer\" in a layout ignored";
                 return 0;
             }
             // The text is read as base 10. A value of "0" gives null, which OnPaint treats as no
             // image.
             self.image_ = reinterpret_cast<Gdiplus::Image*>(static_cast<UINT_PTR>(std::strtoull(v, nullptr, 10)));
             return 0;
         }},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyMemoryImage::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        // The device context to draw on travels in wParam.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

void CZyMemoryImage::OnPaint(HDC dc) {
    if (!image_ || !dc) return;
    Gdiplus::Graphics graphics(dc);
    // GDI+ takes width and height here, not right and bottom: left 10 and right 110 give a width
    // of 100.
    const Gdiplus::Rect destination(rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top);
    graphics.DrawImage(image_, destination, 0, 0, static_cast<INT>(image_->GetWidth()),
                       static_cast<INT>(image_->GetHeight()), Gdiplus::UnitPixel);
}
