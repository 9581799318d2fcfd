/*
 * Holds a 32-bit bottom-up DIB with premultiplied alpha, fills it from GDI+ images and blends it
 * onto DCs or layered windows. Creation starts by releasing the old bitmap, after which an image
 * is either copied row by row or drawn through a memory DC. Pixel access goes straight to the
 * section's memory, so pending GDI work has to be flushed first. The object owns its bitmap
 * handle, while the free functions at the end borrow theirs and work on any suitable bitmap.
 */
#include "zywin/core/CZyBitmap.h"

#include <cstring>
#include <utility>
#include <vector>

#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyMemDc.h"

namespace {

// A handle that is not a bitmap fills in a different number of bytes or none, and is refused. The
// height is returned without its sign.
bool BitmapSize(HBITMAP bitmap, int* width, int* height) {
    BITMAP bm = {};
    if (!bitmap || GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm)) return false;
    *width = bm.bmWidth;
    *height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    return true;
}

// AC_SRC_ALPHA expects colours already multiplied by their alpha. The constant alpha scales the
// whole picture on top of that: 255 leaves it as it is, 128 shows it at about half strength.
BLENDFUNCTION Blend(BYTE constantAlpha) {
    BLENDFUNCTION bf = {};
    bf.BlendOp = AC_SRC_OVER;
    bf.SourceConstantAlpha = constantAlpha;
    bf.AlphaFormat = AC_SRC_ALPHA;
    return bf;
}

// One cell of a nine-patch: drawn only when both rectangles have area.
bool BlendCell(HDC dc, HDC source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
               BYTE constantAlpha) {
    // An empty cell counts as drawn, so a margin of 0 does not turn the result of the whole
    // nine-patch false.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return true;
    return AlphaBlend(dc, dx, dy, dw, dh, source, sx, sy, sw, sh, Blend(constantAlpha)) != FALSE;
}

// A 32-bit GDI+ bitmap's pixels as GDI+ premultiplies them, copied row by row into a
// bottom-up DIB of its size: what drawing it at its own size onto the cleared DIB gives,
// without a graphics object and a blend per image. False (nothing copied) for other images.
bool CopyPremultiplied(Gdiplus::Image* image, void* bits, int width, int height) {
    // Only a Bitmap has pixels to lock; a metafile fails the cast and is drawn by the caller
    // instead.
    auto* bitmap = dynamic_cast<Gdiplus::Bitmap*>(image);
    if (!bitmap || !bits) return false;
    const Gdiplus::PixelFormat format = bitmap->GetPixelFormat();
    if (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB) return false;
    Gdiplus::BitmapData data = {};
    Gdiplus::Rect all(0, 0, width, height);
    // Asking for the premultiplied format makes GDI+ convert while locking: half-transparent red
    // 0x80FF0000 arrives as 0x80800000.
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    // This also turns away a negative stride, for which the row arithmetic below would not hold.
    const bool copied = data.Scan0 && data.Stride >= static_cast<INT>(row);
    if (copied) {
        // The locked rows run top-down and the DIB's bottom-up, so with a height of 3 row 0 is
        // written to row 2.
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<BYTE*>(bits) + static_cast<size_t>(height - 1 - y) * row,
                        static_cast<const BYTE*>(data.Scan0) + static_cast<size_t>(y) * data.Stride, row);
    }
    // A successful lock is released whether or not the rows were copied.
    bitmap->UnlockBits(&data);
    return copied;
}

// One function pointer shared by the whole process. Being a local static, it is set up on first
// use, so bitmaps created during static initialisation find it ready.
CZyBitmap::SectionMaker& CurrentSectionMaker() {
    static CZyBitmap::SectionMaker make = CreateDIBSection;
    return make;
}

}  // namespace

CZyBitmap::CZyBitmap() : bitmap_(nullptr), width_(0), height_(0), bits_(nullptr), sizeRefused_(false) {}

// Passing null brings back CreateDIBSection.
void CZyBitmap::SetSectionMaker(SectionMaker make) { CurrentSectionMaker() = make ? make : CreateDIBSection; }

CZyBitmap::~CZyBitmap() { Destroy(); }

