#include "Base64.h"

namespace {

const unsigned char kInvalid = 255;
const unsigned char kPadding = 64;

struct DecodeTable {
    unsigned char values[128];
    DecodeTable() {
        for (unsigned char& v : values) v = kInvalid;
        const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
        values[static_cast<unsigned char>('=')] = kPadding;
    }
};

// The text comes from other processes' command lines: a byte of 128 or above is an
// invalid character like any other outside the alphabet, never an index.
unsigned char ValueOf(char c) {
    static const DecodeTable table;
    const unsigned char code = static_cast<unsigned char>(c);
    return code < sizeof(table.values) ? table.values[code] : kInvalid;
}

}  // namespace

int Base64DecodeRaw(unsigned char* out, const char* text, int length) {
    if (!out || !text || length < 4 || length % 4 != 0) return 0;
    int count = 0;
    for (int i = 0; i < length; i += 4) {
        const unsigned a = ValueOf(text[i]);
        const unsigned b = ValueOf(text[i + 1]);
        const unsigned c = ValueOf(text[i + 2]);
        const unsigned d = ValueOf(text[i + 3]);
        // Every group writes its three bytes; only the count decides what is kept, so
        // padding shortens the output only at its end.
        unsigned char* group = out + i / 4 * 3;
        group[0] = static_cast<unsigned char>((a << 2) | ((b >> 4) & 3));
        group[1] = static_cast<unsigned char>((b << 4) | ((c >> 2) & 15));
        group[2] = static_cast<unsigned char>((c << 6) | (d & 63));
        if (text[i + 2] == '=' && text[i + 3] == '=') count += 1;
        else if (text[i + 3] == '=') count += 2;
        else count += 3;
    }
    return count;
}

CStringA Base64Decode(const char* text, int length) {
    if (!text || length <= 0) return CStringA();
    const int capacity = length / 4 * 3;
    CStringA bytes;
    if (capacity == 0) return bytes;
    unsigned char* buffer = reinterpret_cast<unsigned char*>(bytes.GetBuffer(capacity));
    const int count = Base64DecodeRaw(buffer, text, length);
    bytes.ReleaseBuffer(count);
    return bytes;
}
