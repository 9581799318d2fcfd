#include "zywin/core/ZyWicDecoder.h"

#include <wincodec.h>

#include <mutex>
#include <new>
#include <string>

#include "zywin/core/ZyFirstFrameBytes.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyImageHeader.h"

namespace {

// CLSID_WICImagingFactory1: present on every system version the program supports.
const CLSID kFactoryClass = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};

// Released interface pointers at the end of a scope.
template <class T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p) p->Release();
    }
};

// COM for the length of one decoding, on a thread that had none (balanced when it had).
class ScopedCom {
public:
    ScopedCom() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ScopedCom() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ScopedCom(const ScopedCom&) = delete;
    ScopedCom& operator=(const ScopedCom&) = delete;

private:
    HRESULT result_;
};

// The process's factory, made on first use; kept for the life of the process (its
// module stays loaded). A thread without COM cannot make it: null, and a later call tries again.
IWICImagingFactory* Factory() {
    static std::mutex lock;
    static IWICImagingFactory* factory = nullptr;
    std::lock_guard<std::mutex> guard(lock);
    if (!factory) factory = ZyWicDecoder::NewFactory();
    return factory;
}

// The PNG decoder's class object, got once and kept for the life of the process (as
// the factory is): making each decoder with CoCreateInstance looks its class up in the
// registry again, which costs more than decoding a small skin image. A thread without
// COM cannot get it: null, and a later call tries again.
IClassFactory* PngDecoderClass() {
    static std::mutex lock;
    static IClassFactory* decoderClass = nullptr;
    std::lock_guard<std::mutex> guard(lock);
    if (!decoderClass &&
        FAILED(CoGetClassObject(CLSID_WICPngDecoder1, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&decoderClass))))
        decoderClass = nullptr;
    return decoderClass;
}

// The PNG decoder made directly: the factory's own choice reads the whole list of
// decoders and their signatures from the registry on every image. The decoder of every
// system version the program supports; where it cannot be made, the factory chooses.
IWICBitmapDecoder* OpenPngDecoder(IWICImagingFactory* factory, IWICStream* stream) {
    IWICBitmapDecoder* decoder = nullptr;
    IClassFactory* decoderClass = PngDecoderClass();
    if (decoderClass && SUCCEEDED(decoderClass->CreateInstance(nullptr, IID_PPV_ARGS(&decoder)))) {
        if (SUCCEEDED(decoder->Initialize(stream, WICDecodeMetadataCacheOnDemand))) return decoder;
        decoder->Release();
        return nullptr;
    }
    if (FAILED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder))) return nullptr;
    return decoder;
}

IWICBitmapDecoder* OpenDecoder(IWICImagingFactory* factory, IWICStream* stream, bool png) {
    if (png) return OpenPngDecoder(factory, stream);
    IWICBitmapDecoder* decoder = nullptr;
    if (FAILED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder))) return nullptr;
    return decoder;
}

IWICStream* StreamOver(IWICImagingFactory* factory, const void* data, size_t size) {
    IWICStream* stream = nullptr;
    if (FAILED(factory->CreateStream(&stream))) return nullptr;
    if (FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size)))) {
        stream->Release();
        return nullptr;
    }
    return stream;
}

// The frame's pixels as 32-bit BGRA (the frame is handed over). Most skin images are
// 8-bit RGBA, which the decoder already gives as BGRA: a converter would only copy them.
IWICBitmapSource* ToBgra(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame) {
    WICPixelFormatGUID format = {};
    if (SUCCEEDED(frame->GetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) return frame;
    Released<IWICBitmapFrameDecode> owned;
    owned.p = frame;
    Released<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(&converter.p)) ||
        FAILED(converter.p->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                       WICBitmapPaletteTypeCustom))) {
        return nullptr;
    }
    IWICBitmapSource* source = converter.p;
    converter.p = nullptr;
    return source;
}

std::wstring Size(UINT width, UINT height) { return std::to_wstring(width) + L" x " + std::to_wstring(height); }

