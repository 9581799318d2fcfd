#pragma once
// Splits a command line into switches and their values. A switch begins at "-" or "/"
// and its name ends at a blank, ":" or "="; a value follows ":" or "=" and runs to the
// next blank, or between double quotes. The first occurrence of a name wins.
// Free of system calls: it also builds natively for fuzzing.
#include <map>

#include "CString.h"

class CCmdLineParser {
public:
    typedef std::map<CString, CString> ValueMap;

    CCmdLineParser() = default;
    virtual ~CCmdLineParser();

    // False for a null text. Otherwise replaces the text and the map by what the text
    // holds, and returns true when at least one switch was found.
    bool Parse(const wchar_t* text);

    // Without it (the default) switch names are lower-cased before they are stored;
    // values always keep their case.
    void SetCaseSensitive(bool caseSensitive) { caseSensitive_ = caseSensitive; }
    bool IsCaseSensitive() const { return caseSensitive_; }

    const CString& Text() const { return text_; }
    // Switch name to value (empty for a switch without one), in name order.
    const ValueMap& Values() const { return values_; }

private:
    void Store(CString name, const CString& value);

    CString text_;
    ValueMap values_;
    bool caseSensitive_ = false;
};
