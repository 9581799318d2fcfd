/*
 * Fills bitmaps with known colours and compares what was painted against them, pixel by pixel. The
 * three block checks share one per-channel comparison and differ only in the tolerance and in
 * whether alpha counts. MakeStripImage starts GDI+ itself; GdiplusDecoded does not, so GDI+ must
 * be running before it is called.
 */
#include "PixelCanvas.h"

#include <shlwapi.h>

#include <cstdio>
#include <cstdlib>

void EnsureGdiplus() {
    // The initialiser of the static runs on the first call only, so callers may repeat the call
    // freely.
    static ULONG_PTR token = [] {
        ULONG_PTR t = 0;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&t, &input, nullptr);
        return t;
    }();
    (void)token;
}

void FillBlock(CZyBitmap& bitmap, int left, int top, int right, int bottom, DWORD value) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) bitmap.SetPixel(x, y, value);
}

namespace {

std::string Check(const CZyBitmap& bitmap, int left, int top, int right, int bottom, DWORD value, int tolerance,
                  int channels) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const DWORD got = bitmap.GetPixel(x, y);
            // Walks the channels from the low byte up: blue, green, red, then alpha. With 3
            // channels the shifts are 0, 8 and 16, so the alpha at 24 is never compared.
            for (int shift = 0; shift < channels * 8; shift += 8) {
                const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((value >> shift) & 0xFF);
                if (std::abs(a - b) > tolerance) {
                    char text[96];
                    std::snprintf(text, sizeof(text), "(%d,%d) is %08lX, expected %08lX", x, y,
                                  static_cast<unsigned long>(got), static_cast<unsigned long>(value));
                    return text;
                }
            }
        }
    }
    return std::string();
}

}  // namespace

std::string CheckBlockNear(const CZyBitmap& bitmap, int left, int top, int right, int bottom, DWORD value,
                           int tolerance) {
    return Check(bitmap, left, top, right, bottom, value, tolerance, 4);
}

std::string CheckBlock(const CZyBitmap& bitmap, int left, int top, int right, int bottom, DWORD value) {
    return Check(bitmap, left, top, right, bottom, value, 0, 4);
}

std::string CheckBlockRgb(const CZyBitmap& bitmap, int left, int top, int right, int bottom, DWORD value) {
    return Check(bitmap, left, top, right, bottom, value, 0, 3);
}

PixelCanvas::PixelCanvas(int width, int height, DWORD fill) {
    bitmap_.CreateDib(width, height);
    if (fill) FillBlock(bitmap_, 0, 0, width, height, fill);
    // The DIB has to exist before the DC is made on it. As dc_ is declared after bitmap_, it is
    // also destroyed first, while the bitmap is still there.
    dc_.reset(new ZyMemDc(nullptr, bitmap_.GetBitmap()));
}

Gdiplus::Bitmap* MakeStripImage(const std::vector<DWORD>& colours, int width, int height) {
    EnsureGdiplus();
    const int n = static_cast<int>(colours.size());
    Gdiplus::Bitmap* image = new Gdiplus::Bitmap(width * n, height, PixelFormat32bppARGB);
    // Stripe k covers x from k * width up to (k + 1) * width - 1: with width 10, stripe 2 fills
    // columns 20 to 29. The caller owns the returned image.
    for (int k = 0; k < n; ++k)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image->SetPixel(k * width + x, y, Gdiplus::Color(colours[k]));
    return image;
}

std::unique_ptr<Gdiplus::Image> GdiplusDecoded(const std::string& bytes) {
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    if (!stream) return nullptr;
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(stream));
    stream->Release();
    // FromStream can hand back an object even for bytes it could not decode, so the status is
    // checked as well as the pointer.
    if (!image || image->GetLastStatus() != Gdiplus::Ok) return nullptr;
    // The clone holds its pixels without the stream.
    return std::unique_ptr<Gdiplus::Image>(image->Clone());
}
