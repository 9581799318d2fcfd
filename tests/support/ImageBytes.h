#pragma once
// Small image files made by the tests, byte by byte, in every format the decoder reads
// (and a metafile it must not): sound ones, and the means to make them lie.
#include <windows.h>

#include <initializer_list>
#include <string>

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
// An enhanced metafile of a header and an end record, its frame `pixels` wide and high.
std::string Emf(UINT pixels);
// A sound PNG of width x height transparent black pixels; about 13 bits a 258 bytes of
// them, so 4096 x 4096 is some 400 KB.
std::string ZeroPng(UINT width, UINT height);
// A sound PNG of width x height opaque pixels of one colour (one palette entry), as small.
std::string SolidPng(UINT width, UINT height, BYTE red, BYTE green, BYTE blue);

}  // namespace ImageBytes
