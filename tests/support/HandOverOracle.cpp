#include "HandOverOracle.h"

namespace {

const HandOverOracle::Page kPages[] = {
    {L"PageModuleId_HealthyCheck", L"nyxfopt.dll"},  {L"PageModuleId_SysSlim", L"nyxscleaner.dll"},
    {L"PageModuleId_TrashClean", L"nyxrubbish.dll"}, {L"PageModuleId_PrivacyClean", L"nyxprcleaner.dll"},
    {L"PageModuleId_AdBlock", L"nyxadgui.dll"},      {L"PageModuleId_Defrag", L"nyxdefrag.dll"},
};

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool SameText(const std::wstring& a, const wchar_t* b, bool anyCase) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (anyCase ? AsciiLower(a[i]) != AsciiLower(b[i]) : a[i] != b[i]) return false;
    return i == a.size() && !b[i];
}

const HandOverOracle::Page* FindPage(const std::wstring& id, bool anyCase) {
    for (const HandOverOracle::Page& page : kPages)
        if (SameText(id, page.id, anyCase)) return &page;
    return nullptr;
}

}  // namespace

bool HandOverOracle::Text(uintptr_t dataId, const wchar_t* data, size_t bytes, std::wstring& text) {
    text.clear();
    if (dataId != kDataId || bytes > kMaxUnits * sizeof(wchar_t)) return false;
    const size_t units = bytes / sizeof(wchar_t);
    if (units > 0 && !data) return false;
    for (size_t i = 0; i < units && data[i]; ++i) text += data[i];
    return true;
}

const HandOverOracle::Page* HandOverOracle::Begin() { return kPages; }

const HandOverOracle::Page* HandOverOracle::End() { return kPages + sizeof(kPages) / sizeof(kPages[0]); }

const HandOverOracle::Page* HandOverOracle::Find(const std::wstring& id) { return FindPage(id, false); }

const HandOverOracle::Page* HandOverOracle::FindAnyCase(const std::wstring& id) { return FindPage(id, true); }
