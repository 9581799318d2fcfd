// Image bytes come from files beside the program and from the skin DLL. Mutated images of
// every format go through the program's decoding within small limits (the header reader
// as its first gate, then the decoder's own frame size), and the imaging component is
// asked on its own what it decodes. An input fails when the decoder would decode more
// pixels than the gate allowed: an image made of another size than the decoder's first
// frame or past the limits, or bytes of a format whose decoder allocates as it opens them
// let through to it while a frame it opens (every frame of a GIF, the first of the
// others) is past the limits. The size an image must have is the first frame the imaging
// component opens from the WHOLE input, asked on its own: the program hands the decoder
// only what the first frame needs (ZyFirstFrameBytes), and a trim that changed the first
// frame would agree with itself. The frames a decoder opens as it is handed bytes are
// those of what the program hands it. Each input's decoding may raise the process's peak
// memory by no more than its first frame needs: kFramesOfMemory times the frame's decoded
// bytes and kPeakConstant; the whole run's peak stays within a bound too.
#include <gtest/gtest.h>

#include <stdio.h>
#include <wincodec.h>

#include <memory>
#include <string>
#include <vector>

#include "MutationFixtures.h"
#include "support/ChildProcess.h"
#include "support/ImageBytes.h"
#include "support/ProcessMemory.h"
#include "zywin/core/ZyFirstFrameBytes.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyImageHeader.h"
#include "zywin/core/ZyWicDecoder.h"

namespace {

// 64 x 64 pixels: the seeds are smaller, and a flipped bit in a size passes it.
const unsigned long long kLimitPixels = 64 * 64;
// What the run may hold at its peak above its working set before the inputs: the codecs'
// libraries and their tables. An image at the limits is 16 KiB.
const SIZE_T kPeakRiseBound = 64u << 20;
// One input's decoding: the bitmap kept and the decoder's copy of the frame; and the
// codecs' tables and the heap's slack, whatever the frame. An image at the limits is 16
// KiB, so a decoder that inflates a text chunk or decodes further frames shows.
const unsigned long long kFramesOfMemory = 2;
const SIZE_T kPeakConstant = 8u << 20;

template <class T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p) p->Release();
    }
};

struct Frame {
    UINT width = 0, height = 0;
};

// The frames the imaging component opens for the bytes, asked on its own: every frame of
// a GIF (its decoder reads them all as it opens), the first of the others.
std::vector<Frame> DecoderFrames(IWICImagingFactory* factory, const std::string& bytes) {
    std::vector<Frame> frames;
    Released<IWICStream> stream;
    Released<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateStream(&stream.p)) ||
        FAILED(stream.p->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                              static_cast<DWORD>(bytes.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder.p)))
        return frames;
    UINT count = 0;
    if (FAILED(decoder.p->GetFrameCount(&count))) return frames;
    const bool gif = ZyImageHeader::FormatOf(bytes.data(), bytes.size()) == ZyImageHeader::kGif;
    for (UINT i = 0; i < count && (gif || i == 0); ++i) {
        Released<IWICBitmapFrameDecode> frame;
        Frame size;
        if (SUCCEEDED(decoder.p->GetFrame(i, &frame.p)) && SUCCEEDED(frame.p->GetSize(&size.width, &size.height)))
            frames.push_back(size);
    }
    return frames;
}

