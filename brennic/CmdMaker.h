#pragma once
// One command line as a key/value map. Keys keep their case and are compared exactly:
// "From" and "from" are different keys.
#include <map>

#include "CString.h"
#include "zywin/core/ZySharePtr.h"

namespace hollin_cmd {

class CmdMaker {
public:
    typedef std::map<CString, CString> ValueMap;

    CmdMaker() {}
    virtual ~CmdMaker() {}

    // Replaces the map by the switches of the text (null leaves it empty); a key given
    // twice keeps its first value.
    void Parse(const wchar_t* text);

    bool HasKey(const wchar_t* key) const;
    // Empty when the key is absent.
    CString GetValue(const wchar_t* key) const;
    const ValueMap& GetValues() const { return m_values; }

    // "from": where the start came from, read like _wtoi (0 when absent or not a number).
    int GetFrom() const;
    void SetFrom(const wchar_t* text);
    void SetFromInt64(long long value);

private:
    ValueMap m_values;
};

ZySharePtr<CmdMaker> NewCmdMaker();

}  // namespace hollin_cmd
