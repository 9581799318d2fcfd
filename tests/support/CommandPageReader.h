#pragma once
// What a shell command line names, read by the tests on their own: the switches as the
// shell's command grammar has them (a switch at "-" or "/", its name up to a blank, ":" or
// "=", a value after ":" or "=" up to the next blank or between double quotes, the first
// of a name counting), written apart from the program's parser so that a check built on
// it catches a parser or handler that picks the wrong page. Free of system calls: the
// native fuzz targets use it too.
#include <string>
#include <utility>
#include <vector>

class CommandPageReader {
public:
    explicit CommandPageReader(const std::wstring& text);

    using Switch = std::pair<std::wstring, std::wstring>;

    // Every switch with a name, as name and value, in the order of the text (a name may
    // come again; the first counts).
    const std::vector<Switch>& Switches() const { return switches_; }
    // The value of the first switch of exactly this name; empty when there is none.
    std::wstring Value(const std::wstring& name) const;
    // The command asks for a page: its action is "select_page" in any ASCII case.
    bool SelectsPage() const;
    // The page the command names (whether or not it asks for one).
    std::wstring Page() const { return Value(L"page_id"); }

private:
    // Reads one switch from `at` (a character after its "-" or "/"); returns where the
    // next one may begin.
    size_t ReadSwitch(const std::wstring& text, size_t at);

    std::vector<Switch> switches_;  // in the order of the text
};
