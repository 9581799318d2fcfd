#include "zywin/core/ZyColorTable.h"

#include <tinyxml.h>

#include "zywin/core/ZyColor.h"
#include "zywin/core/ZyXmlDocuments.h"

namespace {
const UINT kColorResource = 60003;

void LoadColorRoot(std::map<std::string, std::unique_ptr<ZyColor>>& colors, const TiXmlElement& root, int level) {
    for (const TiXmlElement* l = root.FirstChildElement("level"); l; l = l->NextSiblingElement("level")) {
        int value = 0;
        if (l->QueryIntAttribute("level", &value) != TIXML_SUCCESS || value != level) continue;
        for (const TiXmlElement* e = l->FirstChildElement("color"); e; e = e->NextSiblingElement("color")) {
            const char* name = e->Attribute("name");
            if (!name || colors.count(name)) continue;
            ZyColor* color = new ZyColor();
            colors[name].reset(color);
            color->Load(e);
        }
    }
}
}  // namespace

ZyColorTable& ZyColorTable::Instance() {
    static ZyColorTable* instance = new ZyColorTable();
    return *instance;
}

ZyColorTable::ZyColorTable() { Reset(); }

void ZyColorTable::Reset() {
    colors_.clear();
    colors_[""].reset(new ZyColor());
}

ZyColor* ZyColorTable::GetColor(const char* name) {
    auto it = colors_.find(name ? name : "");
    return it == colors_.end() ? nullptr : it->second.get();
}

bool ZyColorTable::LoadColorsXml(int level) {
    Reset();
    return ZyXmlDocuments::Visit(kColorResource, "colors",
                                 [this, level](const TiXmlElement& root) { LoadColorRoot(colors_, root, level); });
}

bool ZyColorTable::LoadColorsFromDocuments(const std::vector<CStringA>& documents, int level) {
    Reset();
    return ZyXmlDocuments::Visit(documents, "colors",
                                 [this, level](const TiXmlElement& root) { LoadColorRoot(colors_, root, level); });
}
