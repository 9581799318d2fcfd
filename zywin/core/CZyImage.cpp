/*
 * Draws a strip bitmap, or one sub-image of it, by plain copy, through a key colour or by
 * per-pixel alpha. The sub-image index is first turned into a horizontal source offset, then the
 * mode picks the path. The alpha path reads the destination into a scratch DIB, blends in memory
 * and copies the result back, so it needs a DC whose pixels can be read. The key colour path works
 * with a one-bit mask and raster operations instead. The strip bitmap is only read here and never
 * deleted.
 */
#include "zywin/core/CZyImage.h"

#include <memory>
#include <vector>

#include "zywin/core/ZyMemDc.h"

namespace {

// A 32-bit top-down DIB section used as scratch for reading and writing pixels.
class ScratchDib {
public:
    ScratchDib(int width, int height) : bitmap_(nullptr), bits_(nullptr) {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = width;
        // The negative height makes the section top-down, so Row can count from the top. Rows of
        // 32-bit pixels need no padding, hence the row step is exactly the width.
        bmi.bmiHeader.biHeight = -height;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<DWORD*>(bits);
    }
    ~ScratchDib() {
        if (bitmap_) DeleteObject(bitmap_);
    }
    ScratchDib(const ScratchDib&) = delete;
    ScratchDib& operator=(const ScratchDib&) = delete;
    bool IsValid() const { return bitmap_ && bits_; }
    HBITMAP Handle() const { return bitmap_; }
    DWORD* Row(int y, int width) const { return bits_ + static_cast<size_t>(y) * width; }

private:
    HBITMAP bitmap_;
    DWORD* bits_;
};

// Pixels of a 32-bit bitmap, top row first: read in place from a DIB section, else
// from a copy into a scratch DIB.
class SourcePixels {
public:
    explicit SourcePixels(HBITMAP bitmap) : width_(0), height_(0), first_(nullptr), stride_(0) {
        DIBSECTION ds = {};
        const int got = GetObjectW(bitmap, sizeof(ds), &ds);
        // Returning here leaves first_ null, which is how Is32Bit reports a bitmap that cannot be
        // read.
        if (got < static_cast<int>(sizeof(BITMAP)) || ds.dsBm.bmBitsPixel != 32) return;
        width_ = ds.dsBm.bmWidth;
        height_ = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
        // GetObject fills the whole DIBSECTION only for a DIB section; for other bitmaps it
        // returns just the BITMAP part, and the pixels have to be copied.
        if (got == static_cast<int>(sizeof(ds)) && ds.dsBm.bmBits) {
            // GDI may still hold batched drawing, which must reach the bitmap before its memory is
            // read directly.
            GdiFlush();
            DWORD* bits = static_cast<DWORD*>(ds.dsBm.bmBits);
            const bool bottomUp = ds.dsBmih.biHeight > 0;
            // A bottom-up section stores its lowest row first, so the walk starts at the last
            // stored row and steps backwards. With width 4 and height 3 the top row begins at
            // pixel 8 and the next one at 8 - 4 = 4.
            first_ = bottomUp ? bits + static_cast<size_t>(height_ - 1) * width_ : bits;
            stride_ = bottomUp ? -width_ : width_;
            return;
        }
        copy_.reset(new ScratchDib(width_, height_));
        ZyMemDc from(nullptr, bitmap), to(nullptr, copy_->Handle());
        if (!copy_->IsValid() || !from.IsValid() || !to.IsValid() ||
            !BitBlt(to, 0, 0, width_, height_, from, 0, 0, SRCCOPY)) {
            width_ = height_ = 0;
            return;
        }
        GdiFlush();
        // first_ points into copy_, so the scratch DIB has to live as long as this object.
        first_ = copy_->Row(0, width_);
        stride_ = width_;
    }
    bool Is32Bit() const { return first_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    DWORD At(int x, int y) const { return first_[static_cast<ptrdiff_t>(y) * stride_ + x]; }

private:
    int width_, height_;
    const DWORD* first_;
    ptrdiff_t stride_;
    std::unique_ptr<ScratchDib> copy_;
};

// Mixes each colour channel by the source's alpha: d = 100, s = 200 and a = 128 give (100 * 127 +
// 200 * 128) / 255 = 150. Alpha 0 returns the destination unchanged, alpha 255 the source colour.
DWORD BlendPixel(DWORD d, DWORD s) {
    const DWORD a = s >> 24;
    DWORD out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const DWORD dc = (d >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
        out |= ((dc * (255 - a) + sc * a) / 255) << shift;
    }
    // The coverage of the destination grows as an opaque source would make it, so a
    // premultiplied 32-bit destination (a back buffer) keeps valid alpha.
    const DWORD da = d >> 24;
    // For example, da = 128 and a = 128 give (128 * 127 + 255 * 128) / 255 = 191.
    out |= ((da * (255 - a) + 255 * a) / 255) << 24;
    return out;
}

// Blends the source rectangle of a 32-bit bitmap by its straight per-pixel alpha onto
// the destination rectangle, nearest pixel when stretching; source pixels outside the
// bitmap are skipped. False for a bitmap that is not 32 bits per pixel.
bool BlendByPixelAlpha(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int sourceX,
                       int sourceY, int sourceWidth, int sourceHeight) {
    SourcePixels source(bitmap);
    if (!source.Is32Bit()) return false;
    // An empty area counts as success, but only after the format check, so a bitmap of another
    // depth gives false even then.
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return true;
    ScratchDib target(width, height);
    ZyMemDc mem(dc, target.Handle());
    if (!target.IsValid() || !mem.IsValid()) return false;
    // The scratch starts as a copy of the destination, so pixels skipped in the loops are written
    // back unchanged.
    BitBlt(mem, 0, 0, width, height, dc, x, y, SRCCOPY);
    GdiFlush();
    for (int row = 0; row < height; ++row) {
        // Multiplying in 64 bits keeps large sizes from overflowing. Two source rows over five
        // destination rows are read as 0, 0, 0, 1, 1.
        const int sy = sourceY + static_cast<int>(static_cast<long long>(row) * sourceHeight / height);
        if (sy < 0 || sy >= source.Height()) continue;
        DWORD* out = target.Row(row, width);
        for (int col = 0; col < width; ++col) {
            const int sx = sourceX + static_cast<int>(static_cast<long long>(col) * sourceWidth / width);
            if (sx < 0 || sx >= source.Width()) continue;
            out[col] = BlendPixel(out[col], source.At(sx, sy));
        }
    }
    return BitBlt(dc, x, y, width, height, mem, 0, 0, SRCCOPY) != FALSE;
}

// The outputs stay untouched on failure, so callers set them to 0 beforehand.
bool BitmapSize(HBITMAP bitmap, int* width, int* height) {
    BITMAP bm = {};
    if (!bitmap || GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm)) return false;
    *width = bm.bmWidth;
    *height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    return true;
}

}  // namespace

