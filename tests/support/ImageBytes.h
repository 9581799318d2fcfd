#pragma once
// Small image files made by the tests, byte by byte, in every format the decoder reads
// (and a metafile it must not): sound ones, and the means to make them lie.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace ImageBytes {

std::string Bytes(std::initializer_list<int> values);
void Put16(std::string& bytes, size_t at, UINT value, bool bigEndian = false);
void Put32(std::string& bytes, size_t at, UINT value);
std::string Le32(UINT value);
std::string Be32(UINT value);

// A 2 x 2 bitmap of 24-bit pixels, bottom-up (rows padded to 8 bytes).
std::string Bmp();
// One white pixel: a screen of 1 x 1 with one frame at 28..35 (left, top, width, height).
std::string Gif();
// A grey TIFF, little-endian, one uncompressed strip after the directory; `widths` are
// the values of its width tag in order (a tag given more than once).
std::string Tiff(std::initializer_list<UINT> widths, UINT height);
// An icon of one 32-bit bitmap image of width x height (its mask after it).
std::string Icon(UINT width, UINT height);
// An icon of two 32-bit images: 8 x 8 first (the frame decoded), then 16 x 16.
std::string TwoImageIcon();
// An enhanced metafile of a header and an end record, its frame `pixels` wide and high.
std::string Emf(UINT pixels);
// A PNG chunk of the type, its length and check sum around the data.
std::string PngChunk(const char* type, const std::string& data);
// The PNG with the chunk after its header chunk.
std::string PngWith(const std::string& png, const std::string& chunk);
// Zlib data of the prefix, then `total` zero bytes at 2 bits a 258 of them (1 MB
// inflates to 1 GB).
std::string ZeroZlib(unsigned long long total, const std::string& prefix = std::string());
// Zlib data of a colour profile of `length` bytes: a sound header for an RGB image, then zeros.
std::string IccProfileZlib(UINT length);
// A looping GIF of `frames` frames of width x height, each of one colour (two in turn),
// compressed as encoders do: some 350 bytes a 390 x 108 frame.
std::string AnimatedGif(UINT width, UINT height, UINT frames);
// A grey 8-bit TIFF whose first image declares tiles of tileWidth x tileHeight; one tile
// of zeros follows the directory, compressed (2 bits a 258 pixels).
std::string TiledTiff(UINT width, UINT height, UINT tileWidth, UINT tileHeight);
// A grey 8-bit TIFF of one strip declaring `rows` rows, its data zeros for all of them.
std::string StripTiff(UINT width, UINT height, UINT rows);
// A sound PNG of width x height transparent black pixels (ZeroZlib's data: 4096 x 4096
// is some 64 KB).
std::string ZeroPng(UINT width, UINT height);
// A sound PNG of width x height opaque pixels of one colour (one palette entry), as small.
std::string SolidPng(UINT width, UINT height, BYTE red, BYTE green, BYTE blue);
// A sound PNG of width x height opaque pixels in vertical stripes of equal shares of the
// width (stripe k from x = k * width / n rounded down), stripe k of colour rgb[k]
// (0xRRGGBB); its data stored uncompressed.
std::string StripePng(UINT width, UINT height, const std::vector<DWORD>& rgb);

}  // namespace ImageBytes
