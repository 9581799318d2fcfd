/*
 * Pairs page ids with the DLLs that supply them in one fixed table, offered as a begin/end range
 * and through a linear search by id.
 */
#include "brennic/modules/PageModuleDlls.h"

#include <wchar.h>

namespace {

const PageModuleDlls::Entry kEntries[] = {
    {L"PageModuleId_TrashClean", L"nyxrubbish.dll"},     {L"PageModuleId_AdBlock", L"nyxadgui.dll"},
    {L"PageModuleId_HealthyCheck", L"nyxfopt.dll"},      {L"PageModuleId_PrivacyClean", L"nyxprcleaner.dll"},
    {L"PageModuleId_SysSlim", L"nyxscleaner.dll"},       {L"PageModuleId_Defrag", L"nyxdefrag.dll"},
};

}  // namespace

const PageModuleDlls::Entry* PageModuleDlls::Begin() { return kEntries; }

// One past the last entry, computed from the array's size, so it follows when rows are added.
const PageModuleDlls::Entry* PageModuleDlls::End() { return kEntries + sizeof(kEntries) / sizeof(kEntries[0]); }

const wchar_t* PageModuleDlls::Find(const wchar_t* id) {
    // A null id skips the loop and gives null.
    for (const Entry* entry = Begin(); id && entry != End(); ++entry)
        if (wcscmp(entry->id, id) == 0) return entry->dll;
    return nullptr;
}
