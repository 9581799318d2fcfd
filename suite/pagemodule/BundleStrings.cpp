/*
 * Walks a form made of an 8-byte header, whose second half is the total length, followed by items.
 * Each item has an 8-byte head (type, key units, value bytes), then the key and the value.
 */
#include "BundleStrings.h"

#include <cstdint>

namespace {

// Assembled byte by byte, low byte first, so p needs no alignment.
uint32_t ReadU32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t ReadU16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

std::wstring ReadUtf16(const unsigned char* p, size_t units) {
    std::wstring s;
    for (size_t i = 0; i < units; ++i) s += static_cast<wchar_t>(ReadU16(p + 2 * i));
    return s;
}

const uint16_t kTypeString = 5;

}  // namespace

std::vector<BundleStrings::Item> BundleStrings::Parse(const unsigned char* bytes, size_t size) {
    std::vector<Item> items;
    if (!bytes || size < 8) return items;
    size_t total = ReadU32(bytes + 4);
    if (total > size) return items;
    size_t pos = 8;
    while (pos + 8 <= total) {
        uint16_t type = ReadU16(bytes + pos);
        size_t keyUnits = ReadU16(bytes + pos + 2);
        size_t valueBytes = ReadU32(bytes + pos + 4);
        size_t keyAt = pos + 8;
        size_t valueAt = keyAt + 2 * keyUnits;
        // Subtracting after the first test avoids overflow from a huge valueBytes.
        if (valueAt > total || valueBytes > total - valueAt) break;
        // Other types are skipped by length; an odd last value byte is dropped.
        if (type == kTypeString) items.emplace_back(ReadUtf16(bytes + keyAt, keyUnits), ReadUtf16(bytes + valueAt, valueBytes / 2));
        // With an item at 8, a 2-unit key and a 6-byte value, the value starts at 20 and the next
        // item at 26.
        pos = valueAt + valueBytes;
    }
    return items;
}
