// Base64 decoding: padding and length rules, and characters outside the table.
#include <gtest/gtest.h>

#include <string>

#include "Base64.h"

namespace {

std::string Decode(const std::string& text) {
    const CStringA bytes = Base64Decode(text.data(), static_cast<int>(text.size()));
    return std::string(bytes.GetString(), static_cast<size_t>(bytes.GetLength()));
}

struct DecodeCase {
    const char* text;
    std::string expected;
};

}  // namespace

TEST(Base64Test, PaddingAndLengthDecideTheBytes) {
    const DecodeCase cases[] = {
        {"QUJD", "ABC"},
        {"QUI=", "AB"},
        {"QQ==", "A"},
        {"QUJDRA==", "ABCD"},
        {"QUJDREU=", "ABCDE"},
        {"L3RhYjp4", "/tab:x"},
        {"AAAA", std::string(3, '\0')},  // zero bytes are kept: the result is binary-safe
        {"+/+/", "\xFB\xFF\xBF"},
        {"", ""},
        {"QQ=", ""},       // below 4
        {"QUJDR", ""},     // not a multiple of 4
        {"QUJDRA=", ""},
        // Padding shortens the output only at its end: a padded group in the middle
        // still takes three places, and the count cuts the tail.
        {"QQ==QUJD", std::string("A\0\0A", 4)},
    };
    for (const DecodeCase& c : cases) EXPECT_EQ(c.expected, Decode(c.text)) << "text: " << c.text;
}

TEST(Base64Test, RawDecoderCountsAndRefusesBadLengths) {
    unsigned char out[16] = {};
    EXPECT_EQ(3, Base64DecodeRaw(out, "QUJD", 4));
    EXPECT_EQ(2, Base64DecodeRaw(out, "QUI=", 4));
    EXPECT_EQ(1, Base64DecodeRaw(out, "QQ==", 4));
    EXPECT_EQ(0, Base64DecodeRaw(out, "QUJD", 3));
    EXPECT_EQ(0, Base64DecodeRaw(out, "QUJD", 0));
    EXPECT_EQ(0, Base64DecodeRaw(out, "QUJD", -4));
    EXPECT_EQ(0, Base64DecodeRaw(out, nullptr, 4));
    EXPECT_EQ(0, Base64DecodeRaw(nullptr, "QUJD", 4));
}

TEST(Base64Test, NullOrEmptyTextGivesNothing) {
    EXPECT_EQ(0, Base64Decode(nullptr, 4).GetLength());
    EXPECT_EQ(0, Base64Decode("QUJD", 0).GetLength());
}

TEST(Base64Test, BytesAbove127DecodeLikeAnyInvalidCharacter) {
    // The text comes from other processes: a high byte must never index the table.
    // It decodes exactly as an ASCII character outside the alphabet does.
    const std::string invalid = Decode("QU!D");
    ASSERT_EQ(3u, invalid.size());
    for (int code = 128; code < 256; ++code) {
        std::string text = "QU?D";
        text[2] = static_cast<char>(code);
        EXPECT_EQ(invalid, Decode(text)) << "byte " << code;
    }
    // Not skipped: the group still counts three bytes.
    EXPECT_EQ(6u, Decode("QUJD\xC3\xA9QQ").size());
}
