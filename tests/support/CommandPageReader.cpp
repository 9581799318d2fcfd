/*
 * Splits a command line into switches once, in the constructor, and answers later questions from
 * that list. ReadSwitch takes one switch at a time and hands back the place where the search for
 * the next mark goes on.
 */
#include "CommandPageReader.h"

namespace {

// Lowers the letters of `a` alone, so `b` has to be given in lower case.
bool SameAsciiNoCase(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        wchar_t x = a[i];
        if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x - L'A' + L'a');
        if (x != b[i]) return false;
    }
    return i == a.size() && !b[i];
}

}  // namespace

CommandPageReader::CommandPageReader(const std::wstring& text) {
    size_t at = 0;
    for (;;) {
        // ReadSwitch gives npos when the text is used up; a search from there finds nothing, which
        // ends the loop.
        at = text.find_first_of(L"-/", at);
        if (at == std::wstring::npos || at + 1 >= text.size()) return;
        at = ReadSwitch(text, at + 1);
    }
}

size_t CommandPageReader::ReadSwitch(const std::wstring& text, size_t at) {
    const size_t nameEnd = text.find_first_of(L" :=", at);
    const std::wstring name = text.substr(at, nameEnd == std::wstring::npos ? std::wstring::npos : nameEnd - at);
    std::wstring value;
    size_t next = std::wstring::npos;
    if (nameEnd != std::wstring::npos && text[nameEnd] == L' ') {
        next = nameEnd + 1;
    } else if (nameEnd != std::wstring::npos) {
        const bool quoted = nameEnd + 1 < text.size() && text[nameEnd + 1] == L'"';
        const size_t from = nameEnd + (quoted ? 2 : 1);
        // In -a="b c" the "=" is at 2, so the value runs from 4 to the quote at 7 and the search
        // goes on at 8. Without a closing quote the value takes the rest of the text.
        const size_t end = from < text.size() ? text.find(quoted ? L'"' : L' ', from) : std::wstring::npos;
        if (from < text.size()) value = text.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
        if (end != std::wstring::npos) next = end + 1;
    }
    // A switch without a name holds nothing.
    if (!name.empty()) switches_.emplace_back(name, value);
    return next;
}

std::wstring CommandPageReader::Value(const std::wstring& name) const {
    for (const auto& entry : switches_)
        if (entry.first == name) return entry.second;
    return std::wstring();
}

bool CommandPageReader::SelectsPage() const { return SameAsciiNoCase(Value(L"action"), L"select_page"); }
