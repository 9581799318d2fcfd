#include "zywin/core/ZyWicDecoder.h"

#include <wincodec.h>

#include <cstring>
#include <mutex>

#include "zywin/core/ZyGdiplus.h"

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

}  // namespace

bool ZyWicDecoder::IsPng(const void* data, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data && size > sizeof(kSignature) && std::memcmp(data, kSignature, sizeof(kSignature)) == 0;
}

bool ZyWicDecoder::DeclaredSize(const void* data, size_t size, UINT* width, UINT* height) {
    // The header chunk comes first: its length and type, then width and height (big-endian).
    static const unsigned char kHeader[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!IsPng(data, size) || size < 24 || std::memcmp(bytes + 8, kHeader, sizeof(kHeader)) != 0) return false;
    auto read = [bytes](size_t at) {
        return (UINT(bytes[at]) << 24) | (UINT(bytes[at + 1]) << 16) | (UINT(bytes[at + 2]) << 8) | UINT(bytes[at + 3]);
    };
    *width = read(16);
    *height = read(20);
    return true;
}

bool ZyWicDecoder::ExceedsBound(const void* data, size_t size) {
    UINT width = 0, height = 0;
    return DeclaredSize(data, size, &width, &height) &&
           static_cast<unsigned long long>(width) * height > kMaxPixels;
}

IWICImagingFactory* ZyWicDecoder::NewFactory() {
    IWICImagingFactory* made = nullptr;
    if (FAILED(CoCreateInstance(kFactoryClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made)))) return nullptr;
    return made;
}

IWICBitmapSource* ZyWicDecoder::OpenBgra(IWICImagingFactory* factory, const void* data, size_t size) {
    if (!factory || !IsPng(data, size) || size > 0x7FFFFFFF) return nullptr;
    Released<IWICStream> stream;
    Released<IWICBitmapFrameDecode> frame;
    if (FAILED(factory->CreateStream(&stream.p)) ||
        FAILED(stream.p->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size)))) {
        return nullptr;
    }
    {
        Released<IWICBitmapDecoder> decoder;
        decoder.p = OpenPngDecoder(factory, stream.p);
        if (!decoder.p || FAILED(decoder.p->GetFrame(0, &frame.p))) return nullptr;
    }
    // Most skin images are 8-bit RGBA, which the decoder already gives as BGRA: a
    // converter would only copy them.
    WICPixelFormatGUID format = {};
    if (SUCCEEDED(frame.p->GetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) {
        IWICBitmapSource* source = frame.p;
        frame.p = nullptr;
        return source;
    }
    Released<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(&converter.p)) ||
        FAILED(converter.p->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                       WICBitmapPaletteTypeCustom))) {
        return nullptr;
    }
    IWICBitmapSource* source = converter.p;
    converter.p = nullptr;
    return source;
}

Gdiplus::Image* ZyWicDecoder::DecodePng(const void* data, size_t size) {
    if (!IsPng(data, size) || size > 0x7FFFFFFF || ExceedsBound(data, size)) return nullptr;
    IWICImagingFactory* factory = Factory();
    if (!factory) return nullptr;
    Released<IWICBitmapSource> source;
    source.p = OpenBgra(factory, data, size);
    if (!source.p) return nullptr;
    UINT width = 0, height = 0;
    if (FAILED(source.p->GetSize(&width, &height)) || width == 0 || height == 0 ||
        static_cast<unsigned long long>(width) * height > kMaxPixels) {
        return nullptr;
    }
    // GDI+'s 32-bit ARGB lies in memory as the source's BGRA.
    auto* bitmap = new Gdiplus::Bitmap(static_cast<INT>(width), static_cast<INT>(height), PixelFormat32bppARGB);
    Gdiplus::BitmapData pixels = {};
    Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    bool ok = bitmap->GetLastStatus() == Gdiplus::Ok &&
              bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &pixels) == Gdiplus::Ok;
    if (ok) {
        ok = pixels.Stride > 0 && SUCCEEDED(source.p->CopyPixels(nullptr, static_cast<UINT>(pixels.Stride),
                                                                  static_cast<UINT>(pixels.Stride) * height,
                                                                  static_cast<BYTE*>(pixels.Scan0)));
        bitmap->UnlockBits(&pixels);
    }
    if (!ok) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}