Gdiplus::Image* Outcome(ZyWicDecoder::Result& result, ZyWicDecoder::Result::Status status, const std::wstring& reason) {
    result.status = status;
    result.reason = reason;
    return nullptr;
}

// The source's pixels copied into the bitmap of its size; false when they do not decode.
bool CopyOut(IWICBitmapSource* source, Gdiplus::Image* image, UINT width, UINT height) {
    // GDI+'s 32-bit ARGB lies in memory as the source's BGRA.
    auto* bitmap = static_cast<Gdiplus::Bitmap*>(image);
    Gdiplus::BitmapData pixels = {};
    Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    bool ok = bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &pixels) == Gdiplus::Ok;
    if (ok) {
        ok = pixels.Stride > 0 && SUCCEEDED(source->CopyPixels(nullptr, static_cast<UINT>(pixels.Stride),
                                                                static_cast<UINT>(pixels.Stride) * height,
                                                                static_cast<BYTE*>(pixels.Scan0)));
        bitmap->UnlockBits(&pixels);
    }
    return ok;
}

Gdiplus::Image* ArgbBitmap(UINT width, UINT height) {
    auto* bitmap = new Gdiplus::Bitmap(static_cast<INT>(width), static_cast<INT>(height), PixelFormat32bppARGB);
    if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok) return bitmap;
    delete bitmap;
    return nullptr;
}

ZyWicDecoder::BitmapMaker& CurrentBitmapMaker() {
    static ZyWicDecoder::BitmapMaker make = ArgbBitmap;
    return make;
}

}  // namespace

bool ZyWicDecoder::IsPng(const void* data, size_t size) {
    return ZyImageHeader::FormatOf(data, size) == ZyImageHeader::kPng && size > 8;
}

bool ZyWicDecoder::DeclaredSize(const void* data, size_t size, UINT* width, UINT* height) {
    return IsPng(data, size) && ZyImageHeader::DeclaredSize(data, size, width, height);
}

bool ZyWicDecoder::ExceedsBound(const void* data, size_t size) {
    return IsPng(data, size) && ZyImageHeader::ExceedsBound(data, size);
}

IWICImagingFactory* ZyWicDecoder::NewFactory() {
    IWICImagingFactory* made = nullptr;
    if (FAILED(CoCreateInstance(kFactoryClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made)))) return nullptr;
    return made;
}

IWICBitmapSource* ZyWicDecoder::OpenBgra(IWICImagingFactory* factory, const void* data, size_t size) {
    if (!factory || !IsPng(data, size) || size > 0x7FFFFFFF || ZyImageHeader::ExceedsBound(data, size)) return nullptr;
    Released<IWICStream> stream;
    stream.p = StreamOver(factory, data, size);
    if (!stream.p) return nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    {
        Released<IWICBitmapDecoder> decoder;
        decoder.p = OpenPngDecoder(factory, stream.p);
        if (!decoder.p || FAILED(decoder.p->GetFrame(0, &frame))) return nullptr;
    }
    return ToBgra(factory, frame);
}

Gdiplus::Image* ZyWicDecoder::NewBitmap(UINT width, UINT height) {
    if (width == 0 || height == 0 || static_cast<unsigned long long>(width) * height > kMaxPixels) return nullptr;
    return CurrentBitmapMaker()(width, height);
}

void ZyWicDecoder::SetBitmapMaker(BitmapMaker make) { CurrentBitmapMaker() = make ? make : ArgbBitmap; }

bool ZyWicDecoder::HeaderWithin(const void* data, size_t size, unsigned long long totalBytes,
                                const ZyImageLimits& limits, Result* out) {
    Result local;
    Result& result = out ? *out : local;
    const ZyImageHeader::Format format = ZyImageHeader::FormatOf(data, size);
    if (format == ZyImageHeader::kMetafile) return Outcome(result, Result::kRefused, L"a metafile, not a bitmap");
    if (format == ZyImageHeader::kUnknown)
        return Outcome(result, Result::kUndecoded, L"not an image of a format the decoder reads");
    UINT width = 0, height = 0;
    if (!ZyImageHeader::DeclaredSize(data, size, &width, &height)) {
        // A head without the size (a JPEG's metadata may run past it) is checked again whole.
        if (ZyImageHeader::SizedBeforeOpen(format) && size >= totalBytes)
            return Outcome(result, Result::kUndecoded, L"no size can be read from its header");
        return true;
    }
    if (width == 0 || height == 0)
        return Outcome(result, Result::kUndecoded, L"declares " + Size(width, height) + L" pixels");
    if (!limits.Allows(width, height))
        return Outcome(result, Result::kRefused,
                       L"declares " + Size(width, height) + L" pixels, " + limits.Passed(width, height));
    return true;
}

