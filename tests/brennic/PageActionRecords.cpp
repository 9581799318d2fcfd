/*
 * Folds the reporting log's flat SetInt calls into one text per record.
 */
#include "PageActionRecords.h"

std::vector<std::wstring> PageActions(const ShellTestFolder& folder) {
    std::vector<std::wstring> records;
    std::wstring current;
    for (const auto& entry : folder.Log(L"nyxstat")) {
        if (entry.size() != 3 || entry[0] != L"SetInt") continue;
        // in_source restarts the text and action closes it: 6, 2, 1 gives "6 2 1".
        if (entry[1] == L"in_source") current = entry[2];
        if (entry[1] == L"page") current += L" " + entry[2];
        if (entry[1] == L"action") records.push_back(current + L" " + entry[2]);
    }
    return records;
}
