// Texts of the configuration file take their one value by plain substitution, never
// as formats; command-line parameters take it as exactly one argument.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rcmdentry/TextSubstitution.h"

using opt_rcmdentry::SubstituteArgument;
using opt_rcmdentry::SubstituteText;

// The format is read from left to right: "%%" becomes one percent sign and the first plain "%s"
// takes the value, after which a further "%s" stays as text. In "%%s %s" the pair is consumed
// first, so its "s" opens no slot and the result is "%s v". "%ls" and "%S" are not slots either.
TEST(SubstituteText, PutsTheOneValueInAndCopiesEveryOtherSequence) {
    struct Case {
        const wchar_t* format;
        const wchar_t* value;
        const wchar_t* expected;
    } cases[] = {
        {L"free %s now", L"2.0K", L"free 2.0K now"},
        {L"%s", L"", L""},
        {L"no slot", L"v", L"no slot"},
        {L"100%% of %s", L"v", L"100% of v"},
        {L"%s and %s", L"v", L"v and %s"},
        {L"%n%s", L"v", L"%nv"},
        {L"%d items: %s", L"v", L"%d items: v"},
        {L"%x%p%ls%S", L"v", L"%x%p%ls%S"},
        {L"%%s %s", L"v", L"%s v"},
        {L"ends with %", L"v", L"ends with %"},
        {L"%s", L"%s%n%d", L"%s%n%d"},  // the value itself is never read as a format
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, SubstituteText(c.format, c.value).GetString()) << "format: " << c.format;
}

namespace {

// How a started program splits its command line (program name first).
std::vector<std::wstring> SplitArguments(const std::wstring& parameters) {
    // CommandLineToArgvW reads the first item by rules of its own for a program name, so one is
    // put in front to have the parameters split by the ordinary quoting rules.
    std::wstring line = L"prog.exe " + parameters;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> args;
    for (int i = 1; i < count; ++i) args.push_back(argv[i]);
    // The array and its strings are one block, freed only after every argument has been copied.
    LocalFree(argv);
    return args;
}

}  // namespace

// Checks by round trip, not by the quoted text, so any quoting passes that splits back to the
// value. The values hold what usually breaks quoting: blanks, quotes, and backslashes at the end,
// which would escape a closing quote unless doubled.
TEST(SubstituteArgument, TheValueBecomesExactlyOneArgument) {
    const wchar_t* values[] = {
        L"plain",
        L"two words",
        L"x\" /evil \"y",
        L"-switch /other:1",
        L"ends\\",
        L"ends\\\\",
        L"a\\\"b",
        L"\\\\server\\share\\dir\\",
        L"",
        L"%s %d",
    };
    struct Format {
        const wchar_t* format;
        std::vector<std::wstring> before;  // arguments before the value's
        // For "/path:%s" and the value "two words" the one argument must be "/path:two words".
        std::wstring prefix;               // text joined to the value's argument
        std::vector<std::wstring> after;
    } formats[] = {
        {L"%s", {}, L"", {}},
        {L"/path:%s", {}, L"/path:", {}},
        {L"/a /name \"%s\" /end", {L"/a", L"/name"}, L"", {L"/end"}},
        {L"\"/name=%s\" /end", {}, L"/name=", {L"/end"}},
        {L"/first %s /last", {L"/first"}, L"", {L"/last"}},
    };
    for (const Format& f : formats) {
        for (const wchar_t* value : values) {
            std::vector<std::wstring> expected = f.before;
            // Added for the empty value too, which must still arrive as an argument of its own and
            // not vanish.
            expected.push_back(f.prefix + value);
            expected.insert(expected.end(), f.after.begin(), f.after.end());
            const std::wstring parameters = SubstituteArgument(f.format, value).GetString();
            EXPECT_EQ(expected, SplitArguments(parameters))
                << "format: " << f.format << " value: " << value << " parameters: " << parameters;
        }
    }
}

TEST(SubstituteArgument, KeepsTheRestOfTheParametersAsWritten) {
    // Here the exact text counts: the value is quoted even without blanks.
    EXPECT_STREQ(L"/tab:\"v\" 100% %s %d", SubstituteArgument(L"/tab:%s 100%% %s %d", L"v").GetString());
    // Without a slot the value is dropped, not appended.
    EXPECT_STREQ(L"/fixed", SubstituteArgument(L"/fixed", L"x y").GetString());
}
