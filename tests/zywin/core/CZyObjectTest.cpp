#include <gtest/gtest.h>

#include "zywin/core/CZyObject.h"

namespace {

TEST(CZyObjectReaders, Decimal) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},   {"  -17px", -17}, {"+8", 8},   {"12G", 12},        {"abc", 0},
        {"", 0},      {"-", 0},         {"\t5", 5},  {"-0", 0},          {"2147483647", 2147483647},
        {"- 5", 0},  // the sign must touch the digits
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, CZyObject::ParseDecimal(c.text)) << c.text;
    EXPECT_EQ(0, CZyObject::ParseDecimal(nullptr));
}

TEST(CZyObjectReaders, Hexadecimal) {
    struct Case {
        const char* text;
        int limit;
        DWORD value;
    } cases[] = {
        {"0204", -1, 0x204},    {"ff", -1, 0xFF},        {"10025", -1, 0x10025}, {"12G", -1, 0},
        {"", -1, 0},            {"FF8000", 2, 0xFF},     {"8G00", 2, 0},         {"7-", -1, 0},
        {"aBcD", -1, 0xABCD},   {"0x10", -1, 0},  // no prefix: "x" is a bad character
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, CZyObject::ParseHex(c.text, c.limit)) << c.text;
}

TEST(CZyObjectReaders, Colour) {
    struct Case {
        const char* text;
        COLORREF value;
    } cases[] = {
        {"FF8000", RGB(0xFF, 0x80, 0x00)},
        {"24CB99", RGB(0x24, 0xCB, 0x99)},
        {"FFF", RGB(0xFF, 0x0F, 0x00)},       // a cut pair keeps its digit, the pair past the end is 0
        {"F", RGB(0x0F, 0, 0)},
        {"", 0},
        {"FFZZ00", RGB(0xFF, 0x00, 0x00)},    // a bad character zeroes its pair only
        {"-1", 0},
        {"11223344", RGB(0x11, 0x22, 0x33)},  // the rest is ignored
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, CZyObject::ParseColor(c.text)) << c.text;
}

}  // namespace
