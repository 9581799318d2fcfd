/*
 * Fills the table of colour sets from XML, either from the colour resource or from documents given
 * as text. Both ways empty the table first, then let LoadLevel run on each "colors" root, so a
 * load that finds no document leaves no old colours behind.
 */
#include "zywin/core/ZyColorTable.h"

#include "zywin/core/ZyXmlDocuments.h"

namespace {
const UINT kColorResource = 60003;
}  // namespace

ZyColorTable& ZyColorTable::Instance() {
    static ZyColorTable* instance = new ZyColorTable();
    return *instance;
}

void ZyColorTable::LoadLevel(const TiXmlElement& root, int level) {
    for (const TiXmlElement* l = root.FirstChildElement("level"); l; l = l->NextSiblingElement("level")) {
        const char* value = l->Attribute("level");
        // A level without the attribute is skipped; several with the same number are all read.
        if (value && CZyObject::ParseDecimal(value) == level) colors_.LoadChildren(*l, "color");
    }
}

bool ZyColorTable::LoadColorsXml(int level) {
    colors_.Reset();
    return ZyXmlDocuments::Visit(kColorResource, "colors",
                                 [this, level](const TiXmlElement& root) { LoadLevel(root, level); });
}

bool ZyColorTable::LoadColorsFromDocuments(const std::vector<CStringA>& documents, int level) {
    colors_.Reset();
    return ZyXmlDocuments::Visit(documents, "colors",
                                 [this, level](const TiXmlElement& root) { LoadLevel(root, level); });
}
