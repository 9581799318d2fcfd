#include "support/ImageBytes.h"

namespace ImageBytes {

namespace {

unsigned long Crc32(const std::string& bytes) {
    unsigned long crc = 0xFFFFFFFFul;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320ul & (0ul - (crc & 1)));
    }
    return crc ^ 0xFFFFFFFFul;
}

std::string PngChunk(const char* type, const std::string& data) {
    const std::string body = std::string(type) + data;
    return Be32(static_cast<UINT>(data.size())) + body + Be32(static_cast<UINT>(Crc32(body)));
}

// Deflate bits, least significant first; Huffman codes go in from their first bit.
class BitWriter {
public:
    void Bits(UINT value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    void Code(UINT code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    std::string Done() {
        if (used_) out_ += static_cast<char>(byte_);
        return out_;
    }

private:
    void Bit(UINT bit) {
        byte_ |= bit << used_;
        if (++used_ == 8) {
            out_ += static_cast<char>(byte_);
            byte_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    UINT byte_ = 0;
    int used_ = 0;
};

}  // namespace

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

void Put16(std::string& bytes, size_t at, UINT value, bool bigEndian) {
    bytes[at + (bigEndian ? 1 : 0)] = static_cast<char>(value & 0xFF);
    bytes[at + (bigEndian ? 0 : 1)] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, size_t at, UINT value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

std::string Le32(UINT value) {
    std::string out(4, '\0');
    Put32(out, 0, value);
    return out;
}

std::string Be32(UINT value) {
    return Bytes({static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xFF),
                  static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF)});
}

std::string Bmp() {
    std::string bytes = "BM" + std::string(52, '\0') + std::string(16, '\x40');
    Put32(bytes, 2, static_cast<UINT>(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, 2);
    Put32(bytes, 22, 2);
    Put16(bytes, 26, 1);
    Put16(bytes, 28, 24);
    return bytes;
}

std::string Gif() {
    return "GIF89a" + Bytes({1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0}) +
           Bytes({0x21, 0xF9, 4, 1, 0, 0, 0, 0}) + Bytes({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B});
}

std::string Tiff(std::initializer_list<UINT> widths, UINT height) {
    const UINT width = *widths.begin();
    const UINT entries = static_cast<UINT>(widths.size()) + 7, strip = 8 + 2 + entries * 12 + 4;
    std::string bytes = Bytes({'I', 'I', 42, 0, 8, 0, 0, 0, static_cast<int>(entries), 0});
    auto entry = [&bytes](UINT tag, UINT type, UINT value) {
        std::string e(12, '\0');
        Put16(e, 0, tag);
        Put16(e, 2, type);
        Put32(e, 4, 1);
        Put32(e, 8, value);
        bytes += e;
    };
    for (UINT w : widths) entry(256, 3, w);
    entry(257, 3, height);
    entry(258, 3, 8);
    entry(259, 3, 1);
    entry(262, 3, 1);
    entry(273, 4, strip);
    entry(278, 3, height);
    entry(279, 4, width * height);
    return bytes + std::string(4, '\0') + std::string(static_cast<size_t>(width) * height, '\x80');
}

std::string Icon(UINT width, UINT height) {
    const UINT maskRow = ((width + 31) / 32) * 4, image = 40 + width * height * 4 + maskRow * height;
    std::string bytes = Bytes({0, 0, 1, 0, 1, 0, static_cast<int>(width & 0xFF), static_cast<int>(height & 0xFF), 0, 0,
                               1, 0, 32, 0}) +
                        Le32(image) + Le32(22);
    std::string info(40, '\0');
    Put32(info, 0, 40);
    Put32(info, 4, width);
    Put32(info, 8, height * 2);
    Put16(info, 12, 1);
    Put16(info, 14, 32);
    return bytes + info + std::string(static_cast<size_t>(width) * height * 4, '\x7F') +
           std::string(static_cast<size_t>(maskRow) * height, '\0');
}

std::string Emf(UINT pixels) {
    std::string header(88, '\0');
    Put32(header, 0, 1);
    Put32(header, 4, 88);
    Put32(header, 16, pixels - 1);  // bounds, device units
    Put32(header, 20, pixels - 1);
    const UINT hundredthsOfMm = static_cast<UINT>(pixels * 2540ull / 96);  // frame, at 96 DPI
    Put32(header, 32, hundredthsOfMm);
    Put32(header, 36, hundredthsOfMm);
    header.replace(40, 4, " EMF");
    Put32(header, 44, 0x10000);
    Put32(header, 48, 88 + 20);
    Put32(header, 52, 2);
    Put16(header, 56, 1);
    Put32(header, 72, 1920);
    Put32(header, 76, 1080);
    Put32(header, 80, 508);
    Put32(header, 84, 286);
    return header + Le32(14) + Le32(20) + Le32(0) + Le32(16) + Le32(20);
}

namespace {

// A PNG of width x height whose image data is all zeros (each row's filter byte too):
// one zero, then copies of 258 bytes at distance 1, in one block of fixed codes. `ihdr`
// ends with the colour type and the rest of the header; `palette` chunks follow it.
std::string ZeroDataPng(UINT width, UINT height, UINT bytesPerPixel, const std::string& type,
                        const std::string& palette) {
    const unsigned long long total = (1ull + bytesPerPixel * static_cast<unsigned long long>(width)) * height;
    BitWriter bits;
    bits.Bits(1, 1);     // the last block
    bits.Bits(1, 2);     // fixed codes
    bits.Code(0x30, 8);  // literal 0
    unsigned long long left = total - 1;
    for (; left >= 258; left -= 258) {
        bits.Code(0xC5, 8);  // length 258 (code 285)
        bits.Code(0, 5);     // distance 1
    }
    for (; left > 0; --left) bits.Code(0x30, 8);
    bits.Code(0, 7);  // end of block
    const UINT adler = static_cast<UINT>(((total % 65521) << 16) | 1);
    const std::string idat = Bytes({0x78, 0x01}) + bits.Done() + Be32(adler);
    const std::string ihdr = Be32(width) + Be32(height) + type;
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", ihdr) + palette + PngChunk("IDAT", idat) + PngChunk("IEND", "");
}

}  // namespace

std::string ZeroPng(UINT width, UINT height) { return ZeroDataPng(width, height, 4, Bytes({8, 6, 0, 0, 0}), ""); }

std::string SolidPng(UINT width, UINT height, BYTE red, BYTE green, BYTE blue) {
    const std::string palette = PngChunk("PLTE", Bytes({red, green, blue}));
    return ZeroDataPng(width, height, 1, Bytes({8, 3, 0, 0, 0}), palette);
}

}  // namespace ImageBytes
