// Byte counts as the offers show them.
#include <gtest/gtest.h>

#include "rcmdentry/SizeText.h"

using opt_rcmdentry::FormatSizeText;

// Each bound still counts in the band below it: 1024 bytes is the fixed "1KB" that 0 also gets,
// while 1025 starts the next band at "1.0K". Nothing follows the G band, so 1536 GiB stays
// "1536.0G".
TEST(FormatSizeText, BandsWithEachBoundInTheLowerBand) {
    const unsigned long long kib = 1024, mib = kib * 1024, gib = mib * 1024;
    struct Case {
        unsigned long long bytes;
        const wchar_t* expected;
    } cases[] = {
        {0, L"1KB"},          {1, L"1KB"},          {kib, L"1KB"},         {kib + 1, L"1.0K"},
        {1536, L"1.5K"},      {2048, L"2.0K"},      {mib, L"1024.0K"},     {mib + 1, L"1.0M"},
        {mib * 5 / 2, L"2.5M"}, {gib, L"1024.0M"},  {gib + 1, L"1.0G"},    {gib * 5, L"5.0G"},
        {gib * 1536, L"1536.0G"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.expected, FormatSizeText(c.bytes).GetString()) << c.bytes;
}