// The old bitmap goes first, so after a failure the object is empty. The refusal flag separates a
// size out of range from a section that could not be made.
bool CZyBitmap::CreateDib(int width, int height) {
    Destroy();
    sizeRefused_ = width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide;
    if (sizeRefused_) return false;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = height;  // bottom-up
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CurrentSectionMaker()(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    // A handle without pixel memory is useless here and is deleted at once, or it would leak.
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return false;
    }
    bitmap_ = bitmap;
    width_ = width;
    height_ = height;
    bits_ = static_cast<DWORD*>(bits);
    // No clearing: a DIB section's bits are pages newly committed by the memory manager,
    // which hands out only zeroed pages. Writing zeros would touch every page, where a
    // picture drawn into part of the bitmap (a window's shadow: its border) touches only
    // that part; the shadow's 954 x 604 pixels cost about 6 ms of the start-up so.
    return true;
}

// Exchanges ownership without copying pixels; each object later frees the handle it ends up with.
void CZyBitmap::Swap(CZyBitmap& other) {
    std::swap(bitmap_, other.bitmap_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(bits_, other.bits_);
    std::swap(sizeRefused_, other.sizeRefused_);
}

// The bitmap must not be selected into a DC at this point, since GDI refuses to delete a selected
// one. Calling this on an empty object does no harm.
void CZyBitmap::Destroy() {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    width_ = 0;
    height_ = 0;
    bits_ = nullptr;
}

void CZyBitmap::Clear() {
    if (!bits_) return;
    // GDI may still be batching drawing calls; without the flush they could land after the zeros.
    GdiFlush();
    std::memset(bits_, 0, static_cast<size_t>(width_) * static_cast<size_t>(height_) * sizeof(DWORD));
}

// Takes y from the top. In a bitmap 20 wide and 10 high, (3, 0) is index 3 + 9 * 20 = 183. Outside
// the bitmap the answer is 0, the same as for a fully transparent pixel.
DWORD CZyBitmap::GetPixel(int x, int y) const {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    GdiFlush();
    return bits_[x + static_cast<size_t>(height_ - y - 1) * width_];
}

// Stores the value as given, so the caller has to premultiply it if the bitmap is to be blended
// later. Points outside are ignored.
void CZyBitmap::SetPixel(int x, int y, DWORD value) {
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    GdiFlush();
    bits_[x + static_cast<size_t>(height_ - y - 1) * width_] = value;
}

bool CZyBitmap::CreateFromImage(Gdiplus::Image* image) {
    // A null image changes nothing; the result then tells whether a picture is already there.
    if (!image) return !IsNull();
    const int w = static_cast<int>(image->GetWidth());
    const int h = static_cast<int>(image->GetHeight());
    if (!CreateDib(w, h)) return false;
    // Other formats fall through and are drawn by GDI+ onto the zeroed DIB.
    if (CopyPremultiplied(image, bits_, w, h)) return true;
    ZyMemDc mem(nullptr, bitmap_);
    if (!mem.IsValid()) {
        Destroy();  // an empty picture is none
        return false;
    }
    {
        Gdiplus::Graphics graphics(mem);
        graphics.SetPageUnit(Gdiplus::UnitPixel);
        graphics.DrawImage(image, Gdiplus::Rect(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    }
    GdiFlush();
    return true;
}

// Scales an image that may be a horizontal strip of frames. A frame width of 0, or one larger than
// the image, treats it as a single picture.
bool CZyBitmap::CreateFromImageScaled(float factor, Gdiplus::Image* image, int frameWidth) {
    if (!image) return !IsNull();
    const int w = static_cast<int>(image->GetWidth());
    const int h = static_cast<int>(image->GetHeight());
    int targetW = ZyImageLimits::ScaledSide(w, factor);
    const int targetH = ZyImageLimits::ScaledSide(h, factor);
    int frames = 1;
    if (frameWidth > 0 && w >= frameWidth) {
        frames = w / frameWidth;
        // The target width is rounded up to a multiple of the frame count, so every frame gets the
        // same whole number of pixels: 123 with 5 frames becomes 127 / 5 * 5 = 125. If that
        // exceeds the largest side, it is rounded down to 120.
        const int up = (targetW + frames - 1) / frames * frames;
        targetW = up <= kMaxSide ? up : targetW / frames * frames;
    }
    if (!CreateDib(targetW, targetH)) return false;
    // Interpolation mixes neighbouring pixels, so a strip scaled in one piece would bleed the edge
    // of one frame into the next. Frames are therefore drawn singly when there are several and the
    // factor is not 1.
    const bool wholeImage = factor == 1.0f || frames == 1;
    // Drawn at its own size, every pixel lands on its own: interpolation gives the pixel
    // itself, so a 32-bit image's pixels are copied instead.
    if (wholeImage && targetW == w && targetH == h && CopyPremultiplied(image, bits_, w, h)) return true;
    ZyMemDc mem(nullptr, bitmap_);
    if (!mem.IsValid()) {
        Destroy();  // an empty picture is none
        return false;
    }
    Gdiplus::Graphics graphics(mem);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
    if (wholeImage) {
        graphics.DrawImage(image, Gdiplus::Rect(0, 0, targetW, targetH), 0, 0, w, h, Gdiplus::UnitPixel);
        GdiFlush();
        return true;
    }
    // Frames are cut from a 32-bit copy: GDI+ cannot draw onto palette formats, so
    // cutting from the image's own format would leave palette strips empty.
    Gdiplus::Bitmap whole(w, h, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics copy(&whole);
        copy.SetPageUnit(Gdiplus::UnitPixel);
        // Starts with alpha 0, so wherever the image leaves a pixel untouched the frame stays
        // transparent.
        copy.Clear(Gdiplus::Color(0x00, 0xFF, 0xFF, 0xFF));
        copy.DrawImage(image, Gdiplus::Rect(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    }
    const int frameW = w / frames;
    const int targetFrameW = targetW / frames;
    for (int k = 0; k < frames; ++k) {
        // The clone is a bitmap of its own, so interpolation cannot reach into the next frame. The
        // caller owns it, hence the delete on both paths.
        Gdiplus::Bitmap* frame = whole.Clone(k * frameW, 0, frameW, h, PixelFormat32bppARGB);
        if (!frame || frame->GetLastStatus() != Gdiplus::Ok) {
            delete frame;
            break;
        }
        // With a target 125 wide and 5 frames, each is 25 wide and frame 2 starts at 50.
        graphics.DrawImage(frame, Gdiplus::Rect(k * targetFrameW, 0, targetFrameW, targetH), 0, 0, frameW, h,
                           Gdiplus::UnitPixel);
        delete frame;
    }
    GdiFlush();
    return true;
}

// Blends the source over what the bitmap already holds, so old pixels show through its transparent
// parts. Without a bitmap it does nothing.
void CZyBitmap::CopyFrom(int width, int height, HBITMAP source, int sourceWidth, int sourceHeight) {
    if (!bitmap_) return;
    ZyMemDc mem(nullptr, bitmap_);
    if (!mem.IsValid()) return;
    AlphaBlendBitmap(mem, 0, 0, width, height, source, 0, 0, sourceWidth, sourceHeight, 255);
    GdiFlush();
}

void CZyBitmap::ClearRegion(HRGN region) {
    if (!region || !bits_ || width_ <= 0 || height_ <= 0) return;
    // Zeroing the region's rectangles in place gives the same pixels as redrawing the
    // rest into a new bitmap, and keeps the handle the caller may hold.
    HRGN inside = CreateRectRgn(0, 0, width_, height_);
    if (!inside) return;
    // Cutting the region down to the bitmap's bounds is what keeps the writes below inside the
    // pixel memory.
    CombineRgn(inside, inside, region, RGN_AND);
    // The first call only asks for the size needed and the second fills the buffer; 0 means
    // failure. A region entirely outside the bitmap gives a list with no rectangles.
    const DWORD size = GetRegionData(inside, 0, nullptr);
    std::vector<BYTE> buffer(size > sizeof(RGNDATAHEADER) ? size : sizeof(RGNDATAHEADER));
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    const bool ok = size != 0 && GetRegionData(inside, size, data) == size;
    DeleteObject(inside);
    if (!ok) return;
    GdiFlush();
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        const RECT& r = rects[i];
        for (int y = r.top; y < r.bottom; ++y) {
            // Region rows count from the top and memory rows from the bottom. A rectangle from
            // left 2 to right 5 clears 3 pixels, or 12 bytes, in each row.
            DWORD* row = bits_ + static_cast<size_t>(height_ - y - 1) * width_;
            std::memset(row + r.left, 0, static_cast<size_t>(r.right - r.left) * sizeof(DWORD));
        }
    }
}

bool CZyBitmap::BlitTo(HDC dc) const { return BitBltBitmap(0, 0, dc, width_, height_, bitmap_); }

// Reads the window's present rectangle and passes it on, so the upload changes the picture and
// leaves the window where it is.
bool CZyBitmap::UpdateLayeredWindow(HWND window, HDC destination, BYTE constantAlpha) const {
    RECT rect = {};
    if (!window || !IsWindow(window) || !GetWindowRect(window, &rect)) return false;
    return UpdateLayeredWindowFromBitmap(bitmap_, window, rect, destination, constantAlpha);
}

// The rectangle, not the bitmap, sets the window's position and size on screen, with pixels taken
// from the bitmap's top-left corner.
bool UpdateLayeredWindowFromBitmap(HBITMAP bitmap, HWND window, const RECT& rect, HDC destination,
                                   BYTE constantAlpha) {
    if (!bitmap || !window) return false;
    ZyMemDc mem(nullptr, bitmap);
    if (!mem.IsValid()) return false;
    POINT topLeft = {rect.left, rect.top};
    SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
    POINT source = {0, 0};
    BLENDFUNCTION blend = Blend(constantAlpha);
    return ::UpdateLayeredWindow(window, destination, &topLeft, &size, mem, &source, 0, &blend, ULW_ALPHA) !=
           FALSE;
}

bool AlphaBlendBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, BYTE constantAlpha) {
    int bw = 0, bh = 0;
    if (!dc || !BitmapSize(bitmap, &bw, &bh)) return false;
    // AlphaBlend fails if the source rectangle reaches past the bitmap, so it is trimmed first.
    // The target keeps its size: with a bitmap 100 wide, 40 pixels from x 80 become 20, stretched
    // over the full target width.
    if (sourceWidth > bw - sourceX) sourceWidth = bw - sourceX;
    if (sourceHeight > bh - sourceY) sourceHeight = bh - sourceY;
    // Nothing left to draw counts as success.
    if (sourceWidth <= 0 || sourceHeight <= 0) return true;
    ZyMemDc mem(dc, bitmap);
    if (!mem.IsValid()) return false;
    return AlphaBlend(dc, x, y, width, height, mem, sourceX, sourceY, sourceWidth, sourceHeight,
                      Blend(constantAlpha)) != FALSE;
}

// Keeps the corners at their own size, stretches the edges along one axis and the centre along
// both. The margins are in pixels and apply to source and target alike.
bool AlphaBlendNineGrid(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source,
                        int left, int top, int right, int bottom, BYTE constantAlpha, bool drawCentre) {
    if (!dc || !bitmap) return false;
    ZyMemDc mem(dc, bitmap);
    if (!mem.IsValid()) return false;
    const int W = destination.right - destination.left, H = destination.bottom - destination.top;
    const int w = source.right - source.left, h = source.bottom - source.top;
    const int sx[3] = {0, left, w - right}, sw[3] = {left, w - left - right, right};
    const int sy[3] = {0, top, h - bottom}, sh[3] = {top, h - top - bottom, bottom};
    // For a target 100 wide, a source 30 wide and side margins of 10, the target columns start at
    // 0, 10 and 90 with widths 10, 80 and 10, while each source column is 10 wide.
    const int dx[3] = {0, left, W - right}, dw[3] = {left, W - left - right, right};
    const int dy[3] = {0, top, H - bottom}, dh[3] = {top, H - top - bottom, bottom};
    bool ok = true;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !drawCentre) continue;
            // The cell is drawn before the result is combined, so one failure does not stop the
            // remaining cells.
            ok &= BlendCell(dc, mem, destination.left + dx[col], destination.top + dy[row], dw[col], dh[row],
                            source.left + sx[col], source.top + sy[row], sw[col], sh[row], constantAlpha);
        }
    }
    return ok;
}

// A plain copy that replaces the target's pixels and ignores alpha; use AlphaBlendBitmap where the
// background should show through.
bool BitBltBitmap(int x, int y, HDC dc, int width, int height, HBITMAP bitmap) {
    if (!dc || !bitmap) return false;
    ZyMemDc mem(nullptr, bitmap);
    if (!mem.IsValid()) return false;
    return BitBlt(dc, x, y, width, height, mem, 0, 0, SRCCOPY) != FALSE;
}
