#include "zywin/core/ZyStylePool.h"

#include <tinyxml.h>

#include "zywin/core/ZyStyle.h"
#include "zywin/core/ZyXmlDocuments.h"

namespace {
const UINT kStyleResource = 60001;

void LoadStyleRoot(std::map<std::string, std::unique_ptr<ZyStyle>>& styles, const TiXmlElement& root) {
    for (const TiXmlElement* e = root.FirstChildElement("class"); e; e = e->NextSiblingElement("class")) {
        const char* name = e->Attribute("name");
        if (!name || styles.count(name)) continue;
        // In the pool before loading, like every later lookup would see it.
        ZyStyle* style = new ZyStyle();
        styles[name].reset(style);
        style->Load(e);
    }
}
}  // namespace

ZyStylePool& ZyStylePool::Instance() {
    static ZyStylePool* instance = new ZyStylePool();
    return *instance;
}

ZyStylePool::ZyStylePool() { Reset(); }

void ZyStylePool::Reset() {
    styles_.clear();
    styles_[""].reset(new ZyStyle());
}

ZyStyle* ZyStylePool::GetStyle(const char* name) {
    auto it = styles_.find(name ? name : "");
    if (it != styles_.end()) return it->second.get();
    std::unique_ptr<ZyStyle>& fallback = styles_[""];
    if (!fallback) fallback.reset(new ZyStyle());
    return fallback.get();
}

bool ZyStylePool::LoadStylesXml() {
    Reset();
    return ZyXmlDocuments::Visit(kStyleResource, "style",
                                 [this](const TiXmlElement& root) { LoadStyleRoot(styles_, root); });
}

bool ZyStylePool::LoadStylesFromDocuments(const std::vector<CStringA>& documents) {
    Reset();
    return ZyXmlDocuments::Visit(documents, "style",
                                 [this](const TiXmlElement& root) { LoadStyleRoot(styles_, root); });
}
