#pragma once
// Decoding a GDI+ image from bytes in memory through the one decoder (ZyWicDecoder),
// within limits, with one log line naming the image for bytes refused or not decoded.
// The images own their pixels and keep none of the bytes.
#include <windows.h>

#include <string>

#include "CStringA.h"
#include "zywin/core/ZyImageLimits.h"
#include "zywin/core/ZyWicDecoder.h"

namespace Gdiplus {
class Image;
}

class ZyImageStream {
public:
    ZyImageStream();
    ~ZyImageStream();
    ZyImageStream(const ZyImageStream&) = delete;
    ZyImageStream& operator=(const ZyImageStream&) = delete;

    // Decodes the bytes; the image lives until Release. False when no image object could
    // be made, and for bytes refused by the limits (`refused`, when given, is set); bytes
    // that do not decode still give an image object, whose status is not Ok.
    bool Load(const void* data, size_t size, bool* refused = nullptr);
    Gdiplus::Image* GetImage() const { return image_; }
    void Release();

    // An image owning its pixels (the caller deletes it), or null when refused by the
    // limits (`refused`, when given, is set: callers remember a refusal, so the same bytes
    // are not read and refused again) or when nothing could be made. Bytes that do not
    // decode give an image object of no size that draws nothing. `name` names the image
    // in the one line logged for bytes refused or not decoded. A failure of the moment (no
    // memory) is handed to the caller in `forNow`, when given, its line there and logged by
    // no one else, for its own memo (ZyRetryMemo).
    static Gdiplus::Image* DecodeOwned(const void* data, size_t size, bool* refused = nullptr,
                                       const wchar_t* name = L"in memory",
                                       const ZyImageLimits& limits = ZyImageLimits(), std::wstring* forNow = nullptr);
    static Gdiplus::Image* DecodeOwned(const CStringA& bytes, bool* refused = nullptr,
                                       const wchar_t* name = L"in memory",
                                       const ZyImageLimits& limits = ZyImageLimits(), std::wstring* forNow = nullptr) {
        return DecodeOwned(bytes.GetString(), static_cast<size_t>(bytes.GetLength()), refused, name, limits, forNow);
    }
    // The line of an outcome other than decoded: the image's name, what happened, why
    // ("" when decoded).
    static std::wstring OutcomeLine(const wchar_t* name, const ZyWicDecoder::Result& result);
    // How the log names a resource image: "png resource 3001".
    static std::wstring ResourceName(const wchar_t* type, UINT id);
    // An image object that draws nothing (no size, status not Ok): what bytes that do not
    // decode give.
    static Gdiplus::Image* NoImage();

private:
    Gdiplus::Image* image_;
};