CZyImage::CZyImage() : subImageWidth_(0), mode_(ModeCopy), keyColor_(RGB(255, 0, 255)) {}

bool CZyImage::GetImageSize(int& width, int& height) const { return BitmapSize(m_hBitmap, &width, &height); }

// Index -1 and index 0 both start at column 0; they differ in DrawSubImage, where -1 takes the
// full bitmap width.
int CZyImage::SourceOffset(int index) const { return index == -1 ? 0 : index * subImageWidth_; }

bool CZyImage::Draw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int index) const {
    if (!dc || !m_hBitmap) return false;
    sourceX += SourceOffset(index);
    // Alpha strips (bars, frames) blend like DrawSubImage does, at natural size.
    if (mode_ == ModeAlpha)
        return BlendByPixelAlpha(dc, x, y, width, height, m_hBitmap, sourceX, sourceY, width, height);
    ZyMemDc mem(dc, m_hBitmap);
    if (!mem.IsValid()) return false;
    if (mode_ == ModeKeyColor)
        return KeyColorBlt(dc, x, y, width, height, mem, sourceX, sourceY, width, height, keyColor_);
    return BitBlt(dc, x, y, width, height, mem, sourceX, sourceY, SRCCOPY) != FALSE;
}

bool CZyImage::StretchDraw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                           int sourceWidth, int sourceHeight, int index) const {
    if (!dc || !m_hBitmap) return false;
    sourceX += SourceOffset(index);
    if (mode_ == ModeAlpha)
        return BlendByPixelAlpha(dc, x, y, width, height, m_hBitmap, sourceX, sourceY, sourceWidth, sourceHeight);
    ZyMemDc mem(dc, m_hBitmap);
    if (!mem.IsValid()) return false;
    if (mode_ == ModeKeyColor)
        return KeyColorBlt(dc, x, y, width, height, mem, sourceX, sourceY, sourceWidth, sourceHeight, keyColor_);
    return StretchBlt(dc, x, y, width, height, mem, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY) != FALSE;
}

