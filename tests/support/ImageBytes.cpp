/*
 * Builds small image files in memory, byte by byte, for formats such as PNG, GIF, TIFF, BMP, ICO
 * and EMF. Large pictures stay small because their pixels are uniform: ZeroZlib makes the deflated
 * zeros for the PNG and TIFF builders, SolidGifData the GIF frames. The fixed-layout headers are
 * zero-filled strings patched at offsets by Put16 and Put32, which do not grow the string. Sizes,
 * offsets and checksums are worked out from the data, so a change to a layout has to be carried
 * into the offsets that count on it.
 */
#include "support/ImageBytes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ImageBytes {

namespace {

unsigned long Crc32(const std::string& bytes) {
    unsigned long crc = 0xFFFFFFFFul;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320ul & (0ul - (crc & 1)));
    }
    return crc ^ 0xFFFFFFFFul;
}

// Deflate bits, least significant first; Huffman codes go in from their first bit.
class BitWriter {
public:
    // Bits and Code differ in order: the value 2 in two bits goes out as 0, 1 here and as 1, 0
    // from Code.
    void Bits(UINT value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    void Code(UINT code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    // Fills the last byte up with zero bits. To be called once, at the end, as it does not reset
    // the byte.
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

// GIF's variable-length codes, least significant bit first, in sub-blocks of 255 bytes.
class GifCodeWriter {
public:
    // Fewer than 8 bits are left over between calls, so a code of up to 12 bits fits the 64-bit
    // store with ease.
    void Code(UINT code, int width) {
        bits_ |= static_cast<unsigned long long>(code) << used_;
        used_ += width;
        while (used_ >= 8) {
            Byte(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            used_ -= 8;
        }
    }
    // The order matters: the leftover bits go into the block, the block goes out, and an empty
    // block ends the data.
    std::string Done() {
        if (used_) Byte(static_cast<char>(bits_ & 0xFF));
        if (!block_.empty()) Flush();
        return out_ + '\0';
    }

private:
    void Byte(char byte) {
        block_ += byte;
        // 255 is the largest length the single byte before a block can state.
        if (block_.size() == 255) Flush();
    }
    void Flush() {
        out_ += static_cast<char>(block_.size());
        out_ += block_;
        block_.clear();
    }
    std::string out_, block_;
    unsigned long long bits_ = 0;
    int used_ = 0;
};

// The compressed data of `pixels` pixels all of colour `index`, as an encoder with a
// code size of 2 gives it: each code one pixel longer than the last, the table cleared
// when full.
std::string SolidGifData(unsigned long long pixels, UINT index) {
    // Codes 0 to 3 are colours, 4 clears the table and 5 ends the data, so table entries start at
    // 6 and codes are 3 bits wide at first.
    const UINT clear = 4, first = clear + 2;
    GifCodeWriter codes;
    int width = 3;
    UINT next = first;
    unsigned long long run = 1;
    codes.Code(clear, width);
    while (pixels > 0) {
        const unsigned long long length = run < pixels ? run : pixels;
        // A run of n pixels, from 2 up, is entry n + 4. Ten pixels go out as runs of 1, 2, 3 and
        // 4: the colour itself, then codes 6, 7 and 8. A shorter rest at the end uses an entry
        // made earlier.
        codes.Code(length == 1 ? index : first + static_cast<UINT>(length - 2), width);
        pixels -= length;
        if (pixels == 0) break;
        const UINT added = next;
        // The entry made here may be used by the very next code, so the width grows first: making
        // entry 8 takes it from 3 to 4 bits, in time for code 8.
        if (added >= (1u << width) && width < 12) ++width;
        if (added < 4096) {
            ++next;
            ++run;
        } else {
            // Entry 4096 would not fit 12 bits. The clear code still goes out at the old width;
            // only after it does the reader start again at 3 bits.
            codes.Code(clear, width);
            width = 3;
            next = first;
            run = 1;
        }
    }
    // The loop ends before its own width step, so that step is made up here; otherwise the end
    // code could have a width the reader does not expect.
    if (next >= (1u << width) && width < 12) ++width;
    codes.Code(clear + 1, width);
    return Bytes({2}) + codes.Done();
}

// A grey 8-bit deflated TIFF of the entries (tag, type, value) with the sample and colour
// tags added, its data after the directory; an offset entry of value 0 is given the data's.
std::string DeflatedGreyTiff(std::vector<std::array<UINT, 3>> entries, const std::string& data) {
    entries.push_back({258, 3, 8});
    entries.push_back({259, 3, 8});
    entries.push_back({262, 3, 1});
    // A TIFF directory is ordered by tag, and the arrays compare by their first element, the tag.
    std::sort(entries.begin(), entries.end());
    // File header, entry count, 12 bytes an entry and the offset of a next directory: nine entries
    // put the data at 8 + 2 + 108 + 4 = 122.
    const UINT dataAt = 8 + 2 + static_cast<UINT>(entries.size()) * 12 + 4;
    std::string bytes = Bytes({'I', 'I', 42, 0, 8, 0, 0, 0, static_cast<int>(entries.size()), 0});
    for (const auto& v : entries) {
        std::string e(12, '\0');
        Put16(e, 0, v[0]);
        Put16(e, 2, v[1]);
        Put32(e, 4, 1);
        // Written as 32 bits for the 16-bit type too: in little-endian order a small value lies in
        // the first two bytes either way.
        Put32(e, 8, (v[0] == 273 || v[0] == 324) && v[2] == 0 ? dataAt : v[2]);
        bytes += e;
    }
    return bytes + std::string(4, '\0') + data;
}

}  // namespace

std::string PngChunk(const char* type, const std::string& data) {
    const std::string body = std::string(type) + data;
    // The checksum covers the type and the data but not the length.
    return Be32(static_cast<UINT>(data.size())) + body + Be32(static_cast<UINT>(Crc32(body)));
}

std::string PngWith(const std::string& png, const std::string& chunk) {
    std::string out = png;
    // 8 bytes of signature and 4 + 4 + 13 + 4 of header chunk make 33. A shorter `png` makes
    // insert throw.
    out.insert(33, chunk);  // after the signature and the header chunk
    return out;
}

// Gives a zlib stream of `prefix` followed by `total` zeros. `total` must be at least 1, since one
// zero is always written as a literal, and `prefix` at most 65535 bytes, since its length goes
// into 16 bits.
std::string ZeroZlib(unsigned long long total, const std::string& prefix) {
    BitWriter bits;
    // The prefix stored as it is.
    bits.Bits(0, 1);
    bits.Bits(0, 2);
    bits.Bits(0, 5);  // to the byte's end
    bits.Bits(static_cast<UINT>(prefix.size()), 16);
    bits.Bits(static_cast<UINT>(~prefix.size()) & 0xFFFF, 16);
    UINT a = 1, b = 0;
    for (unsigned char byte : prefix) {
        bits.Bits(byte, 8);
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // Then one block of codes of its own: the literal 0 ("10"), the end ("11"), length
    // 258 ("0") and distance 1 ("0"), so each copy of 258 zeros takes 2 bits.
    bits.Bits(1, 1);   // the last block
    bits.Bits(2, 2);   // codes of its own
    bits.Bits(29, 5);  // 286 literal and length codes
    bits.Bits(0, 5);   // 1 distance code
    bits.Bits(14, 4);  // 18 code length codes, in their order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1
    // By that order the three entries that are not 0 belong to 18 (1 bit), 2 and 1 (2 bits each).
    const UINT lengthCodeLengths[18] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2};
    for (UINT length : lengthCodeLengths) bits.Bits(length, 3);
    // The code lengths: 18 is "0" (a run of zeros), 1 is "10", 2 is "11".
    const auto zeros = [&bits](UINT count) {
        bits.Code(0, 1);
        // Seven bits hold a run of 11 to 138 zeros, so the 255 unused literals need two runs, 138
        // and 117.
        bits.Bits(count - 11, 7);
    };
    bits.Code(3, 2);  // literal 0: 2
    zeros(138);       // 1..255: none
    zeros(117);
    bits.Code(3, 2);  // 256, the end: 2
    zeros(28);        // 257..284: none
    bits.Code(2, 2);  // 285, length 258: 1
    bits.Code(2, 2);  // distance 1: 1
    // The copies repeat the byte before them, so a zero has to be there first, whatever the prefix
    // ended with.
    bits.Code(2, 2);  // literal 0
    // For a total of 1000, 999 are left: three copies make 774 and the other 225 go out as
    // literals.
    unsigned long long left = total - 1;
    for (; left >= 258; left -= 258) bits.Code(0, 2);  // length 258, distance 1
    for (; left > 0; --left) bits.Code(2, 2);
    bits.Code(3, 2);  // the end
    // Zeros leave a as it is, so b can be brought up in one step: ten zeros without a prefix give
    // a = 1, b = 10.
    b = static_cast<UINT>((b + (total % 65521) * a) % 65521);  // each zero adds a to b
    return Bytes({0x78, 0x01}) + bits.Done() + Be32((b << 16) | a);
}

std::string AnimatedGif(UINT width, UINT height, UINT frames) {
    std::string screen(7, '\0');
    Put16(screen, 0, width);
    Put16(screen, 2, height);
    screen[4] = static_cast<char>(0x80);  // a table of two colours
    std::string gif = "GIF89a" + screen + Bytes({0, 0, 0, 0xFF, 0xFF, 0xFF}) +
                      "\x21\xFF\x0BNETSCAPE2.0" + Bytes({3, 1, 0, 0, 0});
    std::string descriptor = Bytes({0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Put16(descriptor, 5, width);
    Put16(descriptor, 7, height);
    // Each frame fills the whole screen with one colour, so two compressed pictures serve for any
    // number of frames, taken in turn.
    const std::string data[2] = {SolidGifData(static_cast<unsigned long long>(width) * height, 0),
                                 SolidGifData(static_cast<unsigned long long>(width) * height, 1)};
    for (UINT i = 0; i < frames; ++i) gif += Bytes({0x21, 0xF9, 4, 0, 10, 0, 0, 0}) + descriptor + data[i % 2];
    return gif + ";";
}

std::string TiledTiff(UINT width, UINT height, UINT tileWidth, UINT tileHeight) {
    // Holds the data of a single tile, whatever the size of the image. The 0 given for tag 324 is
    // replaced by the data's offset in DeflatedGreyTiff.
    const std::string data = ZeroZlib(static_cast<unsigned long long>(tileWidth) * tileHeight);
    return DeflatedGreyTiff({{256, 4, width}, {257, 4, height}, {322, 4, tileWidth}, {323, 4, tileHeight}, {324, 4, 0},
                             {325, 4, static_cast<UINT>(data.size())}},
                            data);
}

std::string StripTiff(UINT width, UINT height, UINT rows) {
    // One strip of `rows` rows; here tag 273 is the one whose 0 becomes the offset.
    const std::string data = ZeroZlib(static_cast<unsigned long long>(width) * rows);
    return DeflatedGreyTiff({{256, 4, width}, {257, 4, height}, {273, 4, 0}, {278, 4, rows},
                             {279, 4, static_cast<UINT>(data.size())}},
                            data);
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    // The cast keeps the low 8 bits, so values up to 255 can be given as they are.
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// The two bytes must already be in the string. 0x1234 is stored as 34 12, or as 12 34 when
// bigEndian is set.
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
    // Headers of 14 + 40 bytes, then two rows of two 3-byte pixels, each filled up from 6 to 8
    // bytes: 70 in all.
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
    // `widths` must not be empty. Each width gets a width entry of its own, but the pixel data is
    // sized by the first.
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
    // The entries are written in rising tag order by hand, as nothing sorts them here; the 7 above
    // counts those after the widths.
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
    // A mask row has one bit a pixel, filled up to 32 bits: 16 pixels take 4 bytes, 33 take 8. A
    // 16 x 16 icon has 40 + 1024 + 64 = 1128 image bytes.
    const UINT maskRow = ((width + 31) / 32) * 4, image = 40 + width * height * 4 + maskRow * height;
    // The size fields are single bytes, so a side of 256 is stored as 0, which is how the format
    // writes it.
    std::string bytes = Bytes({0, 0, 1, 0, 1, 0, static_cast<int>(width & 0xFF), static_cast<int>(height & 0xFF), 0, 0,
                               1, 0, 32, 0}) +
                        Le32(image) + Le32(22);
    std::string info(40, '\0');
    Put32(info, 0, 40);
    Put32(info, 4, width);
    // Doubled because the height counts the colour rows and the mask rows together.
    Put32(info, 8, height * 2);
    Put16(info, 12, 1);
    Put16(info, 14, 32);
    return bytes + info + std::string(static_cast<size_t>(width) * height * 4, '\x7F') +
           std::string(static_cast<size_t>(maskRow) * height, '\0');
}

std::string TwoImageIcon() {
    // Drops the 6-byte header and the 16-byte directory entry, leaving the image alone.
    const std::string first = Icon(8, 8).substr(22), second = Icon(16, 16).substr(22);
    std::string icon = Bytes({0, 0, 1, 0, 2, 0});
    const std::string sizes[2] = {Bytes({8, 8, 0, 0, 1, 0, 32, 0}), Bytes({16, 16, 0, 0, 1, 0, 32, 0})};
    // With two entries the images start at 6 + 2 * 16 = 38, the second right behind the first.
    icon += sizes[0] + Le32(static_cast<UINT>(first.size())) + Le32(38);
    icon += sizes[1] + Le32(static_cast<UINT>(second.size())) + Le32(static_cast<UINT>(38 + first.size()));
    return icon + first + second;
}

std::string Emf(UINT pixels) {
    std::string header(88, '\0');
    Put32(header, 0, 1);
    Put32(header, 4, 88);
    // The bounds include their last pixel, hence the 1 taken off; `pixels` must be at least 1.
    Put32(header, 16, pixels - 1);  // bounds, device units
    Put32(header, 20, pixels - 1);
    // 96 pixels are one inch, 2540 hundredths of a millimetre. The 64-bit product keeps large
    // sizes from overflowing.
    const UINT hundredthsOfMm = static_cast<UINT>(pixels * 2540ull / 96);  // frame, at 96 DPI
    Put32(header, 32, hundredthsOfMm);
    Put32(header, 36, hundredthsOfMm);
    header.replace(40, 4, " EMF");
    Put32(header, 44, 0x10000);
    // The whole file: this header and the 20-byte end record appended below, which make the two
    // records counted next.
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

// A PNG of width x height whose image data is all zeros (each row's filter byte too).
// `ihdr` ends with the colour type and the rest of the header; `palette` chunks follow it.
std::string ZeroDataPng(UINT width, UINT height, UINT bytesPerPixel, const std::string& type,
                        const std::string& palette) {
    // One filter byte a row besides the pixels: 10 x 2 pixels of 4 bytes give 41 * 2 = 82. Counted
    // in 64 bits, as large sizes pass 32.
    const unsigned long long total = (1ull + bytesPerPixel * static_cast<unsigned long long>(width)) * height;
    const std::string ihdr = Be32(width) + Be32(height) + type;
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", ihdr) + palette + PngChunk("IDAT", ZeroZlib(total)) +
           PngChunk("IEND", "");
}

}  // namespace

std::string IccProfileZlib(UINT length) {
    // The 128-byte profile header and a tag count of 0. `length` must be above 132, as ZeroZlib
    // needs at least one zero to add.
    std::string header(132, '\0');
    header.replace(0, 4, Be32(length));
    header.replace(12, 4, "mntr");
    header.replace(16, 4, "RGB ");
    header.replace(20, 4, "XYZ ");
    header.replace(36, 4, "acsp");
    return ZeroZlib(length - header.size(), header);
}

// Zeros in all four channels make every pixel transparent black.
std::string ZeroPng(UINT width, UINT height) { return ZeroDataPng(width, height, 4, Bytes({8, 6, 0, 0, 0}), ""); }

std::string SolidPng(UINT width, UINT height, BYTE red, BYTE green, BYTE blue) {
    // The zero image data picks palette entry 0 for every pixel, so the colour lives in this chunk
    // alone.
    const std::string palette = PngChunk("PLTE", Bytes({red, green, blue}));
    return ZeroDataPng(width, height, 1, Bytes({8, 3, 0, 0, 0}), palette);
}

std::string StripePng(UINT width, UINT height, const std::vector<DWORD>& rgb) {
    // No colours count as one black stripe, which also keeps the palette from being empty. A
    // stripe's number is stored in one byte, so at most 256 colours can be given.
    const size_t stripes = rgb.empty() ? 1 : rgb.size();
    std::string palette;
    for (size_t k = 0; k < stripes; ++k) {
        const DWORD c = rgb.empty() ? 0 : rgb[k];
        palette += Bytes(
            {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)});
    }
    // For width 5 and two stripes the second starts at floor(5 / 2) = 2: x = 1 gives (2 * 2 - 1) /
    // 5 = 0 and x = 2 gives (3 * 2 - 1) / 5 = 1.
    std::string row(1, '\0');  // filter: none
    // Stripe k from x = floor(k * width / n): the last k whose start is not past x.
    for (UINT x = 0; x < width; ++x)
        row += static_cast<char>((static_cast<unsigned long long>(x + 1) * stripes - 1) / width);
    std::string raw;
    for (UINT y = 0; y < height; ++y) raw += row;
    // Zlib of stored blocks, then the Adler-32 of the data.
    std::string zlib = Bytes({0x78, 0x01});
    // A stored block holds at most 65535 bytes, so 70000 go out as 65535 and 4465. The test for 0
    // gives empty data its one block too.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
        const bool last = at + length >= raw.size();
        // A whole byte for flag, type 0 and filler bits, since each stored block here starts and
        // ends on a byte boundary.
        zlib += static_cast<char>(last ? 1 : 0);
        std::string lengths(4, '\0');
        Put16(lengths, 0, static_cast<UINT>(length));
        Put16(lengths, 2, static_cast<UINT>(~length & 0xFFFF));
        zlib += lengths + raw.substr(at, length);
        if (last) break;
    }
    unsigned long a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    zlib += Be32(static_cast<UINT>((b << 16) | a));
    const std::string ihdr = Be32(width) + Be32(height) + Bytes({8, 3, 0, 0, 0});
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", ihdr) + PngChunk("PLTE", palette) + PngChunk("IDAT", zlib) +
           PngChunk("IEND", "");
}

}  // namespace ImageBytes
