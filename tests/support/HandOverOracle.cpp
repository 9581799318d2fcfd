/*
 * Decodes the text of a hand-over message and looks pages up in a fixed table. The lookups share
 * one comparison that is either exact or blind to ASCII case, and they return pointers into the
 * static table, which stay valid and are not to be freed.
 */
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
    // Both texts must end together, or a mere beginning of an id would match.
    return i == a.size() && !b[i];
}

const HandOverOracle::Page* FindPage(const std::wstring& id, bool anyCase) {
    for (const HandOverOracle::Page& page : kPages)
        if (SameText(id, page.id, anyCase)) return &page;
    return nullptr;
}

}  // namespace

bool HandOverOracle::Text(uintptr_t dataId, const void* data, size_t bytes, std::wstring& text) {
    text.clear();
    if (dataId != kDataId || bytes > kMaxUnits * 2) return false;
    // Five bytes make two units; the fifth is dropped.
    const size_t units = bytes / 2;
    // No bytes at a null pointer is still a valid, empty text.
    if (units > 0 && !data) return false;
    const unsigned char* byte = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < units; ++i) {
        // Put together from single bytes, so the data needs no alignment: 0x41 0x00 gives 0x0041.
        const wchar_t unit = static_cast<wchar_t>(byte[2 * i] | (byte[2 * i + 1] << 8));
        if (!unit) break;
        text += unit;
    }
    return true;
}

const HandOverOracle::Page* HandOverOracle::Begin() { return kPages; }

// One past the last entry, counted from the table itself, so a new row needs no change here.
const HandOverOracle::Page* HandOverOracle::End() { return kPages + sizeof(kPages) / sizeof(kPages[0]); }

const HandOverOracle::Page* HandOverOracle::Find(const std::wstring& id) { return FindPage(id, false); }

const HandOverOracle::Page* HandOverOracle::FindAnyCase(const std::wstring& id) { return FindPage(id, true); }

bool HandOverOracle::IsPageDll(const Page& page, const std::wstring& loaded) { return SameText(loaded, page.dll, true); }
