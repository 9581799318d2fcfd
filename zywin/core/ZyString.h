#pragma once
// The process's UI strings by numeric id, and the "%strN%" place-holders of layout
// texts that name them.
#include <windows.h>

#include <map>
#include <vector>

#include "CString.h"
#include "CStringA.h"

class ZyString {
public:
    static ZyString& Instance();

    // The text of the id, or null.
    const CString* GetString(int id) const;

    // Empties the table and loads the string document (resource 60002) of every
    // source; the first text of an id wins. True when a document was found.
    bool LoadStringsXml();
    bool LoadStringsFromDocuments(const std::vector<CStringA>& documents);

    // Replaces each "%strN%" (N > 0) by string N, the empty text for an unknown N.
    // A place-holder without its closing "%" or with N <= 0 ends the replacing and
    // leaves the rest of the text as it is.
    CString ExpandPlaceholders(const CString& text) const;

private:
    ZyString() = default;
    ZyString(const ZyString&) = delete;
    ZyString& operator=(const ZyString&) = delete;

    std::map<int, CString> strings_;
};
