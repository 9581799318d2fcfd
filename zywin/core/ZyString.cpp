/*
 * Loads numbered UI strings from XML and puts them into texts that name them by number. Both
 * loaders empty the map once and run LoadStringRoot over each document; ExpandPlaceholders then
 * reads the map through GetString.
 */
#include "zywin/core/ZyString.h"

#include <tinyxml.h>

#include "zywin/core/CZyObject.h"
#include "zywin/core/ZyXmlDocuments.h"

namespace {
const UINT kStringResource = 60002;

void LoadStringRoot(std::map<int, CString>& strings, const TiXmlElement& root) {
    for (const TiXmlElement* e = root.FirstChildElement("s"); e; e = e->NextSiblingElement("s")) {
        const char* id = e->Attribute("id");
        if (!id) continue;
        const int number = CZyObject::ParseDecimal(id);
        if (strings.count(number)) continue;
        // An element without text still takes its id, as an empty string.
        strings[number] = CString(e->GetText() ? e->GetText() : "");
    }
}
}  // namespace

ZyString& ZyString::Instance() {
    static ZyString* instance = new ZyString();
    return *instance;
}

const CString* ZyString::GetString(int id) const {
    auto it = strings_.find(id);
    return it == strings_.end() ? nullptr : &it->second;
}

bool ZyString::LoadStringsXml() {
    strings_.clear();
    return ZyXmlDocuments::Visit(kStringResource, "string",
                                 [this](const TiXmlElement& root) { LoadStringRoot(strings_, root); });
}

bool ZyString::LoadStringsFromDocuments(const std::vector<CStringA>& documents) {
    strings_.clear();
    return ZyXmlDocuments::Visit(documents, "string",
                                 [this](const TiXmlElement& root) { LoadStringRoot(strings_, root); });
}

CString ZyString::ExpandPlaceholders(const CString& text) const {
    CString result(text);
    for (int at = result.Find(L"%str"); at >= 0; at = result.Find(L"%str", at)) {
        // In "a%str12%b" `at` is 1, the number is read from index 5 and the closing "%" is at 7,
        // so the rest starts at 8.
        const int number = CZyObject::ParseDecimal(CStringA(result.Mid(at + 4)));
        if (number <= 0) break;
        const int close = result.Find(L'%', at + 4);
        if (close < 0) break;
        const CString* value = GetString(number);
        const CString inserted = value ? *value : CString();
        result = result.Left(at) + inserted + result.Mid(close + 1);
        // Going past the inserted text leaves place-holders inside it unexpanded, so a string
        // naming itself cannot loop forever.
        at += inserted.GetLength();
    }
    return result;
}
