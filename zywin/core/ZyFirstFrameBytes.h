#pragma once
// The bytes of an image that drawing its first frame needs, and no more: what the decoder
// is handed, so that nothing in them can make it allocate beyond that frame. The decoders
// allocate for what they are given, not for what is asked of them: the PNG decoder
// inflates text and colour-profile chunks before the first frame is asked for, the GIF
// decoder decodes every frame as it opens the bytes, the TIFF decoder allocates a whole
// tile at its declared size. So:
// - PNG: its first chunk (the header), its critical chunks, and of the others those that
//   change the pixels (tRNS, gAMA, cHRM, sRGB; none of them compressed), up to the end
//   chunk. Text, colour profiles and the rest are dropped: the decoding converts pixels
//   and asks for no metadata and no colour context, so they change nothing drawn, and
//   a compressed one inflates to any size.
// - GIF: up to the end of its first frame, with the trailer after it; of the extensions
//   before it, the graphic control (its transparency and disposal) only. Refused when
//   that frame has no colour table, neither its own nor the screen's.
// - ICO, CUR: the directory of the first image only (the frame decoded), and its image,
//   a PNG one trimmed as a PNG.
// - JPEG: every segment but the metadata (APP1 to APP13, APP15, comments) up to the end
//   of the image. APP0 and APP14 (the Adobe colour transform) stay.
// - BMP: up to the end of its pixels.
// - TIFF: whole (its parts lie anywhere), refused when its first image declares tiles
//   larger than the image needs.
// Bytes the walk cannot follow (cut short, a length past the end) are kept as they are,
// so the decoder fails on them as it did; nothing kept is altered. Reads are by position
// through a reader, so a file's dropped parts are never read.
#include <functional>
#include <string>
#include <vector>

class ZyFirstFrameBytes {
public:
    // Reads `count` bytes at `at` (within the bytes' size) into `out`; false when they
    // cannot be read.
    using Reader = std::function<bool(unsigned long long at, void* out, size_t count)>;

    // A tile side any image may have (writers' fixed tiles are 256 or 512 a side whatever
    // the image): 512 x 512 at 8 bytes a pixel is 2 MiB. Past it a tile may be no larger
    // than the image's side rounded up to the 16 that tile sides are multiples of.
    static constexpr unsigned kAnyTileSide = 512;

    // Plans the first frame's bytes of `size` bytes read through `read`, reading only
    // their structure (the reader is kept for Copy).
    ZyFirstFrameBytes(unsigned long long size, Reader read);
    // Over bytes in memory, which must outlive this.
    ZyFirstFrameBytes(const void* data, size_t size);

    // Bytes that would make the decoder allocate past the first frame, or that it cannot
    // read without failing the process: not to be decoded.
    bool Refused() const { return !refusal_.empty(); }
    // Why, for the log ("declares tiles of 16384 x 16384 ...").
    const std::wstring& Refusal() const { return refusal_; }
    // A read failed while the structure was walked.
    bool ReadFailed() const { return readFailed_; }
    // How many bytes are handed to the decoder.
    unsigned long long Size() const { return size_; }
    // True when they are the source's bytes as they are (nothing to copy).
    bool Whole() const;
    // `count` of the handed bytes from `from` into `out`; false when a read fails.
    bool Copy(unsigned long long from, size_t count, void* out) const;
    // All of them; empty when a read fails.
    std::string All() const;

private:
    // A run of the source's bytes, or bytes of its own (`literal`) when `length` is 0.
    struct Piece {
        unsigned long long at = 0, length = 0;
        std::string literal;
        unsigned long long Length() const { return length ? length : literal.size(); }
    };
    class Cursor;

    void Plan();
    void Keep(unsigned long long at, unsigned long long length);
    void KeepBytes(unsigned long long at, const std::string& bytes, Cursor& cursor);
    void Refuse(const std::wstring& reason) { refusal_ = reason; }
    unsigned long long PlanPng(Cursor& cursor, unsigned long long at, unsigned long long end);
    void PlanGif(Cursor& cursor);
    void PlanIcon(Cursor& cursor);
    void PlanJpeg(Cursor& cursor);
    void PlanBmp(Cursor& cursor);
    void PlanTiff(Cursor& cursor);

    unsigned long long sourceSize_;
    Reader read_;
    std::vector<Piece> pieces_;
    unsigned long long size_ = 0;
    std::wstring refusal_;
    bool readFailed_ = false;
};
