/*
 * Builds command lines that select a page and reads back, from the child's page log, the numbers
 * that arrived.
 */
#include "NumberedPageCommands.h"

#include "modules/ShellTestFolder.h"

std::wstring NumberedPageCommand(const wchar_t* page, int n) {
    return std::wstring(L" /action:select_page /page_id:") + page + L" /invk_page_params:/n:" + std::to_wstring(n);
}

std::vector<std::wstring> NumberedPageCommandsSeen() {
    std::vector<std::wstring> seen;
    for (const auto& e : ShellTestFolder::ChildLog(L"pages")) {
        if (e.size() < 2 || e[0] != L"Command") continue;
        // The field may stand at any position: {Command, a.dll, n=3} gives "a.dll 3".
        for (const auto& field : e)
            if (field.compare(0, 2, L"n=") == 0) seen.push_back(e[1] + L" " + field.substr(2));
    }
    return seen;
}
