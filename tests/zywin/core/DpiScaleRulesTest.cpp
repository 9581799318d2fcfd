/*
 * Checks the DPI arithmetic and text rules as plain functions, with no window, settings file or
 * child process. Each test walks a table of inputs and expected results and prints the failing
 * input. The rules build on each other: a rate list is parsed, a factor is chosen from it for a
 * DPI, lengths and image sides are scaled by that factor, and a nearby image rate is picked for
 * it. Much of the table data sits where a float and the decimal rate would round differently.
 */
#include <gtest/gtest.h>

#include <set>

#include "zywin/core/DpiScaleRules.h"

namespace {

using Rates = std::vector<double>;

TEST(DpiScaleRules, ParseRates) {
    struct Case {
        const wchar_t* text;
        Rates rates;
    } cases[] = {
        {L"1.0|1.2|1.5", {1.0, 1.2, 1.5}},
        {L"1.5|1.2", {1.5, 1.2}},  // the text's order is kept
        {L"||1.25||2|", {1.25, 2.0}},
        {L"abc|1.5", {0.0, 1.5}},  // no number -> 0.0
        {L"", {}},
        {L"|||", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rates, DpiScaleRules::ParseRates(c.text)) << testing::PrintToString(std::wstring(c.text));
    }
}

// The DPI is divided by 96 and the list is searched from its end for the first rate not above that
// ratio. For 120 the ratio is 1.25, so 1.5 is passed over and 1.2 is taken. The result is never
// below 1.0 in these cases, even when no rate fits.
TEST(DpiScaleRules, ChooseFactor) {
    const Rates defaults = {1.0, 1.2, 1.5};
    struct Case {
        unsigned int dpi;
        Rates rates;
        double factor;
    } cases[] = {
        {96, defaults, 1.0},  {120, defaults, 1.2}, {144, defaults, 1.5},
        {192, defaults, 1.5}, {72, defaults, 1.0},  // ratio below 1.0
        {96, {0.8, 1.5}, 1.0},                      // 0.8 taken, raised to 1.0
        {168, {1.5, 1.2}, 1.2},                     // first qualifying entry from the end
        {144, {}, 1.0},       {96, {2.0}, 1.0},     // nothing qualifies
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.factor, DpiScaleRules::ChooseFactor(c.dpi, c.rates)) << c.dpi;
    }
}

// Lengths may be negative, as font heights are, and -14 x 1.2 = -16.8 becomes -16. With scaling
// disabled the factor is ignored and 100 stays 100.
TEST(DpiScaleRules, ScaleLengthTruncatesTowardZero) {
    struct Case {
        int length;
        float factor;
        bool enabled;
        int scaled;
    } cases[] = {
        {7, 1.5f, true, 10},    {-3, 1.5f, true, -4},   {100, 1.5f, true, 150},
        {100, 1.2f, true, 120}, {-14, 1.2f, true, -16}, {100, 1.5f, false, 100},
        {7, 1.0f, true, 7},     {0, 1.5f, true, 0},
        // The rate as listed, not its float: 90 x 1.3 is 117 (the float product 116.99...).
        {90, 1.3f, true, 117},  {130, 1.25f, true, 162}, {-90, 1.3f, true, -117},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.scaled, DpiScaleRules::ScaleLength(c.length, c.factor, c.enabled)) << c.length;
    }
}

// The float 1.2f is slightly above 1.2, so dividing 18 by it and truncating would give 14 where 15
// is expected. Unscaling does not always undo scaling: 130 at 1.25 becomes 162, and 162 / 1.25 =
// 129.6 comes back as 129.
TEST(DpiScaleRules, UnscaleLengthDividesByTheRateAsListed) {
    struct Case {
        int length;
        float factor;
        int unscaled;
    } cases[] = {
        {15, 1.5f, 10}, {10, 1.5f, 6}, {18, 1.2f, 15}, {6, 1.2f, 5}, {-18, 1.2f, -15}, {162, 1.25f, 129}, {7, 1.0f, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(c.unscaled, DpiScaleRules::UnscaleLength(c.length, c.factor)) << c.length;
}

// A side at a rate counts the rate as the settings list it, whether the list's double or
// GetScale's float carries it: 1.25 is 1.25 (not the 1.3 of its folder's name).
TEST(DpiScaleRules, SideAtTheRateAsListed) {
    // The last argument selects rounding up. 112 x 1.2 = 134.4 gives 134 or 135, while an exact
    // product such as 36 x 1.25 = 45 must give 45 both ways. In binary, 10 x 1.1 lands just above
    // 11, so a bare ceiling would return 12.
    struct Case {
        unsigned side;
        double rate;
        unsigned down, up;
    } cases[] = {
        {130, 1.25, 162, 163}, {36, 1.25, 45, 45},   {112, 1.2, 134, 135}, {28, 1.2, 33, 34},
        {16, 1.2, 19, 20},     {80, 1.2, 96, 96},    {2, 1.5, 3, 3},       {3, 1.5, 4, 5},
        {10, 1.1, 11, 11},     {20, 1.15, 23, 23},   {130, 1.3, 169, 169}, {9216, 2.0, 18432, 18432},
        {7, 1.0, 7, 7},        {3, 1.3333, 3, 4},    {0, 1.5, 0, 0},
    };
    for (const Case& c : cases) {
        // Each rate is tried as a double and again after a trip through float, and both must give
        // the same side.
        for (double rate : {c.rate, static_cast<double>(static_cast<float>(c.rate))}) {
            EXPECT_EQ(c.down, DpiScaleRules::SideAtRate(c.side, rate, false)) << c.side << " at " << rate;
            EXPECT_EQ(c.up, DpiScaleRules::SideAtRate(c.side, rate, true)) << c.side << " at " << rate;
        }
    }
    EXPECT_EQ(0u, DpiScaleRules::SideAtRate(10, 0.0, true));
}

// The text has at least one decimal and at most four: 2.0 keeps its zero, and 1.33333 is cut to
// 1.3333. A rate that went through float must not show its extra digits.
TEST(DpiScaleRules, RateTextAsListed) {
    struct Case {
        double rate;
        const wchar_t* text;
    } cases[] = {{1.2, L"1.2"}, {1.25, L"1.25"}, {2.0, L"2.0"}, {1.0, L"1.0"}, {1.125, L"1.125"}, {1.33333, L"1.3333"}};
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(c.text), DpiScaleRules::RateText(c.rate)) << c.rate;
        EXPECT_EQ(std::wstring(c.text), DpiScaleRules::RateText(static_cast<float>(c.rate))) << c.rate;
    }
}

