#include "zywin/core/ZyFirstFrameBytes.h"

#include <algorithm>
#include <cstring>

#include "zywin/core/ZyImageHeader.h"

// The source's bytes by position, read a window at a time: the walks go byte by byte.
class ZyFirstFrameBytes::Cursor {
public:
    Cursor(const Reader& read, unsigned long long size, bool* failed) : read_(read), size_(size), failed_(failed) {}

    unsigned long long Size() const { return size_; }
    bool Has(unsigned long long at, unsigned long long count) const { return at <= size_ && count <= size_ - at; }
    // The byte at `at`; -1 past the end or when it cannot be read.
    int At(unsigned long long at) {
        if (at >= size_) return -1;
        if (at < start_ || at - start_ >= window_.size()) {
            if (!Fill(at)) return -1;
        }
        return window_[static_cast<size_t>(at - start_)];
    }
    // Numbers of bytes known to be there (Has first).
    unsigned U16(unsigned long long at, bool big) {
        const unsigned a = static_cast<unsigned>(At(at)), b = static_cast<unsigned>(At(at + 1));
        return big ? (a << 8) | b : a | (b << 8);
    }
    unsigned U32(unsigned long long at, bool big) {
        const unsigned a = U16(at, big), b = U16(at + 2, big);
        return big ? (a << 16) | b : a | (b << 16);
    }
    bool Equals(unsigned long long at, const std::string& bytes) {
        if (!Has(at, bytes.size())) return false;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (At(at + i) != static_cast<unsigned char>(bytes[i])) return false;
        return true;
    }

private:
    static constexpr size_t kWindow = 64 * 1024;

    bool Fill(unsigned long long at) {
        start_ = at;
        window_.resize(static_cast<size_t>(std::min<unsigned long long>(kWindow, size_ - at)));
        if (read_(at, window_.data(), window_.size())) return true;
        window_.clear();
        *failed_ = true;
        return false;
    }

    const Reader& read_;
    unsigned long long size_;
    bool* failed_;
    unsigned long long start_ = 0;
    std::vector<unsigned char> window_;
};