Gdiplus::Image* ZyWicDecoder::Decode(const void* data, size_t size, const ZyImageLimits& limits, Result* out) {
    Result local;
    Result& result = out ? *out : local;
    result = Result();
    if (!data || size == 0) return Outcome(result, Result::kUndecoded, L"no bytes");
    if (size > 0x7FFFFFFF) return Outcome(result, Result::kRefused, std::to_wstring(size) + L" bytes");
    // Only what the first frame needs reaches the decoder, copied when it is not all of them.
    const ZyFirstFrameBytes first(data, size);
    if (first.Refused()) return Outcome(result, Result::kRefused, first.Refusal());
    std::string trimmed;
    if (!first.Whole()) {
        try {
            trimmed = first.All();
        } catch (const std::bad_alloc&) {
            return Outcome(result, Result::kFailed, L"no memory for its " + std::to_wstring(first.Size()) + L" bytes");
        }
        data = trimmed.data();
        size = trimmed.size();
        if (size == 0) return Outcome(result, Result::kUndecoded, L"no bytes");
    }
    return DecodeFirstFrame(data, size, limits, &result);
}

Gdiplus::Image* ZyWicDecoder::DecodeFirstFrame(const void* data, size_t size, const ZyImageLimits& limits,
                                               Result* out) {
    Result& result = *out;
    if (!HeaderWithin(data, size, size, limits, &result)) return nullptr;
    ScopedCom com;
    IWICImagingFactory* factory = Factory();
    if (!factory) return Outcome(result, Result::kFailed, L"the imaging component cannot be had");
    Released<IWICStream> stream;
    stream.p = StreamOver(factory, data, size);
    if (!stream.p) return Outcome(result, Result::kFailed, L"no stream over the bytes");
    result.opened = true;
    IWICBitmapFrameDecode* frame = nullptr;
    {
        Released<IWICBitmapDecoder> decoder;
        decoder.p = OpenDecoder(factory, stream.p, ZyImageHeader::FormatOf(data, size) == ZyImageHeader::kPng);
        if (!decoder.p || FAILED(decoder.p->GetFrame(0, &frame)) || !frame)
            return Outcome(result, Result::kUndecoded, L"the decoder does not read them");
    }
    Released<IWICBitmapSource> source;
    source.p = frame;
    UINT width = 0, height = 0;
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0)
        return Outcome(result, Result::kUndecoded, L"the decoder gives no size");
    result.width = width;
    result.height = height;
    if (!limits.Allows(width, height))
        return Outcome(result, Result::kRefused,
                       L"decodes to " + Size(width, height) + L" pixels, " + limits.Passed(width, height));
    source.p = ToBgra(factory, frame);
    if (!source.p) return Outcome(result, Result::kUndecoded, L"its pixels cannot be converted");
    Gdiplus::Image* image = NewBitmap(width, height);
    if (!image) return Outcome(result, Result::kFailed, L"no memory for " + Size(width, height) + L" pixels");
    if (!CopyOut(source.p, image, width, height)) {
        delete image;
        return Outcome(result, Result::kUndecoded, L"its " + Size(width, height) + L" pixels do not decode");
    }
    result.status = Result::kDecoded;
    return image;
}

Gdiplus::Image* ZyWicDecoder::DecodePng(const void* data, size_t size) {
    if (!IsPng(data, size)) return nullptr;
    return Decode(data, size, ZyImageLimits(), nullptr);
}