TEST(DpiScaleRules, EnabledRule) {
    using U = DpiScaleRules::User32Support;
    const U all = {true, true, true}, none = {false, false, false};
    // The flags are positional: the third stands for the thread call and the second for the plain
    // process call, so each set isolates one of them.
    const U threadOnly = {false, false, true}, awareOnly = {false, true, false};
    struct Case {
        int switchValue, mode, debug;
        U user32;
        bool enabled;
    } cases[] = {
        {0, 2, 0, all, false},       {1, 2, 0, all, true},         {1, 1, 0, all, true},
        {1, 2, 0, none, false},      {1, 2, 0, awareOnly, false},  // mode 2 needs the thread call
        {1, 1, 0, awareOnly, true},  {1, 1, 0, threadOnly, false}, // mode 1 needs a process call
        {1, 3, 0, all, false},       {1, 0, 0, all, false},        // other modes need what is not there
        {0, 2, 1, none, true},       {0, 7, 5, none, true},        // debug wins
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.enabled, DpiScaleRules::IsEnabled(c.switchValue, c.mode, c.debug, c.user32))
            << c.switchValue << " " << c.mode << " " << c.debug;
    }
}

TEST(DpiScaleRules, ExeBaseNameAndSupportedProcess) {
    // Both kinds of slash end the folder part, and just the last extension is removed. The dot in
    // the folder d.x must not be taken for the start of an extension.
    EXPECT_EQ(L"quorvex", DpiScaleRules::ExeBaseName(L"C:\\dir\\quorvex.exe"));
    EXPECT_EQ(L"quorvex", DpiScaleRules::ExeBaseName(L"C:/dir/sub/quorvex.exe"));
    EXPECT_EQ(L"my.prog", DpiScaleRules::ExeBaseName(L"C:\\d.x\\my.prog.exe"));
    EXPECT_EQ(L"noext", DpiScaleRules::ExeBaseName(L"C:\\d.x\\noext"));

    EXPECT_TRUE(DpiScaleRules::IsSupportedProcess(L"hobtray", L"hobtray"));
    EXPECT_TRUE(DpiScaleRules::IsSupportedProcess(L"quorvex", L"hobtray|quorvex"));
    EXPECT_TRUE(DpiScaleRules::IsSupportedProcess(L"tray", L"hobtray"));  // a substring is enough
    EXPECT_FALSE(DpiScaleRules::IsSupportedProcess(L"Quorvex", L"quorvex"));  // case-sensitive
    EXPECT_FALSE(DpiScaleRules::IsSupportedProcess(L"quorvex", L"hobtray"));
    EXPECT_FALSE(DpiScaleRules::IsSupportedProcess(L"", L"hobtray"));
}

// Candidates are the listed rates above 1.0 that have a file, and the nearest to the factor wins
// if it is no further away than the factor is from 1.0. For 2.0, the rate 1.875 is 0.125 away and
// beats 2.5 and 1.5, which are both 0.5 away.
TEST(DpiScaleRules, ImageRateChoice) {
    struct Case {
        const char* name;
        double factor;
        Rates rates;
        std::set<double> files;
        bool found;
        double chosen;
    } cases[] = {
        {"current file present", 1.5, {1.0, 1.2, 1.5}, {1.5, 1.2}, true, 1.5},
        {"nearest lower file", 1.5, {1.0, 1.2, 1.5}, {1.2}, true, 1.2},  // 0.3 <= 0.5
        {"too far", 1.2, {1.0, 1.2, 1.5}, {1.5}, false, 0},              // 0.3 > 0.2
        {"tie goes to higher", 2.0, {1.0, 1.75, 2.0, 2.25}, {1.75, 2.25}, true, 2.25},
        {"factor 1.0 has none", 1.0, {1.0, 1.5}, {1.0, 1.5}, false, 0},
        {"rates not above 1.0 skipped", 1.2, {0.9, 1.0}, {0.9, 1.0}, false, 0},
        {"no files", 1.5, {1.0, 1.2, 1.5}, {}, false, 0},
        {"nearest wins over order", 2.0, {2.5, 1.5, 1.875}, {2.5, 1.5, 1.875}, true, 1.875},
    };
    for (const Case& c : cases) {
        double chosen = -1;
        // The set compares doubles exactly, so the rule has to pass each rate on just as it stands
        // in the list.
        auto exists = [&](double rate) { return c.files.count(rate) != 0; };
        EXPECT_EQ(c.found, DpiScaleRules::ChooseImageRate(c.factor, c.rates, exists, &chosen)) << c.name;
        if (c.found) {
            EXPECT_DOUBLE_EQ(c.chosen, chosen) << c.name;
        }
    }
}

}  // namespace