namespace {

// Past any end: a walk that meets it keeps what is left as it is.
const unsigned long long kPast = ~0ull;

// The ancillary chunks that change the pixels the decoder gives; none is compressed.
bool ChangesPixels(const std::string& type) {
    return type == "tRNS" || type == "gAMA" || type == "cHRM" || type == "sRGB";
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A chunk handed over: critical ones (the decoder refuses those it does not know, as it
// did), those that change the pixels, and any whose name is no chunk name (refused too).
bool KeepsPngChunk(const std::string& type) {
    if (!std::all_of(type.begin(), type.end(), IsLetter)) return true;
    return (type[0] & 0x20) == 0 || ChangesPixels(type);
}

// JPEG segments of metadata only, which the decoder's library skips by their length.
bool IsJpegMetadata(int marker) { return (marker >= 0xE1 && marker <= 0xED) || marker == 0xEF || marker == 0xFE; }

// Start-of-frame markers: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
bool IsJpegFrameHeader(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: TEM and the restarts.
bool IsJpegBare(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

unsigned long long RoundUp16(unsigned value) { return (static_cast<unsigned long long>(value) + 15) / 16 * 16; }

// Bytes of rows of `width` pixels of `bits` bits, each row padded to 4 bytes.
unsigned long long RowBytes(unsigned width, unsigned bits) {
    return (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
}

unsigned Magnitude(unsigned value) {
    const long long signedValue = static_cast<int>(value);
    return static_cast<unsigned>(signedValue < 0 ? -signedValue : signedValue);
}

}  // namespace

ZyFirstFrameBytes::ZyFirstFrameBytes(unsigned long long size, Reader read) : sourceSize_(size), read_(std::move(read)) {
    Plan();
}

ZyFirstFrameBytes::ZyFirstFrameBytes(const void* data, size_t size)
    : sourceSize_(data ? size : 0), read_([data](unsigned long long at, void* out, size_t count) {
          std::memcpy(out, static_cast<const unsigned char*>(data) + at, count);
          return true;
      }) {
    Plan();
}

bool ZyFirstFrameBytes::Whole() const {
    return !Refused() && size_ == sourceSize_ &&
           (pieces_.empty() || (pieces_.size() == 1 && pieces_[0].length && pieces_[0].at == 0));
}

bool ZyFirstFrameBytes::Copy(unsigned long long from, size_t count, void* out) const {
    auto* to = static_cast<unsigned char*>(out);
    unsigned long long start = 0;
    for (const Piece& piece : pieces_) {
        const unsigned long long length = piece.Length(), end = start + length;
        if (count && from < end) {
            const unsigned long long skip = from - start;
            const size_t take = static_cast<size_t>(std::min<unsigned long long>(length - skip, count));
            if (piece.length) {
                if (!read_(piece.at + skip, to, take)) return false;
            } else {
                std::memcpy(to, piece.literal.data() + skip, take);
            }
            to += take;
            from += take;
            count -= take;
        }
        start = end;
    }
    return count == 0;
}

std::string ZyFirstFrameBytes::All() const {
    std::string bytes(static_cast<size_t>(size_), '\0');
    if (!bytes.empty() && !Copy(0, bytes.size(), &bytes[0])) bytes.clear();
    return bytes;
}

void ZyFirstFrameBytes::Keep(unsigned long long at, unsigned long long length) {
    if (length == 0) return;
    size_ += length;
    if (!pieces_.empty() && pieces_.back().length && pieces_.back().at + pieces_.back().length == at) {
        pieces_.back().length += length;
        return;
    }
    Piece piece;
    piece.at = at;
    piece.length = length;
    pieces_.push_back(piece);
}

// Bytes of this class's own in place of the source's at `at`: the source's when they are
// the same, so that bytes handed over once are handed over whole the next time.
void ZyFirstFrameBytes::KeepBytes(unsigned long long at, const std::string& bytes, Cursor& cursor) {
    if (cursor.Equals(at, bytes)) return Keep(at, bytes.size());
    Piece piece;
    piece.literal = bytes;
    size_ += bytes.size();
    pieces_.push_back(piece);
}

void ZyFirstFrameBytes::Plan() {
    Cursor cursor(read_, sourceSize_, &readFailed_);
    unsigned char head[64] = {};
    const size_t headSize = static_cast<size_t>(std::min<unsigned long long>(sizeof(head), sourceSize_));
    for (size_t i = 0; i < headSize; ++i) head[i] = static_cast<unsigned char>(cursor.At(i));
    switch (ZyImageHeader::FormatOf(head, headSize)) {
    case ZyImageHeader::kPng:
        PlanPng(cursor, 0, sourceSize_);
        break;
    case ZyImageHeader::kGif:
        PlanGif(cursor);
        break;
    case ZyImageHeader::kIcon:
        PlanIcon(cursor);
        break;
    case ZyImageHeader::kJpeg:
        PlanJpeg(cursor);
        break;
    case ZyImageHeader::kBmp:
        PlanBmp(cursor);
        break;
    case ZyImageHeader::kTiff:
        PlanTiff(cursor);
        break;
    default:
        Keep(0, sourceSize_);
    }
}

// The PNG at [at, end): its signature and the chunks handed over, up to its end chunk.
// Returns how many bytes were kept.
unsigned long long ZyFirstFrameBytes::PlanPng(Cursor& cursor, unsigned long long at, unsigned long long end) {
    const unsigned long long before = size_;
    Keep(at, std::min<unsigned long long>(8, end - at));
    for (unsigned long long chunk = at + 8; chunk < end;) {
        if (end - chunk < 8) {
            Keep(chunk, end - chunk);
            break;
        }
        std::string type(4, ' ');
        for (int i = 0; i < 4; ++i) type[i] = static_cast<char>(cursor.At(chunk + 4 + i));
        const unsigned long long next = chunk + 12 + cursor.U32(chunk, true);
        // The first chunk goes whatever it is: the decoder refuses any but the header there.
        const bool keep = chunk == at + 8 || KeepsPngChunk(type);
        // Cut short: a chunk handed over goes as it is, for the decoder to fail on.
        if (next > end) {
            if (keep) Keep(chunk, end - chunk);
            break;
        }
        if (keep) Keep(chunk, next - chunk);
        if (type == "IEND") break;
        chunk = next;
    }
    return size_ - before;
}

// Up to the end of the first frame, then the trailer. A GIF's data sub-blocks end at one
// of length 0.
void ZyFirstFrameBytes::PlanGif(Cursor& cursor) {
    const auto pastSubBlocks = [&cursor](unsigned long long at) {
        for (;;) {
            const int length = cursor.At(at);
            if (length < 0) return kPast;
            at += 1 + static_cast<unsigned>(length);
            if (length == 0) return at;
        }
    };
    const auto tableBytes = [](int flags) -> unsigned long long {
        return (flags & 0x80) ? 3ull << ((flags & 7) + 1) : 0;
    };
    const unsigned long long header = cursor.Has(0, 13) ? 13 + tableBytes(cursor.At(10)) : kPast;
    if (header > sourceSize_) return Keep(0, sourceSize_);
    Keep(0, header);
    for (unsigned long long block = header;;) {
        const int kind = cursor.At(block);
        if (kind == 0x21) {
            const bool control = cursor.At(block + 1) == 0xF9;
            const unsigned long long next = pastSubBlocks(block + 2);
            if (next == kPast) {
                if (control) Keep(block, sourceSize_ - block);
                return;
            }
            if (control) Keep(block, next - block);
            block = next;
        } else if (kind == 0x2C) {
            // A frame with neither its own colour table nor the screen's: the imaging
            // component reads a table that is not there and fails the process.
            if (cursor.Has(block, 10) && !(cursor.At(10) & 0x80) && !(cursor.At(block + 9) & 0x80))
                return Refuse(L"has no colour table for its first frame");
            const unsigned long long next =
                cursor.Has(block, 10) ? pastSubBlocks(block + 10 + tableBytes(cursor.At(block + 9)) + 1) : kPast;
            if (next == kPast) return Keep(block, sourceSize_ - block);
            Keep(block, next - block);
            return KeepBytes(next, ";", cursor);
        } else {
            // The trailer, or what the decoder stops on.
            return Keep(block, cursor.Has(block, 1) ? 1 : 0);
        }
    }
}

void ZyFirstFrameBytes::PlanIcon(Cursor& cursor) {
    const unsigned count = cursor.Has(0, 22) ? cursor.U16(4, false) : 0;
    const unsigned long long offset = count ? cursor.U32(18, false) : 0;
    // A first image that is not after the directory, or not there: as it is.
    if (count == 0 || offset < 6 + 16ull * count || offset >= sourceSize_) return Keep(0, sourceSize_);
    unsigned long long end = std::min(sourceSize_, offset + cursor.U32(14, false));
    const bool png = cursor.Equals(offset, "\x89PNG\r\n\x1A\n");
    // A bitmap header of another kind, or cut short: all that follows, as it is.
    if (!png && !(cursor.Has(offset, 40) && cursor.U32(offset, false) >= 40)) end = sourceSize_;
    if (!png && end < sourceSize_) {
        // A bitmap's colours, pixels and mask, whatever its directory entry says.
        const unsigned width = Magnitude(cursor.U32(offset + 4, false));
        const unsigned height = Magnitude(cursor.U32(offset + 8, false)) / 2;
        const unsigned bits = cursor.U16(offset + 14, false), used = cursor.U32(offset + 32, false);
        const unsigned long long colours = bits <= 8 ? (used ? used : 1ull << bits) : used;
        const unsigned long long needed = cursor.U32(offset, false) + colours * 4 +
                                          (RowBytes(width, bits) + RowBytes(width, 1)) * height;
        end = std::min(sourceSize_, std::max(end, offset + needed));
    }
    // The image: a PNG ends at its end chunk.
    const unsigned long long length = png ? PlanPng(cursor, offset, sourceSize_) : (Keep(offset, end - offset), end - offset);
    std::vector<Piece> image;
    image.swap(pieces_);
    size_ = 0;
    std::string directory(22, '\0');
    for (size_t i = 0; i < directory.size(); ++i) directory[i] = static_cast<char>(cursor.At(i));
    const unsigned long long values[][2] = {{4, 1}, {14, length}, {18, 22}};
    directory[5] = 0;
    for (const auto& value : values) {
        const size_t at = static_cast<size_t>(value[0]), bytes = at == 4 ? 1 : 4;
        for (size_t i = 0; i < bytes; ++i) directory[at + i] = static_cast<char>((value[1] >> (8 * i)) & 0xFF);
    }
    KeepBytes(0, directory, cursor);
    for (const Piece& piece : image) {
        if (piece.length) {
            Keep(piece.at, piece.length);
        } else {
            pieces_.push_back(piece);
            size_ += piece.literal.size();
        }
    }
}

// Every segment but metadata, up to the end marker, found as the decoder's library finds
// markers: other bytes before one are skipped (and kept), an FF 00 pair is data.
void ZyFirstFrameBytes::PlanJpeg(Cursor& cursor) {
    unsigned long long keptFrom = 0, at = 2;
    for (;;) {
        int marker = 0;
        unsigned long long markerAt = 0;
        while (marker == 0) {
            while (cursor.At(at) >= 0 && cursor.At(at) != 0xFF) ++at;
            markerAt = at;
            while (cursor.At(at) == 0xFF) ++at;
            marker = cursor.At(at++);
        }
        if (marker < 0) return Keep(keptFrom, sourceSize_ - keptFrom);
        if (marker == 0xD9) return Keep(keptFrom, at - keptFrom);
        if (IsJpegBare(marker)) continue;
        // A second start, a length that cannot be, or a frame header shorter than its fixed
        // part (the library reads that part whatever the length says): as it is.
        const unsigned length = cursor.Has(at, 2) ? cursor.U16(at, true) : 0;
        if (marker == 0xD8 || length < 2 || (IsJpegFrameHeader(marker) && length < 8)) return Keep(keptFrom, sourceSize_ - keptFrom);
        if (IsJpegMetadata(marker)) {
            Keep(keptFrom, markerAt - keptFrom);
            keptFrom = std::min(sourceSize_, at + length);
        }
        at += length;
    }
}

// The headers and the pixels, which the decoder reads from where the file header says.
void ZyFirstFrameBytes::PlanBmp(Cursor& cursor) {
    if (!cursor.Has(0, 30)) return Keep(0, sourceSize_);
    const unsigned long long pixelsAt = cursor.U32(10, false);
    const unsigned header = cursor.U32(14, false);
    unsigned width = 0, height = 0, bits = 0, compression = 0, stored = 0;
    if (header == 12) {
        width = cursor.U16(18, false);
        height = cursor.U16(20, false);
        bits = cursor.U16(24, false);
    } else if (header >= 40 && cursor.Has(0, 54)) {
        width = Magnitude(cursor.U32(18, false));
        height = Magnitude(cursor.U32(22, false));
        bits = cursor.U16(28, false);
        compression = cursor.U32(30, false);
        stored = cursor.U32(34, false);
    }
    // Rows as they are (plain, or with their channels' masks), else the stored size.
    const bool rows = compression == 0 || compression == 3 || compression == 6;
    const unsigned long long pixels = rows ? RowBytes(width, bits) * height : stored;
    const bool known = bits && pixels && pixelsAt >= 14ull + header;
    Keep(0, known ? std::min(sourceSize_, pixelsAt + pixels) : sourceSize_);
}

// The first image's size and tile tags; of a tag given twice the first value counts, as
// for the decoder's library.
void ZyFirstFrameBytes::PlanTiff(Cursor& cursor) {
    Keep(0, sourceSize_);
    const bool big = cursor.At(0) == 'M';
    if (!cursor.Has(0, 8)) return;
    const unsigned long long directory = cursor.U32(4, big);
    const unsigned count = cursor.Has(directory, 2) ? cursor.U16(directory, big) : 0;
    enum { kWidth, kLength, kTileWidth, kTileLength, kTags };
    const unsigned tags[kTags] = {256, 257, 322, 323};
    unsigned values[kTags] = {};
    bool found[kTags] = {};
    for (unsigned i = 0; i < count && cursor.Has(directory + 2 + 12ull * i, 12); ++i) {
        const unsigned long long entry = directory + 2 + 12ull * i;
        const unsigned tag = cursor.U16(entry, big);
        for (int t = 0; t < kTags; ++t) {
            if (tag != tags[t] || found[t]) continue;
            // A SHORT (type 3) value sits in the first two bytes of the value field.
            values[t] = cursor.U16(entry + 2, big) == 3 ? cursor.U16(entry + 8, big) : cursor.U32(entry + 8, big);
            found[t] = true;
        }
    }
    if (!found[kTileWidth] && !found[kTileLength]) return;
    const auto allowed = [](unsigned side) { return std::max<unsigned long long>(RoundUp16(side), kAnyTileSide); };
    if (values[kTileWidth] <= allowed(values[kWidth]) && values[kTileLength] <= allowed(values[kLength])) return;
    Refuse(L"declares tiles of " + std::to_wstring(values[kTileWidth]) + L" x " + std::to_wstring(values[kTileLength]) +
           L", larger than its " + std::to_wstring(values[kWidth]) + L" x " + std::to_wstring(values[kLength]) +
           L" image needs");
}
