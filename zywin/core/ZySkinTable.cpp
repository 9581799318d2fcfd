/*
 * Builds skins from XML and keeps them under their names. Loading empties the table once and then
 * hands each root element to AddSkinsFromXml, so definitions add up across documents and the
 * earlier one wins. Attributes are read at load time, while GetSkin calls EnsureLoaded at each
 * lookup.
 */
#include "zywin/core/ZySkinTable.h"

#include <tinyxml.h>

#include <cstring>

#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZySkinFactory.h"
#include "zywin/core/ZyXmlDocuments.h"

namespace {
const UINT kSkinsResource = 60000;
const char kSkinsRoot[] = "skins";
}  // namespace

ZySkinTable& ZySkinTable::Instance() {
    static ZySkinTable* instance = new ZySkinTable();
    return *instance;
}

// The table keeps ownership: the pointer is good until the next Clear or load.
CZySkinBase* ZySkinTable::GetSkin(const char* name) {
    auto it = skins_.find(name ? name : "");
    if (it == skins_.end()) return nullptr;
    it->second->EnsureLoaded();
    return it->second.get();
}

bool ZySkinTable::AddSkin(const char* name, CZySkinBase* skin) {
    // Owned from the start, so a refused skin is deleted on return.
    std::unique_ptr<CZySkinBase> owned(skin);
    if (!skin || skins_.count(name ? name : "")) return false;
    skins_[name ? name : ""] = std::move(owned);
    return true;
}

void ZySkinTable::Clear() { skins_.clear(); }

bool ZySkinTable::LoadSkinsXml() {
    Clear();
    return ZyXmlDocuments::Visit(kSkinsResource, kSkinsRoot,
                                 [this](const TiXmlElement& root) { AddSkinsFromXml(&root); });
}

bool ZySkinTable::LoadSkinsFromDocuments(const std::vector<CStringA>& documents) {
    Clear();
    return ZyXmlDocuments::Visit(documents, kSkinsRoot, [this](const TiXmlElement& root) { AddSkinsFromXml(&root); });
}

void ZySkinTable::AddSkinsFromXml(const TiXmlElement* element) {
    if (!element || std::strcmp(element->Value(), kSkinsRoot) != 0) return;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Attribute("name");
        // The first definition of a name wins; a later one is not even made.
        if (!name || skins_.count(name)) continue;
        // An unknown tag gives null and is skipped, its name staying free for a later element.
        CZySkinBase* skin = CreateSkinByTag(child->Value());
        if (!skin) continue;
        skin->Load(child);
        skins_[name].reset(skin);
    }
}
