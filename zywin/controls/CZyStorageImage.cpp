/*
 * Draws an image file stretched over the element's rectangle, either whole or as one cell of a
 * horizontal strip. Each paint asks for the image again and frees it afterwards, so a changed path
 * or cell index shows at the next paint. PaintFile does the work for both plain and translucent
 * drawing, and OnPaint calls it in the plain form.
 */
#include "zywin/controls/CZyStorageImage.h"

#include <memory>

#include "zywin/controls/ZyImageAlphaDraw.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyImageFile.h"

HRESULT CZyStorageImage::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyStorageImage>;
    static const A::Entry kTable[] = {
        {"filepath", A::Text<&CZyStorageImage::path_, 0>},
        {"subwidth", A::Decimal<&CZyStorageImage::subWidth_, 0>},
        {"sub", A::Decimal<&CZyStorageImage::sub_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyStorageImage::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

Gdiplus::Image* CZyStorageImage::LoadImageFile() const {
    if (path_.IsEmpty()) return nullptr;
    return ZyImageFile::Decode(path_.GetString());
}

// Counts whole cells only. A cell width of 0, or one wider than the image, gives 0, and the caller
// then draws the whole image.
unsigned CZyStorageImage::SubImageCount(unsigned imageWidth) const {
    const unsigned width = static_cast<unsigned>(subWidth_);
    return width ? imageWidth / width : 0;
}

int CZyStorageImage::SubImageLeft(unsigned count) const {
    // The index wraps: with 3 cells of 32 pixels, index 4 becomes cell 1 at left 32. The count
    // must not be 0; PaintFile calls this only from 2 up.
    return (sub_ % static_cast<int>(count)) * subWidth_;
}

void CZyStorageImage::OnPaint(HDC dc) { PaintFile(dc, kPlain); }

void CZyStorageImage::PaintFile(HDC dc, int alphaPercent) {
    if (!dc) return;
    // The decoded image belongs to this call and is released on return.
    std::unique_ptr<Gdiplus::Image> image(LoadImageFile());
    if (!image) return;
    Gdiplus::Graphics graphics(dc);
    const Gdiplus::Rect destination(rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top);
    const unsigned width = image->GetWidth();
    const INT height = static_cast<INT>(image->GetHeight());
    const unsigned count = SubImageCount(width);
    const Gdiplus::Rect source = count < 2 ? Gdiplus::Rect(0, 0, static_cast<INT>(width), height)
                                           : Gdiplus::Rect(SubImageLeft(count), 0, subWidth_, height);
    if (alphaPercent == kPlain)
        graphics.DrawImage(image.get(), destination, source.X, source.Y, source.Width, source.Height,
                           Gdiplus::UnitPixel);
    else
        DrawImageWithAlpha(&graphics, image.get(), destination, source, alphaPercent);
}
