// The command-line parser reads what any process may send by WM_COPYDATA. Every switch it
// finds, with its value, must be what the command grammar gives, read on its own by the
// tests' reader (tests/support/CommandPageReader): a parser that ends a quoted value, a
// name or an unquoted value elsewhere, or keeps another of two equal names, fails here.
#include <map>
#include <string>

#include "CCmdLineParser.h"
#include "FuzzInput.h"
#include "tests/support/CommandPageReader.h"

namespace {

using Map = std::map<std::wstring, std::wstring>;

std::wstring Wide(const CString& text) { return std::wstring(text.GetString(), text.GetLength()); }

// The switches the grammar gives, the first of a name counting; names lower-cased unless
// case counts.
Map Expected(const CommandPageReader& reader, bool caseSensitive) {
    Map expected;
    for (const CommandPageReader::Switch& entry : reader.Switches()) {
        CString name(entry.first.c_str(), static_cast<int>(entry.first.size()));
        if (!caseSensitive) name.MakeLower();
        expected.emplace(Wide(name), entry.second);
    }
    return expected;
}

// The first switch on which the two differ, said in a line before the target stops.
[[noreturn]] void WrongSwitches(const std::wstring& text, bool caseSensitive, const Map& parsed, const Map& expected) {
    auto p = parsed.begin();
    auto e = expected.begin();
    while (p != parsed.end() && e != expected.end() && *p == *e) ++p, ++e;
    const auto said = [](const Map& map, Map::const_iterator at) {
        return at == map.end() ? std::string("nothing more") : "/" + FuzzPrintable(at->first) + " = \"" + FuzzPrintable(at->second) + "\"";
    };
    fprintf(stderr, "cmdline fuzz: \"%s\"%s: the parser gives %s; the grammar gives %s\n", FuzzPrintable(text).c_str(),
            caseSensitive ? "" : " (names in any case)", said(parsed, p).c_str(), said(expected, e).c_str());
    __builtin_trap();
}

void ParseBothWays(const CString& text) {
    // The parser takes a C string: the text ends at its first zero.
    const std::wstring whole = text.GetString();
    const CommandPageReader reader(whole);
    for (bool caseSensitive : {false, true}) {
        CCmdLineParser parser;
        parser.SetCaseSensitive(caseSensitive);
        const bool found = parser.Parse(text);
        if (found == parser.Values().empty()) __builtin_trap();
        Map parsed;
        for (const auto& entry : parser.Values()) parsed.emplace(Wide(entry.first), Wide(entry.second));
        const Map expected = Expected(reader, caseSensitive);
        if (parsed != expected) WrongSwitches(whole, caseSensitive, parsed, expected);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseBothWays(FuzzUtf16Text(data, size));
    ParseBothWays(FuzzUtf8Text(data, size));
    return 0;
}