// A token of bytes, zeros included.
template <size_t N>
std::string Token(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// The rise of the peak memory over the decoding past what its first frame needs, as the
// fault ("" when within the bound).
std::string MemoryFault(SIZE_T before, const ZyWicDecoder::Result& result, SIZE_T* largest) {
    const SIZE_T rise = ProcessMemory::PeakWorkingSet() - before;
    if (rise > *largest) *largest = rise;
    const unsigned long long frame = 4ull * result.width * result.height;
    if (rise <= kFramesOfMemory * frame + kPeakConstant) return "";
    char text[160];
    snprintf(text, sizeof(text), "the peak memory rose by %.1f MiB for a first frame of %u x %u", rise / 1048576.0,
             result.width, result.height);
    return text;
}

// What the run counted of the inputs' reference frames.
struct Tally {
    size_t decoded = 0;       // images the program made
    size_t unreferenced = 0;  // of them, inputs whose whole bytes the imaging component does not open
};

// What is wrong with the program's decoding of the input ("" when nothing is).
std::string Fault(IWICImagingFactory* factory, const std::string& input, const ZyImageLimits& limits, Tally* tally,
                  SIZE_T* largestRise) {
    ProcessMemory::ResetPeak();
    const SIZE_T before = ProcessMemory::WorkingSet();
    ZyWicDecoder::Result result;
    std::unique_ptr<Gdiplus::Image> image(ZyWicDecoder::Decode(input.data(), input.size(), limits, &result));
    const std::string memory = MemoryFault(before, result, largestRise);
    if (!memory.empty()) return memory;
    if (image) ++tally->decoded;
    if (!image != (result.status != ZyWicDecoder::Result::kDecoded)) return "an image without the outcome decoded";
    if (!result.opened) return image ? "an image that no decoder opened" : "";
    char text[200];
    // The frames the decoder opens as the program hands it the bytes.
    const std::vector<Frame> frames = DecoderFrames(factory, ZyFirstFrameBytes(input.data(), input.size()).All());
    if (image) {
        const UINT width = image->GetWidth(), height = image->GetHeight();
        // The reference: the whole input's first frame. Bytes the decoder does not open
        // whole (a GIF with a broken later frame, which the program never hands it) have
        // none; they are counted, and held to the first frame of what was handed over.
        const std::vector<Frame> whole = DecoderFrames(factory, input);
        // What the reference's decoding held is no part of the run's peak.
        ProcessMemory::ResetPeak();
        if (whole.empty()) ++tally->unreferenced;
        const std::vector<Frame>& reference = whole.empty() ? frames : whole;
        if (!limits.Allows(width, height) || reference.empty() || reference[0].width != width ||
            reference[0].height != height) {
            snprintf(text, sizeof(text), "decoded %u x %u; the decoder's first frame of the %s is %u x %u", width,
                     height, whole.empty() ? "bytes handed over (it opens no whole input)" : "whole input",
                     reference.empty() ? 0 : reference[0].width, reference.empty() ? 0 : reference[0].height);
            return text;
        }
    }
    if (!ZyImageHeader::SizedBeforeOpen(ZyImageHeader::FormatOf(input.data(), input.size()))) return "";
    // A frame of no pixels allocates none.
    for (const Frame& frame : frames) {
        if (static_cast<unsigned long long>(frame.width) * frame.height <= limits.maxPixels) continue;
        snprintf(text, sizeof(text), "let through to a decoder that opens a frame of %u x %u", frame.width,
                 frame.height);
        return text;
    }
    return "";
}

void SaveWrong(const std::string& input, size_t number) {
    const std::wstring path = mutation::ArtifactDir() + L"\\images-wrong" + std::to_wstring(number) + L".bin";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

QV_CHILD(mutation_images) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 10;
    ZyGdiplusToken gdiplus;
    Released<IWICImagingFactory> factory;
    factory.p = ZyWicDecoder::NewFactory();
    if (!factory.p) return 11;
    if (!ProcessMemory::ResetPeak()) {
        printf("mutation images: the peak memory cannot be started again\n");
        return 12;
    }
    ZyImageLimits limits;
    limits.maxPixels = kLimitPixels;
    limits.pixelsBound = L"the mutation's limit";

    MutationTarget target;
    target.name = "images";
    target.seeds = {ImageBytes::Bmp(),        ImageBytes::Gif(),        ImageBytes::Tiff({3}, 2),
                    ImageBytes::Tiff({9, 3}, 4), ImageBytes::Icon(8, 8), ImageBytes::Emf(40),
                    // Whose first frame (8 x 8) is not the larger image after it.
                    ImageBytes::TwoImageIcon(),
                    ImageBytes::ZeroPng(16, 16),
                    // Chunks that inflate to 48 MiB, and a tile of 256 MiB.
                    ImageBytes::PngWith(ImageBytes::ZeroPng(16, 16),
                                        ImageBytes::PngChunk("zTXt", Token("Comment\0\0") + ImageBytes::ZeroZlib(48u << 20))),
                    ImageBytes::PngWith(ImageBytes::ZeroPng(16, 16),
                                        ImageBytes::PngChunk("iCCP", Token("icc\0\0") + ImageBytes::IccProfileZlib(48u << 20))),
                    ImageBytes::TiledTiff(40, 20, 16384, 16384)};
    for (const std::string& file : mutation::CorpusFiles("images")) target.seeds.push_back(file);
    // Markers, chunk and block names, and sizes around the limit and far past it.
    target.dictionary = {Token("\xFF\xC0\x00\x11\x08"), Token("\xFF\xD8"), Token("\xFF\x00"),
                         Token("\xFF\xFE\x00\x0D"), Token("\xFF\xDA"), Token("\xFF\xFF"), Token("IHDR"),
                         Token("IDAT"), Token("\x21\xF9\x04"), Token("\x2C"), Token("\x3B"), Token("GIF89a"),
                         Token("\x00\x01\x00\x00"), Token("\x00\x01"), Token("\x00\x41"), Token("\x41\x00"),
                         Token("\x00\x10\x00\x00"), Token("\x00\x00\x10\x00"), Token("\xFF\xFF\xFF\x7F"),
                         Token("\x00\x01\x03\x00\x01\x00\x00\x00"), Token(" EMF"), Token("BM"), Token("II*")};
    size_t inputs = 0, wrong = 0;
    Tally tally;
    SIZE_T largestRise = 0;
    target.run = [&](const std::string& input) {
        ++inputs;
        const std::string fault = Fault(factory.p, input, limits, &tally, &largestRise);
        if (fault.empty()) return;
        if (wrong < 5) {
            printf("mutation images: input of %zu bytes: %s (saved as images-wrong%zu.bin)\n", input.size(),
                   fault.c_str(), wrong);
            SaveWrong(input, wrong);
        }
        ++wrong;
    };
    const SIZE_T before = ProcessMemory::WorkingSet();
    const int code = mutation::RunTarget(target);
    // The peak starts again at each input: what stays is the working set's growth.
    const SIZE_T rise = ProcessMemory::PeakWorkingSet() - before;
    printf("mutation images: %zu inputs, %zu decoded within %llu pixels (%zu of them from bytes the decoder does not "
           "open whole, without a reference size), %zu wrong; peak working set %.1f MiB above the %.1f MiB before, "
           "%.1f MiB at most over one input's decoding\n",
           inputs, tally.decoded, kLimitPixels, tally.unreferenced, wrong, rise / 1048576.0, before / 1048576.0,
           largestRise / 1048576.0);
    fflush(stdout);
    if (code) return code;
    return wrong ? 20 : rise > kPeakRiseBound ? 21 : 0;
}

TEST(ImageMutation, TheDecoderNeverDecodesMorePixelsThanTheGateAllowed) {
    mutation::ExpectChildPasses("mutation_images");
}
