/*
 * Keeps one parsed command line as a map that can be queried and changed. Parse clears the old
 * values first, so nothing survives from an earlier text.
 */
#include "CmdMaker.h"

#include <stdlib.h>

#include "CCmdLineParser.h"

namespace hollin_cmd {

namespace {
const wchar_t kFromKey[] = L"from";
}

void CmdMaker::Parse(const wchar_t* text) {
    m_values.clear();
    if (!text) return;
    CCmdLineParser parser;
    parser.SetCaseSensitive(true);
    parser.Parse(text);
    m_values = parser.Values();
}

bool CmdMaker::HasKey(const wchar_t* key) const { return key && m_values.count(CString(key)) != 0; }

CString CmdMaker::GetValue(const wchar_t* key) const {
    if (!key) return CString();
    ValueMap::const_iterator it = m_values.find(CString(key));
    return it == m_values.end() ? CString() : it->second;
}

// Leading digits count: "12abc" gives 12.
int CmdMaker::GetFrom() const { return _wtoi(GetValue(kFromKey)); }

// Null is stored as an empty value, so HasKey then finds the key although GetFrom gives 0.
void CmdMaker::SetFrom(const wchar_t* text) { m_values[CString(kFromKey)] = CString(text ? text : L""); }

void CmdMaker::SetFromInt64(long long value) {
    CString text;
    text.Format(L"%I64d", value);
    SetFrom(text);
}

ZySharePtr<CmdMaker> NewCmdMaker() { return ZySharePtr<CmdMaker>(new CmdMaker()); }

}  // namespace hollin_cmd