bool CZyImage::DrawSubImage(HDC dc, int x, int y, int index) const {
    int bw = 0, bh = 0;
    if (!dc || !BitmapSize(m_hBitmap, &bw, &bh)) return false;
    // Without a sub-image width an index selects nothing; only -1, the whole bitmap, can be drawn.
    if (subImageWidth_ == 0 && index != -1) return false;
    const int width = index == -1 ? bw : subImageWidth_;
    const int sourceX = SourceOffset(index);
    if (mode_ == ModeAlpha) return AlphaDrawBitmap(dc, x, y, width, bh, m_hBitmap, sourceX);
    ZyMemDc mem(dc, m_hBitmap);
    if (!mem.IsValid()) return false;
    if (mode_ == ModeKeyColor) return KeyColorBlt(dc, x, y, width, bh, mem, sourceX, 0, width, bh, keyColor_);
    return BitBlt(dc, x, y, width, bh, mem, sourceX, 0, SRCCOPY) != FALSE;
}

bool KeyColorBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                 int sourceWidth, int sourceHeight, COLORREF keyColor) {
    HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    {
        ZyMemDc copyDc(dc, copy), maskDc(dc, mask);
        if (width == sourceWidth && height == sourceHeight)
            BitBlt(copyDc, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
        else
            StretchBlt(copyDc, 0, 0, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY);
        // Key pixels become 1 in the mask.
        SetBkColor(copyDc, keyColor);
        // Copying from colour to monochrome sets a bit where the pixel equals the source DC's
        // background colour and clears it elsewhere, so only exact matches of the key count.
        BitBlt(maskDc, 0, 0, width, height, copyDc, 0, 0, SRCCOPY);
        // Key pixels of the copy turn black so OR-ing it leaves the destination.
        SetBkColor(copyDc, RGB(0, 0, 0));
        SetTextColor(copyDc, RGB(255, 255, 255));
        // Going from monochrome to colour, 1 bits take the background colour and 0 bits the text
        // colour. Key pixels are therefore ANDed with black, the others with white, which keeps
        // them.
        BitBlt(copyDc, 0, 0, width, height, maskDc, 0, 0, SRCAND);
        const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
        const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        // The colours are now the other way round: the destination survives under key pixels and
        // turns black elsewhere, ready for the OR that follows.
        BitBlt(dc, x, y, width, height, maskDc, 0, 0, SRCAND);
        BitBlt(dc, x, y, width, height, copyDc, 0, 0, SRCPAINT);
        SetBkColor(dc, oldBk);
        SetTextColor(dc, oldText);
    }
    // Deleted only after the inner block has ended the memory DCs, since GDI does not delete a
    // bitmap that is still selected into a DC.
    if (copy) DeleteObject(copy);
    if (mask) DeleteObject(mask);
    return true;
}

bool AlphaDrawBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int sourceX) {
    int bw = 0, bh = 0;
    if (!dc || !BitmapSize(bitmap, &bw, &bh)) return false;
    // Rows pair up from the bottom as far as both the bitmap and the destination go.
    const int rows = height < bh ? height : bh;
    return BlendByPixelAlpha(dc, x, y + height - rows, width, rows, bitmap, sourceX, bh - rows, width, rows);
}
