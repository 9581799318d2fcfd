/*
 * Turns a decoder result into an image pointer, a refusal flag and at most one log line. Load
 * keeps the image in the object, while DecodeOwned gives it to the caller. Three outcomes without
 * pixels stay apart: refused bytes give null and set the flag, undecodable bytes give an empty
 * image object, and a failure of the moment gives null with its line.
 */
#include "zywin/core/ZyImageStream.h"

#include "Log.h"
#include "zywin/core/ZyGdiplus.h"

ZyImageStream::ZyImageStream() : image_(nullptr) {}

ZyImageStream::~ZyImageStream() { Release(); }

bool ZyImageStream::Load(const void* data, size_t size, bool* refused) {
    // The old image goes first, so a pointer from GetImage is dead after Load even when the new
    // bytes fail.
    Release();
    image_ = DecodeOwned(data, size, refused);
    return image_ != nullptr;
}

void ZyImageStream::Release() {
    delete image_;
    image_ = nullptr;
}

std::wstring ZyImageStream::OutcomeLine(const wchar_t* name, const ZyWicDecoder::Result& result) {
    const std::wstring image = L"image " + std::wstring(name ? name : L"");
    switch (result.status) {
        case ZyWicDecoder::Result::kDecoded:
            return std::wstring();
        case ZyWicDecoder::Result::kRefused:
            return image + L" refused: " + result.reason;
        case ZyWicDecoder::Result::kUndecoded:
            return image + L" does not decode: " + result.reason;
        case ZyWicDecoder::Result::kFailed:
            return image + L" not decoded for now: " + result.reason;
    }
    return std::wstring();
}

std::wstring ZyImageStream::ResourceName(const wchar_t* type, UINT id) {
    return std::wstring(type ? type : L"") + L" resource " + std::to_wstring(id);
}

Gdiplus::Image* ZyImageStream::NoImage() {
    return new Gdiplus::Bitmap(static_cast<INT>(0), static_cast<INT>(0), PixelFormat32bppARGB);
}

Gdiplus::Image* ZyImageStream::DecodeOwned(const void* data, size_t size, bool* refused, const wchar_t* name,
                                           const ZyImageLimits& limits, std::wstring* forNow) {
    // Both outputs are reset before the early return, so no bytes reads as neither refused nor
    // failed.
    if (refused) *refused = false;
    if (forNow) forNow->clear();
    if (!data || size == 0) return nullptr;
    ZyWicDecoder::Result result;
    Gdiplus::Image* image = ZyWicDecoder::Decode(data, size, limits, &result);
    const std::wstring line = OutcomeLine(name, result);
    // Without `forNow` a failure of the moment is logged here like the others.
    if (forNow && result.status == ZyWicDecoder::Result::kFailed) *forNow = line;
    else if (!line.empty()) LOG_WARNING << line;
    if (refused) *refused = result.status == ZyWicDecoder::Result::kRefused;
    if (image || result.status != ZyWicDecoder::Result::kUndecoded) return image;
    // A non-null result lets a cache keep it, so the same bad bytes are not decoded and logged at
    // each request.
    return NoImage();
}
